#!/usr/bin/env bash
# What lib.sh does at the end of a script, checked on small scripts of its
# own: a sanitizer's report or a Qt warning in a program's output fails a
# script whose checks passed; the programs end while their X server still
# runs; an editor that crashed fails a script; a failed script's last
# grab is kept where its message says.
set -euo pipefail
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
problem() { echo "FAIL: $*" >&2; exit 1; }

# Runs the lines $1 as a script that sources lib.sh; sets status, and the
# script's output is in $scratch/out.
run() {
  printf '. %q %q\n%s\n' "$lib" "$build" "$1" >"$scratch/script.sh"
  status=0
  TMPDIR=$scratch E2E_KEPT_DIR=$scratch bash "$scratch/script.sh" >"$scratch/out" 2>&1 || status=$?
}

# A program that, asked to end, notes whether its display still answers.
cat >"$scratch/program.sh" <<SCRIPT
#!/usr/bin/env bash
trap 'xdotool getdisplaygeometry >/dev/null 2>&1 && echo answers >"$scratch/at-end" || echo gone >"$scratch/at-end"; exit 0' TERM
echo started >"$scratch/at-end"
while :; do sleep 0.1; done
SCRIPT
chmod +x "$scratch/program.sh"
run "start '$scratch/program.sh'; wait_for '[ -s $scratch/at-end ]' 10; echo PASS"
[ "$status" -ne 77 ] || { echo "SKIP: $(cat "$scratch/out")"; exit 77; }
[ "$status" -eq 0 ] || problem "a script that passed ended with $status: $(cat "$scratch/out")"
[ "$(cat "$scratch/at-end")" = answers ] || problem "the program was ended after its X server"

run "start sh -c 'echo \"==7==ERROR: LeakSanitizer: detected memory leaks\" >&2'; sleep 0.5; echo PASS"
[ "$status" -eq 1 ] || problem "a script whose program reported a leak ended with $status"
grep -q 'LeakSanitizer: detected memory leaks' "$scratch/out" || problem "the leak report is not shown: $(cat "$scratch/out")"

run "start sh -c 'echo \"Qt warning: Must construct a QGuiApplication first.\" >&2'; sleep 0.5; echo PASS"
[ "$status" -eq 1 ] || problem "a script whose program printed a Qt warning ended with $status"
grep -q 'Must construct a QGuiApplication first' "$scratch/out" || problem "the warning is not shown: $(cat "$scratch/out")"

# An editor gone without File > Exit fails a script whose checks passed,
# unless it ended by itself with status 0: its ending, the script's status.
for row in 'kill -SEGV $$:1' 'exit 3:1' 'exit 0:0'; do
  ending=${row%:*} expected=${row##*:}
  run "start sh -c '$ending'; EDITOR_PID=\$LAST_PID; sleep 0.5; echo PASS"
  [ "$status" -eq "$expected" ] || problem "a script whose editor ran '$ending' ended with $status: $(cat "$scratch/out")"
  [ "$expected" -eq 0 ] || grep -q 'the editor ended with status' "$scratch/out" ||
    problem "the editor's end is not told: $(cat "$scratch/out")"
done

run "fail 'on purpose'"
[ "$status" -eq 1 ] || problem "a failed script ended with $status"
kept=$(sed -n 's/.*the screen at the end is kept in //p' "$scratch/out")
[ -n "$kept" ] && [ -s "$kept" ] || problem "the last grab is not where the message says: $(cat "$scratch/out")"
echo PASS
