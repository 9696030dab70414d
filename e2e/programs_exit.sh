#!/usr/bin/env bash
# Each program started and left as a user leaves it: the editor with a
# picture and its palette by File > Exit, also after a plug-in folder was
# scanned at its start (the host's wait cursor); the album by File > Exit;
# each screen saver's settings by Cancel, and the saver running full screen
# by a key. Each ends by itself with status 0, and prints nothing: no Qt
# warning, no sanitizer report.
. "$(dirname "$0")/lib.sh"

# A program's output since the mark $1 (a line count of programs.log).
printed_since() { tail -n +"$(($1 + 1))" "$WORK/programs.log"; }
mark() { if [ -f "$WORK/programs.log" ]; then wc -l <"$WORK/programs.log"; else echo 0; fi; }
quiet_since() {
  local said
  said=$(printed_since "$1")
  [ -z "$said" ] || fail "$2 printed: $said"
}

photograph "$WORK/photo.png"
for round in first again; do
  step "the editor with a picture and its palette, File > Exit ($round)"
  # The second start registers the plug-ins of a folder the user named.
  if [ "$round" = again ]; then
    mkdir -p "$WORK/plugins"
    cp "$BIN/edges.8bf" "$WORK/plugins/"
    settings=$(find "$WORK/config" -name Telvy12.INI | head -n 1)
    [ -n "$settings" ] || fail "the editor kept no settings"
    sed -i "s|^dir=.*|dir=$WORK/plugins|" "$settings"
    grep -qx "dir=$WORK/plugins" "$settings" || fail "the editor's settings name no plug-in folder (dir=)"
  fi
  : >"$TELVY12_TEST_REPORT"
  before=$(mark)
  start_editor "$WORK/photo.png"
  show_photograph
  window '^Palette$' 30 >/dev/null || fail "no palette"
  exit_program "$EDITOR" "$EDITOR_PID" || fail "the editor did not end by File > Exit"
  reported exit || fail "the editor ended without its exit"
  quiet_since "$before" "the editor"
done

step "the album, File > Exit"
before=$(mark)
start "$BIN/OVALBUM"
exit_program '^Telvy Album' "$LAST_PID" || fail "the album did not end by File > Exit"
quiet_since "$before" "the album"

for saver in whirl zoom; do
  step "$saver: its settings cancelled, then full screen ended by a key"
  before=$(mark)
  start "$BIN/$saver" /c
  cancel_saver_settings "$saver" "$LAST_PID" || fail "$saver's settings did not end by Cancel"
  start "$BIN/$saver" /s
  end_saver "$LAST_PID" || fail "$saver did not end by a key"
  quiet_since "$before" "$saver"
done
echo PASS
