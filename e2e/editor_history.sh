#!/usr/bin/env bash
# Undo past the undo depth while other programs change the opened file and
# everything beside it: a photograph edited seven times (two past the depth
# of five), its folder then listing no copy of it, and the copy that a
# crashed run of this user left there gone (another user's stays); a batch
# tool (mogrify) rewrites every *.png of the folder yellow, the seven steps
# undone: each state shows as it was, the photograph last, its window
# unmarked and its file left as the other program wrote it. Everything in
# the folder then removed, everything redone and undone again: the
# photograph still; and after File > Exit the folder is empty.
. "$(dirname "$0")/lib.sh"

command -v mogrify >/dev/null || { echo "SKIP: mogrify is not installed"; exit 77; }
PICTURES=$WORK/pictures
PHOTO=$PICTURES/photo.png
mkdir "$PICTURES"
photograph "$PHOTO"
# Written long ago, as a photograph is.
touch -d @946684800 "$PHOTO"
convert -size 40x30 xc:'#808080' PNG24:"$PICTURES/other.png"
echo notes >"$PICTURES/notes.txt"
# What crashed runs left: a copy of this user's (its process, this shell,
# started at another time), and one of another user's.
# The mark a crashed run leaves says that it may have left something.
convert -size 40x30 xc:'#808080' PNG24:"$PICTURES/~qntmp$$-1.a1b2c3.png"
mkdir "$PICTURES/.~qnsaves" && install -m 0444 /dev/null "$PICTURES/.~qnsaves/$$-1.crashed"
BESIDE="notes.txt other.png photo.png"
if [ "$(id -u)" = 0 ]; then
  convert -size 40x30 xc:'#808080' PNG24:"$PICTURES/~qntmp$$-1.d4e5f6.png"
  chown 65534 "$PICTURES/~qntmp$$-1.d4e5f6.png"
  # The mark stays with the name of its run that stays.
  BESIDE=".~qnsaves $BESIDE ~qntmp$$-1.d4e5f6.png"
fi
listed() { ls -A "$PICTURES" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }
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

step "past the depth the folder lists no copy of the photograph, and the crashed run's own is gone"
wait_for '[ "$(listed)" = "$BESIDE" ]' 60 || fail "the folder lists $(listed)"

step "a batch tool rewrites every *.png of the folder; seven steps undone"
(cd "$PICTURES" && mogrify -fill '#FFFF00' -colorize 100 ./*.png)
undo_all
[ "$(convert "$PHOTO" -format '%[hex:p{10,10}]' info: | cut -c1-6)" = FFFF00 ] ||
  fail "the file no longer holds what the other program wrote"

step "everything in the folder removed; everything redone and undone again"
find "$PICTURES" -mindepth 1 -delete
for i in 1 2 3 4 5 6 7; do
  to_window "$MAIN" ctrl+y
  grab_until "redone$i.png" "[ \$(changed ${SHOWN[i]} redone$i.png $PICTURE) -eq 0 ]" 60 ||
    fail "redone to state $i, the screen does not show it"
done
undo_all

step "File > Exit: the folder stays empty"
to_window "$MAIN" alt+f x
wait_for "! kill -0 $EDITOR_PID" 60 || fail "the editor does not end"
[ -z "$(listed)" ] || fail "the folder holds $(listed)"
echo "PASS"
