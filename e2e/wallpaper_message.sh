#!/usr/bin/env bash
# Wizard > Wallpaper under a window manager (openbox) on a desktop whose
# wallpaper key is locked: the Set Wallpaper dialog stays on top of the
# desktop, and the message that the desktop did not take the picture comes
# in front of it, with the keyboard, and goes with Return.
. "$(dirname "$0")/lib.sh"

# The desktop's settings: every key read, the picture's key locked.
mkdir -p "$WORK/keys"
cat >"$WORK/bin/gsettings" <<SCRIPT
#!/bin/sh
case "\$1" in
get) cat "$WORK/keys/\$3" 2>/dev/null || { echo "No such key" >&2; exit 1; } ;;
set) [ "\$3" = picture-uri ] && { echo "The key is not writable" >&2; exit 1; }
     printf '%s\n' "\$4" >"$WORK/keys/\$3" ;;
esac
SCRIPT
chmod +x "$WORK/bin/gsettings"
echo "'file:///usr/share/backgrounds/old.png'" >"$WORK/keys/picture-uri"
echo "'file:///usr/share/backgrounds/old.png'" >"$WORK/keys/picture-uri-dark"
echo "'zoom'" >"$WORK/keys/picture-options"
window_manager

photograph "$WORK/photo.png"
start_editor "$WORK/photo.png"
main=$(window "$EDITOR") || fail "no editor window"

# Window $1 has the keyboard and is the top one of the desktop.
in_front() {
  local top
  top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*[ ,]//')
  [ "$(xdotool getactivewindow)" = "$1" ] && [ "$((top))" = "$1" ]
}

step "Wizard > Wallpaper"
xdotool windowactivate --sync "$main"
keys alt+z w
dialog=$(window '^Set Wallpaper$' 30) || fail "no Set Wallpaper dialog"
wait_for "in_front $dialog" 10 || fail "the Set Wallpaper dialog opens behind"

step "Apply on the locked key"
keys alt+a
message=
for ((i = 0; i < 300; ++i)); do
  [ -z "$message" ] || break
  for id in $(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null); do
    [ "$id" != "$dialog" ] && [ "$id" != "$main" ] &&
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && message=$id
  done
  sleep 0.1
done
[ -n "$message" ] || fail "no message that the desktop did not take the wallpaper"
wait_for "in_front $message" 10 || fail "the message opens behind the Set Wallpaper dialog"

step "Return answers the message; the dialog takes the keyboard back"
keys Return
gone_id() { ! xdotool getwindowname "$message" >/dev/null 2>&1 || ! xdotool search --onlyvisible --pid "$EDITOR_PID" | grep -qx "$message"; }
wait_for gone_id 10 || fail "the message stays after Return"
wait_for "in_front $dialog" 10 || fail "the Set Wallpaper dialog does not take the keyboard back"
grep -q "old.png" "$WORK/keys/picture-uri" || fail "the locked key was changed"

step "Cancel"
keys Escape
gone '^Set Wallpaper$' 30 || fail "the Set Wallpaper dialog stays after Escape"
echo PASS
