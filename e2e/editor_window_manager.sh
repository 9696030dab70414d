#!/usr/bin/env bash
# The editor started on a large JPEG under a window manager (openbox) that
# takes its time to map the new window: held stopped until the editor's
# window is there and a little longer. The picture opens fitted to the
# maximised window, and the start is done only once the picture is on the
# screen.
. "$(dirname "$0")/lib.sh"
window_manager

# 4000 x 3000, one flat colour: a quarter of it (1000 x 750) has room in
# the maximised window, only a sixth (667 x 500) in the window as the
# program makes it before the manager maximises it.
convert -size 4000x3000 xc:'#FF00FF' -quality 95 "$WORK/large.jpg"

step "the manager stopped while the editor shows its window"
kill -STOP "$MANAGER_PID"
(cd "$WORK" && exec "$BIN/Telvy12" -nosplash "$WORK/large.jpg" >>"$WORK/programs.log" 2>&1) &
E2E_PIDS+=($!)
wait_for "xdotool search --name '$EDITOR'" 60 || { kill -CONT "$MANAGER_PID"; fail "the editor made no window"; }
sleep 0.5
kill -CONT "$MANAGER_PID"

step "the picture on the screen before the start is done"
wait_for "reported ready" 60 || fail "the editor did not start"
grep -E '^(painted|ready)' "$TELVY12_TEST_REPORT" | head -n 1 | grep -q "^painted $WORK/large.jpg" ||
  fail "the start was done before the picture was on the screen: $(tr '\n' ' ' <"$TELVY12_TEST_REPORT")"

step "the picture fitted to the maximised window"
# The reduced decode of a flat colour is that colour within JPEG rounding.
fitted() {
  local box
  box=$(convert "$WORK/$1" -fuzz 3% -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF' -format '%@' info:)
  [[ "$box" == 1000x750+* ]]
}
grab_until shown.png 'fitted shown.png' 30 ||
  fail "the picture is not shown at a quarter (1000 x 750) but $(convert "$WORK/shown.png" -fuzz 3% -fill black \
    +opaque '#FF00FF' -fill white -opaque '#FF00FF' -format '%@' info:)"
echo PASS
