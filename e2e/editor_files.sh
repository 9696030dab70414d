#!/usr/bin/env bash
# The editor's files as a user makes them: Save As PNG and JPEG through the
# file dialog (and the JPEG options), File > Print into the PDF printer,
# File > Send to the mail composer (a recording xdg-email), the Send tool
# clicked while the bar still slides to the Finish task's tools, Ctrl+S
# over a PNG whose transparency the picture does not keep: asked first, a
# changed picture's mail copy private and the copies of a killed run gone,
# and one file under three names one picture, whose save over another
# program's asks first; a picture with an access list keeps it through
# Ctrl+S.
. "$(dirname "$0")/lib.sh"

photograph "$WORK/photo.png"
# The temporary folder holds what a killed run left for the mail composer.
mkdir -p "$WORK/tmp"
: >"$WORK/tmp/afxKill01.tmp"
cp "$WORK/photo.png" "$WORK/tmp/afxKill01101500.png"
TMPDIR=$WORK/tmp start_editor "$WORK/photo.png"
show_photograph

step "the mail copy a killed run left is gone once the editor is ready"
[ ! -e "$WORK/tmp/afxKill01101500.png" ] && [ ! -e "$WORK/tmp/afxKill01.tmp" ] ||
  fail "the killed run's copy stays: $(ls "$WORK/tmp")"

step "saved as PNG: the same pixels"
save_as out.png
wait_for "window '$EDITOR.* - out.png' 1" 60 || fail "the window does not name out.png"
[ "$(compare -metric AE "$WORK/photo.png" "$WORK/out.png" null: 2>&1)" = 0 ] || fail "out.png differs from the photograph"

step "saved as JPEG through its options: close to the photograph"
save_as out.jpg
to_window "JPEG Options" Return
wait_for "[ -s '$WORK/out.jpg' ] && identify '$WORK/out.jpg'" 60 || fail "no out.jpg"
[ "$(identify -format '%m %wx%h' "$WORK/out.jpg")" = "JPEG 400x300" ] || fail "out.jpg is not a 400 x 300 JPEG"
rmse=$( (compare -metric RMSE "$WORK/photo.png" "$WORK/out.jpg" null: 2>&1 || true) | sed 's/.*(\(.*\))/\1/')
awk -v e="$rmse" 'BEGIN { exit !(e < 0.05) }' || fail "out.jpg is too far from the photograph ($rmse)"

step "printed into a PDF: the picture on a white page"
to_window "$EDITOR" ctrl+p
to_window "^Print$" Return
gone "^Print$" || fail "the print dialog stays open"
# Qt's PDF printer writes into the home folder.
wait_for "pdftoppm -r 40 -singlefile -png '$WORK/print.pdf' '$WORK/page'" 60 || fail "no readable print.pdf"
page_colour() {
  convert "$WORK/page.png" -fuzz 10% -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]\n' info:
}
red=$(page_colour '#FF0000') blue=$(page_colour '#0000FF') green=$(page_colour '#00FF00') white=$(page_colour white)
[ "$red" -gt 500 ] && [ "$blue" -gt 500 ] || fail "the page lacks the picture ($red red, $blue blue)"
awk -v r="$red" -v b="$blue" -v g="$green" 'BEGIN { exit !(r / b > 0.9 && r / b < 1.1 && g / (r + b) > 0.9 && g / (r + b) < 1.1) }' ||
  fail "the page's colours are not in the picture's proportions ($red red, $blue blue, $green green)"
[ "$white" -gt "$green" ] || fail "the page has no white margins"

step "sent by mail: the composer gets the saved picture"
to_window "$EDITOR" alt+f d
wait_for "[ -s '$WORK/mail.attachment' ]" 60 || fail "xdg-email was not run"
grep -qx -- --attach "$WORK/mail.args" || fail "xdg-email was given no attachment: $(cat "$WORK/mail.args")"
cmp -s "$WORK/mail.attachment" "$WORK/out.jpg" || fail "the attachment is not the saved picture"

step "sent from the Finish task's Send, clicked as soon as the task is chosen"
rm -f "$WORK/mail.args" "$WORK/mail.attachment"
# The click comes while the bar still slides the old tools out.
click $FINISH_TASK
sleep 0.2
click $SEND_TOOL
wait_for "[ -s '$WORK/mail.attachment' ]" 30 || fail "the click on Send while the bar slid was lost"

# File > Open of the name $1, which the editor reports as the file $2.
open_as() {
  local before
  before=$(grep -cxF "open $2" "$TELVY12_TEST_REPORT" || true)
  to_window "$EDITOR" alt+f o
  to_window "^Open" ctrl+a
  type_text "$1"
  to_window "^Open" Return
  wait_for "[ \$(grep -cxF 'open $2' '$TELVY12_TEST_REPORT') -gt $before ]" 30 ||
    fail "File > Open of $1 did not give $2: $(tail -n 3 "$TELVY12_TEST_REPORT")"
}
QUESTION='^Orvane Telvy 1\.2$'
# Picture > View > Gray on the picture of file $1, until the edit is done:
# the window's name marks the picture changed. A key pressed while the
# edit runs is not the program's (a user waits for the edit too).
gray() {
  to_window "$EDITOR" alt+p v g
  wait_for "window '$EDITOR.* - $(basename "$1")\\*\$' 1" 120 || fail "$(basename "$1") was not made gray"
}
# Made gray (an edit), Ctrl+S over the file $1 asks first: No leaves it as
# $2 holds it, and a second Ctrl+S asks again (a save the editor had wrongly
# begun on the No would be on the disk by then); that question stays open.
gray_then_no() {
  gray "$1"
  to_window "$EDITOR" ctrl+s
  to_window "$QUESTION" alt+n
  gone "$QUESTION" 30 || fail "the question stays open"
  to_window "$EDITOR" ctrl+s
  window "$QUESTION" 30 >/dev/null || fail "a second Ctrl+S does not ask"
  cmp -s "$1" "$2" || fail "No changed $(basename "$1")"
}

step "a PNG with transparency, edited: Ctrl+S asks first, No keeps the file and Yes replaces it"
CLEAR=$WORK/clear.png
convert -size 400x300 xc:'rgba(255,0,0,0.5)' PNG32:"$CLEAR"
cp "$CLEAR" "$WORK/clear.before"
open_as "$CLEAR" "$CLEAR"
gray_then_no "$CLEAR" "$WORK/clear.before"
to_window "$QUESTION" alt+y
wait_for "! cmp -s '$CLEAR' '$WORK/clear.before'" 30 || fail "Yes did not save clear.png"

step "one file opened through a linked folder and a hard link: the picture already open"
mkdir "$WORK/d"
photograph "$WORK/d/a.png"
ln -s "$WORK/d" "$WORK/link"
ln "$WORK/d/a.png" "$WORK/d/hard.png"
open_as "$WORK/d/a.png" "$WORK/d/a.png"
open_as "$WORK/link/a.png" "$WORK/d/a.png"
open_as "$WORK/d/hard.png" "$WORK/d/a.png"
! grep -q "^open $WORK/link/\|^open $WORK/d/hard" "$TELVY12_TEST_REPORT" || fail "a second document was opened"

step "another program rewrote it: Ctrl+S asks first, and No keeps the other's file"
convert -size 40x30 xc:'#FFFF00' PNG24:"$WORK/d/a.png"
cp "$WORK/d/a.png" "$WORK/theirs.png"
gray_then_no "$WORK/d/a.png" "$WORK/theirs.png"
to_window "$QUESTION" alt+n
gone "$QUESTION" 30 || fail "the question stays open"

step "a changed picture sent by mail: its copy is the user's alone, in the temporary folder"
rm -f "$WORK/mail.args" "$WORK/mail.attachment" "$WORK/mail.mode"
to_window "$EDITOR" alt+f d
wait_for "[ -s '$WORK/mail.mode' ]" 60 || fail "xdg-email was not run"
[ "$(dirname "$(tail -n 1 "$WORK/mail.args")")" = "$WORK/tmp" ] ||
  fail "the copy is not in the temporary folder: $(cat "$WORK/mail.args")"
[ "$(cat "$WORK/mail.mode")" = 600 ] || fail "the copy grants others: mode $(cat "$WORK/mail.mode")"

step "Ctrl+S again, and Yes: the editor's picture replaces the other program's"
to_window "$EDITOR" ctrl+s
to_window "$QUESTION" alt+y
wait_for "! cmp -s '$WORK/d/a.png' '$WORK/theirs.png'" 30 || fail "Yes did not save a.png"
[ "$(identify -format '%wx%h' "$WORK/d/a.png")" = 400x300 ] || fail "a.png is not the editor's picture"

step "a picture with an access list, edited and saved: it grants what it granted, the list kept"
LISTED=$WORK/listed.png
photograph "$LISTED"
# nobody may read and write it, its group only read it (its mode shows 0660).
if command -v setfacl >/dev/null && setfacl -m u:nobody:rw,g::r,o::- "$LISTED" 2>/dev/null; then
  LIST=$(getfacl -cp "$LISTED")
  cp "$LISTED" "$WORK/listed.before"
  open_as "$LISTED" "$LISTED"
  gray "$LISTED"
  to_window "$EDITOR" ctrl+s
  wait_for "! cmp -s '$LISTED' '$WORK/listed.before'" 30 || fail "Ctrl+S did not save listed.png"
  [ "$(getfacl -cp "$LISTED")" = "$LIST" ] ||
    fail "the save changed what listed.png grants: $(getfacl -cp "$LISTED" | tr '\n' ' ')"
else
  echo "no access lists here (no setfacl, or a file system that keeps none): left out"
fi
echo PASS
