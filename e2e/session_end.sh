#!/usr/bin/env bash
# The desktop's logout while the album is busy, spoken by a minimal X
# session manager as a desktop speaks it (XSMP): during the slide show, and
# during Add New Items' read of large pictures. The album stops the command,
# asks about its unsaved records once the command has ended (in the
# manager's second phase), and ends by itself with status 0 at No; nothing
# crashes, no sanitizer reports.
. "$(dirname "$0")/lib.sh"

SESSION=$WORK/session.txt
"$BIN/../tests/e2e_session_manager" >"$SESSION" 2>>"$WORK/programs.log" &
E2E_PIDS+=($!)
MANAGER=$!
wait_for "grep -q '^address ' '$SESSION'" 20 || fail "the session manager did not start"
SESSION_MANAGER=$(sed -n 's/^address //p' "$SESSION")
export SESSION_MANAGER
ALBUM='^Telvy Album'

# Starts the album (in $WORK, where its file dialog opens) and waits until
# it has registered with the manager.
start_album() {
  local registered
  registered=$(grep -c '^registered$' "$SESSION" || true)
  (cd "$WORK" && exec "$BIN/OVALBUM" >>"$WORK/programs.log" 2>&1) &
  E2E_PIDS+=($!)
  ALBUM_PID=$!
  window "$ALBUM" >/dev/null || fail "no album window"
  wait_for "[ \$(grep -c '^registered\$' '$SESSION') -gt $registered ]" 30 ||
    fail "the album did not connect to the session manager"
}
# Add New Items of the files named in $@ (in $WORK), by the album's keys.
add_items() {
  local names=
  for f; do names+="\"$f\" "; done
  to_window "$ALBUM" plus
  to_window "Add New Items" ctrl+a
  type_text "$names"
  to_window "Add New Items" Return
  gone "Add New Items" || fail "the file dialog stays open"
}
# How many thumbnails of the photograph a grab shows.
thumbnails() { red_blocks "$1" | wc -l; }
# Logs out, answers No to the album's question, and waits for the album to
# end by itself with status 0. What the manager said meanwhile goes into
# SAID, one step a line; ASKED counts the questions.
log_out_answering_no() {
  local from id i
  from=$(wc -l <"$SESSION")
  ASKED=0
  kill -USR1 "$MANAGER"
  for ((i = 0; i < 1200; ++i)); do
    kill -0 "$ALBUM_PID" 2>/dev/null || break
    # The question: a window of the album's beside its main one, with the
    # focus.
    id=$(xdotool getwindowfocus 2>/dev/null) || true
    if [ -n "$id" ] && [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$ALBUM_PID" ] &&
      [[ "$(xdotool getwindowname "$id" 2>/dev/null)" =~ $ALBUM ]] &&
      [ "$id" != "$(xdotool search --onlyvisible --name "$ALBUM" 2>/dev/null | head -n 1)" ]; then
      keys alt+n
      ASKED=$((ASKED + 1))
      sleep 0.5
    fi
    sleep 0.1
  done
  ended_well "$ALBUM_PID" "the album after the logout" 1 || fail "the album did not end well at the logout"
  SAID=$(tail -n +"$((from + 1))" "$SESSION")
}

photograph "$WORK/photo.png"
for i in 1 2 3; do cp "$WORK/photo.png" "$WORK/show$i.png"; done

step "a logout during the slide show: the show ends, then the album asks"
start_album
add_items show1.png show2.png show3.png
grab_until album.png '[ "$(thumbnails album.png)" -ge 3 ]' 60 || fail "the album shows no thumbnails"
to_window "$ALBUM" alt+v l
# The photograph at its size (its red block, 200 x 150, is many times a
# thumbnail's): the show runs.
grab_until show.png '[ "$(count_colour show.png "#FF0000")" -ge 30000 ]' 60 || fail "the slide show does not show"
log_out_answering_no
[ "$ASKED" = 1 ] || fail "the album asked $ASKED times"
# Asked in the second phase, once the show had ended: not under it.
[ "$(echo "$SAID" | grep -E '^(phase2|interact)$' | tr '\n' ' ')" = "phase2 interact " ] ||
  fail "the album did not wait for the show to end: $(echo "$SAID" | tr '\n' ' ')"
echo "$SAID" | grep -qx 'die' || fail "the session did not end: $(echo "$SAID" | tr '\n' ' ')"

step "a logout during Add New Items' read of large pictures"
# Large noisy pictures read one after the other.
convert -size 3000x2250 xc: +noise Random PNG24:"$WORK/large.png"
large=()
for i in $(seq -w 1 30); do
  cp "$WORK/large.png" "$WORK/large$i.png"
  large+=("large$i.png")
done
start_album
# The status bar, which names the picture read while the read runs.
eval "$(xdotool getwindowgeometry --shell "$(window "$ALBUM")")"
STATUS="${WIDTH}x16+${X}+$((Y + HEIGHT - 16))"
e2e_grab idle.png
add_items photo.png "${large[@]}"
grab_until read.png '[ "$(changed idle.png read.png "$STATUS")" -gt 20 ]' 120 || fail "the read tells nothing in the status bar"
log_out_answering_no
[ "$ASKED" = 1 ] || fail "the album asked $ASKED times"
echo "$SAID" | grep -qx 'die' || fail "the session did not end: $(echo "$SAID" | tr '\n' ' ')"
# Whether the logout came in the middle of the read depends on how fast
# the machine reads: told, not checked (the album's tests check it).
if echo "$SAID" | grep -qx phase2; then
  echo "the logout came during the read"
else
  echo "the read had ended before the logout"
fi
echo PASS
