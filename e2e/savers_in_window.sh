#!/usr/bin/env bash
# The screen savers inside a window of another program, as xscreensaver and
# a settings panel run them ("-window-id", "/p", "-root" with
# $XSCREENSAVER_WINDOW): the picture fills the window and moves in it, the
# saver follows the window's size and ends with it; a window that does not
# exist ends the saver at once, with a message and a failure status.
. "$(dirname "$0")/lib.sh"
HOST_PROGRAM=$(cd "$1" && pwd)/tests/saver_host_window
[ -x "$HOST_PROGRAM" ] || fail "$HOST_PROGRAM is not built"

# The photograph as the savers' picture (a 24-bit bitmap file), with a
# square large enough to move over the blocks' edges.
photograph "$WORK/photo.png"
convert "$WORK/photo.png" -type TrueColor BMP3:"$WORK/photo.bmp"
mkdir -p "$WORK/config/Quendle"
{
  echo "QNREG 1"
  for saver in WHIRL ZOOM; do
    echo "[Software\\Quendle Screen Savers\\$saver\\FILE]"
    echo "\"Path\"=sz:\"$WORK/photo.bmp\""
    echo "\"Size\"=sz:\"40\""
    echo "\"Whirl\"=sz:\"60\""
  done
} >"$WORK/config/Quendle/registry"

# A host window of WxH; sets HOST (its id) and HOST_PID.
start_host() {
  coproc HOST_PROC { exec "$HOST_PROGRAM" "$1" "$2" 2>>"$WORK/programs.log"; }
  HOST_PID=$!
  E2E_PIDS+=("$HOST_PID")
  read -r -t 20 -u "${HOST_PROC[0]}" HOST || fail "the host window did not start"
}
# The host's place on the screen, WxH+X+Y.
host_region() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$HOST")"
  echo "${WIDTH}x$HEIGHT+$X+$Y"
}
# The photograph's three colours cover (nearly) all of region $2 in grab $1.
filled() {
  local region=$2 area r g b
  area=$((${region%%x*} * $(echo "$region" | sed 's/^[0-9]*x\([0-9]*\)+.*/\1/')))
  r=$(count_colour "$1" '#FF0000' "$region") g=$(count_colour "$1" '#00FF00' "$region")
  b=$(count_colour "$1" '#0000FF' "$region")
  [ "$r" -gt $((area / 8)) ] && [ "$g" -gt $((area / 4)) ] && [ "$b" -gt $((area / 8)) ] &&
    [ $((r + g + b)) -gt $((area * 95 / 100)) ]
}

run_inside() {
  local saver=$1 how=$2 region pid
  shift 2
  step "$saver $how"
  start_host 320 240
  case "$how" in
  -window-id) start "$BIN/$saver" -window-id "$(printf '0x%x' "$HOST")" ;;
  /p) start "$BIN/$saver" /p "$HOST" ;;
  -root) XSCREENSAVER_WINDOW=$(printf '0x%x' "$HOST") start "$BIN/$saver" -root ;;
  esac
  pid=$LAST_PID
  region=$(host_region)
  grab_until "$saver-1.png" "filled $saver-1.png $region" 60 || fail "$saver does not fill the window"
  grab_until "$saver-2.png" "[ \$(changed $saver-1.png $saver-2.png $region) -gt 0 ]" 60 ||
    fail "$saver does not move in the window"

  step "$saver follows the window's size"
  xdotool windowsize --sync "$HOST" 480 360
  region=$(host_region)
  [[ "$region" == 480x360+* ]] || fail "the host window did not grow: $region"
  grab_until "$saver-3.png" "filled $saver-3.png $region" 60 || fail "$saver does not fill the grown window"

  step "$saver ends with the window"
  kill "$HOST_PID"
  wait_for "! kill -0 $pid" 20 || fail "$saver goes on without its window"
}

run_inside whirl -window-id
run_inside zoom /p
run_inside whirl -root

step "a window that does not exist"
for saver in whirl zoom; do
  status=0
  timeout 20 "$BIN/$saver" -window-id 0x1ffffff0 2>"$WORK/nowindow.log" || status=$?
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "$saver with no window ended with status $status"
  grep -q "no window" "$WORK/nowindow.log" || fail "$saver says nothing: $(cat "$WORK/nowindow.log")"
done
echo PASS
