#!/usr/bin/env bash
# Undo past the undo depth while another program changes the opened file: a
# photograph edited seven times (two past the depth of five), another picture
# written into its file, the seven steps undone: each state shows as it
# was, the photograph last, its window unmarked and its file left as the
# other program wrote it. The file then removed, everything redone and
# undone again: the photograph still; and after File > Exit no private copy
# of the file is left.
. "$(dirname "$0")/lib.sh"

PHOTO=$WORK/photo.png
photograph "$PHOTO"
# Written long ago, as a photograph is.
touch -d @946684800 "$PHOTO"
start_editor "$PHOTO"
show_photograph
SHOWN=(open.png)

step "seven edits, each waited for on the screen"
# Effects > Textures > Canvas, Cracks, Mosaic and Padding in turn.
textures=(c r m p c r m)
for i in 1 2 3 4 5 6 7; do
  to_window "$EDITOR" alt+c t "${textures[i - 1]}"
  grab_until "edit$i.png" "[ \$(changed ${SHOWN[i - 1]} edit$i.png $PICTURE) -gt 1000 ]" 120 ||
    fail "edit $i changed nothing"
  settle "edit$i.png"
  SHOWN+=("edit$i.png")
done

# Ctrl+Z seven times; past the depth the editor asks whether to go on, and
# is answered Yes. Each state is waited for on the screen.
MAIN='^Orvane Telvy 1.2 - '
QUESTION='^Orvane Telvy 1.2$'
undo_all() {
  local i
  for i in 6 5 4 3 2 1 0; do
    to_window "$MAIN" ctrl+z
    if [ "$i" -lt 2 ]; then
      window "$QUESTION" 30 >/dev/null || fail "no question past the undo depth"
      to_window "$QUESTION" Return
      gone "$QUESTION" || fail "the question stays"
    fi
    grab_until "undone$i.png" "[ \$(changed ${SHOWN[i]} undone$i.png $PICTURE) -eq 0 ]" 60 ||
      fail "undone to state $i, the screen does not show it ($(changed "${SHOWN[i]}" "undone$i.png" "$PICTURE") pixels differ)"
  done
  window "^Orvane Telvy 1.2 - photo.png$" 10 >/dev/null || fail "the window is marked as changed: $(xdotool search --onlyvisible --name "$MAIN" getwindowname)"
}

step "another program writes another picture into the file; seven steps undone"
convert -size 400x300 xc:'#FFFF00' PNG24:"$PHOTO"
undo_all
[ "$(convert "$PHOTO" -format '%[hex:p{10,10}]' info: | cut -c1-6)" = FFFF00 ] ||
  fail "the file no longer holds what the other program wrote"

step "the file removed; everything redone and undone again"
rm "$PHOTO"
for i in 1 2 3 4 5 6 7; do
  to_window "$MAIN" ctrl+y
  grab_until "redone$i.png" "[ \$(changed ${SHOWN[i]} redone$i.png $PICTURE) -eq 0 ]" 60 ||
    fail "redone to state $i, the screen does not show it"
done
undo_all

step "File > Exit: no private copy of the file stays beside it"
to_window "$MAIN" alt+f x
wait_for "! kill -0 $EDITOR_PID" 60 || fail "the editor does not end"
! ls -A "$WORK" | grep -q '^~qntmp' || fail "a private copy stayed: $(ls -A "$WORK")"
echo "PASS"
