#!/usr/bin/env bash
# The editor's settings while a stopped program of the user holds their
# lock: File > Exit waits for it once, not once for each setting, says once
# that the settings were not saved, and ends when that is answered; the
# file is as it was. With the lock free again, the next run's exit keeps
# an option changed under Options.
. "$(dirname "$0")/lib.sh"

# The holder is stopped, and a stopped process only ends by SIGKILL: it is
# ended so before the script's own end, whatever that is.
HOLDER=
end_holder() {
  [ -n "$HOLDER" ] || return 0
  kill -KILL "$HOLDER" 2>/dev/null || true
  wait "$HOLDER" 2>/dev/null || true
  HOLDER=
}
trap 'status=$?; end_holder; set +e; (exit $status); e2e_end' EXIT

told() { grep -c 'The settings could not be saved\.' "$WORK/programs.log" || true; }

step "the editor started, Options > Animation turned off"
start_editor
to_window "$EDITOR" alt+o a
settings=$(find "$WORK/config" -name Telvy12.INI | head -n 1)
[ -n "$settings" ] || fail "the editor has no settings file"
cp "$settings" "$WORK/settings.before"

step "a stopped program holds the settings' lock; File > Exit"
exec 9>"$(dirname "$settings")/.Telvy12.INI.lock"
flock 9
sleep 1000 &
HOLDER=$!
exec 9>&-
kill -STOP "$HOLDER"
main=$(window "$EDITOR" 10) || true
[ -n "$main" ] || fail "no editor window"
xdotool windowfocus --sync "$main"
start_ms=$(date +%s%3N)
keys alt+f x
box=
for ((i = 0; i < 600; ++i)); do
  box=$(xdotool search --onlyvisible --name "$EDITOR" 2>/dev/null | grep -vx "$main" | head -n 1) || true
  [ -z "$box" ] && kill -0 "$EDITOR_PID" 2>/dev/null || break
  sleep 0.1
done
took=$(($(date +%s%3N) - start_ms))
[ -n "$box" ] || fail "File > Exit said nothing of the settings in ${took} ms"
echo "the message came ${took} ms after File > Exit"
# One wait for the lock is 5 s; one for each of some twenty settings would
# be minutes.
[ "$took" -lt 15000 ] || fail "the message came ${took} ms after File > Exit: the settings waited one by one"
[ "$(told)" -eq 1 ] || fail "the editor said $(told) times that the settings were not saved"
xdotool windowfocus --sync "$box"
keys Return
ended_well "$EDITOR_PID" "the editor after its message" || fail "the editor did not end"
cmp -s "$settings" "$WORK/settings.before" || fail "the settings file changed: $(diff "$WORK/settings.before" "$settings")"

step "the lock free again: the option changed is kept by File > Exit"
end_holder
start_editor
to_window "$EDITOR" alt+o a
exit_program "$EDITOR" "$EDITOR_PID" || fail "the editor did not end by File > Exit"
grep -qx 'Animation=0' "$settings" || fail "Animation=0 was not kept: $(grep -i animation "$settings")"
[ "$(told)" -eq 1 ] || fail "the second exit said the settings were not saved"
echo PASS
