#!/usr/bin/env bash
# The editor's memory as a user edits, undoes, closes and opens again: a
# large photograph laid on canvas and the step undone twenty times holds
# what one round holds, and so does the picture closed and opened again.
if [ "${E2E_SANITIZED:-0}" = 1 ]; then
  echo "SKIP: the sanitizer build's allocator holds freed memory back; memory is measured in the release build"
  exit 77
fi
. "$(dirname "$0")/lib.sh"

# The photograph's blocks at the top left of a grey picture of 1600 x 1200.
photograph "$WORK/blocks.png"
PHOTO=$WORK/photo.png
convert "$WORK/blocks.png" -background '#808080' -extent 1600x1200 PNG24:"$PHOTO"
PICTURE_MB=$((1600 * 1200 * 3 / 1024 / 1024))
resident_mb() { echo $(($(awk '/^VmRSS:/ { print $2 }' "/proc/$EDITOR_PID/status") / 1024)); }

# The view shows the picture reduced: the blocks are where red shows, with
# blue beside it; PICTURE becomes their place on the screen.
blocks_shown() {
  local red
  red=$(box_of "$1" "#FF0000")
  [[ "$red" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || return 1
  PICTURE=$((2 * BASH_REMATCH[1]))x$((2 * BASH_REMATCH[2]))+${BASH_REMATCH[3]}+${BASH_REMATCH[4]}
  [ "${BASH_REMATCH[1]}" -ge 20 ] && [ "$(count_colour "$1" "#0000FF" "$PICTURE")" -gt 0 ]
}
photo_shown() {
  grab_until open.png 'blocks_shown open.png' || fail "the photograph does not show"
  settle open.png
}
# Effects > Textures > Canvas, then Ctrl+Z, each waited for on the screen.
canvas_and_undo() {
  to_window "$EDITOR" alt+c t c
  grab_until canvas.png "[ \$(changed open.png canvas.png $PICTURE) -gt 1000 ]" 120 || fail "Canvas changed nothing"
  to_window "$EDITOR" ctrl+z
  grab_until undone.png "[ \$(changed open.png undone.png $PICTURE) -eq 0 ]" 60 ||
    fail "undo does not show the photograph"
}
# At most $2 pictures more than $1 MB resident.
within() {
  local now
  now=$(resident_mb)
  echo "resident: $now MB"
  [ "$now" -le $(($1 + $2 * PICTURE_MB)) ] || fail "$3: $((now - $1)) MB more (a picture: $PICTURE_MB MB)"
}

start_editor "$PHOTO"
photo_shown
step "Canvas and undo, twenty times"
canvas_and_undo
first=$(resident_mb)
for round in $(seq 2 20); do canvas_and_undo; done
within "$first" 3 "twenty rounds of Canvas and undo hold more than one"

step "the photograph closed and opened again, five times, each time laid on canvas and undone"
for round in $(seq 5); do
  to_window "$EDITOR" alt+f c
  gone "^photo.png" || fail "the photograph does not close"
  # A second start hands the file to the running editor.
  : >"$TELVY12_TEST_REPORT"
  "$BIN/Telvy12" -nosplash "$PHOTO" >>"$WORK/programs.log" 2>&1
  wait_for "reported 'open $PHOTO'" || fail "the photograph does not open again"
  photo_shown
  canvas_and_undo
done
within "$first" 3 "closing and opening again holds more"
echo "PASS"
