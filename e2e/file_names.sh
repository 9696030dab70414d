#!/usr/bin/env bash
# File names that are not UTF-8, as Linux allows them, under the C locale:
# the editor opens one named on its command line, saves into it by Save
# and by Save As and sends it by File > Send, takes one from a second start,
# one typed in File > Open as it reads in Latin-1 (its dialog lists no such
# name) and one dropped from another program, and refuses in words a dropped
# name whose URL carries a NUL; the album takes a dropped one and hands it
# back to the editor.
export LC_ALL=C
. "$(dirname "$0")/lib.sh"

DRAG_SOURCE=$(dirname "$BIN")/tests/e2e_drag_source
PICTURES=$WORK/pictures
FIRST=$PICTURES/pic$'\xe9'.png SECOND=$PICTURES/$'\xff\xfe'.png
DROPPED=$PICTURES/drop$'\xe9'.png ALBUMS=$PICTURES/album$'\xe9'.png TYPED=$PICTURES/typed$'\xe9'.png
mkdir "$PICTURES"
for f in "$FIRST" "$SECOND" "$DROPPED" "$ALBUMS" "$TYPED"; do photograph "$f"; done
# A name that lost its bytes would have U+FFFD in their place.
no_lost_names() { ! ls -A "$PICTURES" | grep -q $'\xef\xbf\xbd'; }
# Drags the file $1 from another program's window to the point $2 $3. The
# window stays until the next drag: the target reads the names from it.
SOURCE_PID=
drop_file() {
  [ -z "$SOURCE_PID" ] || kill "$SOURCE_PID"
  start "$DRAG_SOURCE" "$1"
  SOURCE_PID=$LAST_PID
  local id
  id=$(window '^Drag source$' 30) || true
  [ -n "$id" ] || fail "no drag source"
  xdotool windowmove --sync "$id" 1100 860
  xdotool mousemove 1180 940 mousedown 1
  for x in 1170 1150 1100 900 600; do xdotool mousemove "$x" 900 && sleep 0.1; done
  xdotool mousemove "$2" "$3" && sleep 0.5
  xdotool mousemove $(($2 + 5)) "$3" && sleep 0.5
  xdotool mouseup 1
}
# A save puts a new file in the name's place: its inode is no longer $2.
# (Touching the file instead would be another program's change, which a
# save asks about first.)
saved_since() { [ "$(stat -c %i "$1")" != "$2" ]; }

step "named on the command line: it opens"
start_editor "$FIRST"
show_photograph

step "made gray, File > Save writes into it"
before=$(stat -c %i "$FIRST")
to_window "$EDITOR" alt+p v g
grab_until gray.png '[ "$(count_colour gray.png "#FF0000" "$PICTURE")" = 0 ]' 60 || fail "the picture did not turn gray"
to_window "$EDITOR" ctrl+s
wait_for "saved_since '$FIRST' $before" 30 || fail "Save did not write the picture"
no_lost_names || fail "Save wrote another file: $(ls -A "$PICTURES")"

step "File > Save As proposes it, and Enter saves into it"
before=$(stat -c %i "$FIRST")
to_window "$EDITOR" alt+f a
to_window "^Save As" Return
wait_for "saved_since '$FIRST' $before" 30 || fail "Save As did not write the picture"
no_lost_names || fail "Save As wrote another file: $(ls -A "$PICTURES")"

step "File > Send hands the mail composer the file itself"
to_window "$EDITOR" alt+f d
wait_for "[ -s '$WORK/mail.attachment' ]" 60 || fail "xdg-email got no file it could read: $(cat "$WORK/mail.args")"
grep -qxF -- "$FIRST" "$WORK/mail.args" || fail "xdg-email was not handed the file: $(cat "$WORK/mail.args")"
cmp -s "$WORK/mail.attachment" "$FIRST" || fail "the attachment is not the saved picture"

step "a second start hands its file over"
(cd "$PICTURES" && "$BIN/Telvy12" -nosplash "$(basename "$SECOND")") || fail "the second start failed"
wait_for "reported 'open $SECOND'" 30 || fail "the editor did not open the second start's file"

step "File > Open: the name typed as it reads in Latin-1 opens it"
to_window "$EDITOR" alt+f o
# The name is typed as text: xdotool reads it as UTF-8, whatever the
# program's locale. A letter the keyboard lacks xdotool binds to a spare
# key for a moment only, and on a loaded machine the program may read that
# key after the binding is gone; the é gets a key of its own for the
# script's run. Should the dialog still report the name as not found, the
# message is closed and the name typed again.
command -v xmodmap >/dev/null || fail "xmodmap is not installed (x11-xserver-utils)"
# (awk reads the whole keymap: a pipe it left early would end the script.)
spare=$(xmodmap -pke | awk 'NF == 3 && !found { found = $2 } END { print found }')
[ -n "$spare" ] || fail "the keyboard has no spare key for the é"
xmodmap -e "keycode $spare = eacute Eacute"
type_name_and_open() {
  to_window "^Open" ctrl+a
  LC_ALL=C.UTF-8 type_text "$PICTURES/typed$(printf '\303\251').png"
  to_window "^Open" Return
  wait_for "reported 'open $TYPED'" 20
}
type_name_and_open || { keys Return && type_name_and_open; } || { keys Return && type_name_and_open; } ||
  fail "File > Open did not open the typed name: $(cat "$TELVY12_TEST_REPORT")"

step "dropped from another program: it opens"
drop_file "$DROPPED" 400 700
wait_for "reported 'open $DROPPED'" 30 || fail "the editor did not open the dropped file"

step "dropped under a name that holds a NUL: nothing opens, and a message says why"
PLAIN=$PICTURES/plain.png
photograph "$PLAIN"
drop_file "file://$PLAIN%00.txt" 400 700
MESSAGE='^Orvane Telvy 1.2$'
window "$MESSAGE" 30 >/dev/null || fail "no message about the name"
to_window "$MESSAGE" Return
gone "$MESSAGE" || fail "the message stays"
! reported "open $PLAIN" || fail "the file that the bytes before the NUL name was opened"

step "dropped on the album, handed back to the editor"
to_window "$EDITOR" alt+f l
ALBUM='^Telvy Album'
window "$ALBUM" >/dev/null || fail "no album window"
album=$(window "$ALBUM")
eval "$(xdotool getwindowgeometry --shell "$album")"
drop_file "$ALBUMS" $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
# Its thumbnail shows the photograph's red block.
red_block() {
  convert "$WORK/$1" -fuzz 15% -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
    -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -define connected-components:area-threshold=100 \
    -define connected-components:verbose=true -connected-components 8 null: |
    awk -v x="$X" -v y="$Y" '/gray\(255\)|\(255,255,255[,)]/ { split($3, c, ","); print int(c[1]) + x, int(c[2]) + y; exit }'
}
grab_until album.png '[ -n "$(red_block album.png)" ]' 60 || fail "the album shows no thumbnail of the dropped picture"
read -r x y < <(red_block album.png)
to_window "$ALBUM"
click "$x" "$y"
to_window "$ALBUM" alt+e o
wait_for "reported 'open $ALBUMS'" 60 || fail "the editor did not open the album's picture: $(cat "$TELVY12_TEST_REPORT")"
no_lost_names || fail "a file of another name appeared: $(ls -A "$PICTURES")"
echo PASS
