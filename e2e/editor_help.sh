#!/usr/bin/env bash
# Help > Help Topics under a window manager (openbox) on a desktop without a
# browser: the editor's own help window comes to the front every time help
# is asked for, the first time, behind the main window and minimised.
. "$(dirname "$0")/lib.sh"

# The desktop's opener finds no browser.
cat >"$WORK/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
echo 'xdg-open: no method available' >&2
exit 3
SCRIPT
window_manager

photograph "$WORK/photo.png"
start_editor "$WORK/photo.png"
main=$(window "$EDITOR") || fail "no editor window"
HELP="$EDITOR.* Help\$"

# Window $1 has the keyboard; and it is the top one of the desktop.
has_keyboard() { [ "$(xdotool getactivewindow)" = "$1" ]; }
in_front() {
  local top
  top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*[ ,]//')
  has_keyboard "$1" && [ "$((top))" = "$1" ]
}
# The user brings the main window to the front (the tool palette stays
# above it) and asks for Help Topics.
help_topics() {
  xdotool windowactivate --sync "$main"
  wait_for "has_keyboard $main" 10 || fail "the main window does not take the keyboard"
  keys alt+h h
}

step "the first time"
help_topics
help=$(window "$HELP" 30) || fail "no help window"
wait_for "in_front $help" 10 || fail "the help window opens behind"

step "open behind the main window"
help_topics
wait_for "in_front $help" 10 || fail "the help window stays behind the main window"

step "minimised"
xdotool windowminimize --sync "$help"
help_topics
wait_for "in_front $help" 10 || fail "the help window stays minimised"
