#!/usr/bin/env bash
# ./run.sh as a user runs it from a folder of pictures: the set-up and the
# build run in the source folder, the editor starts in the caller's folder
# with the arguments as given, so that a name relative to that folder is the
# file it opens. A copy of run.sh runs beside stand-ins that note how they
# were called (the package script, cmake first on PATH, the editor), so that
# nothing is installed, built or started.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source=$work/source
mkdir -p "$source/scripts" "$source/build/bin" "$work/tools" "$work/caller/sub"
cp "$(dirname "$0")/../../run.sh" "$source/"
cat >"$source/scripts/ensure-packages.sh" <<'STUB'
#!/bin/sh
echo "$(pwd) $*" >>"$NOTES/setup"
STUB
cat >"$work/tools/cmake" <<'STUB'
#!/bin/sh
echo "$(pwd) $*" >>"$NOTES/setup"
STUB
cat >"$source/build/bin/Telvy12" <<'STUB'
#!/bin/sh
pwd >"$NOTES/editor"
for name in "$@"; do
  if [ -f "$name" ]; then echo "file $name"; else echo "no file $name"; fi
done >>"$NOTES/editor"
STUB
chmod +x "$source/run.sh" "$source/scripts/ensure-packages.sh" "$work/tools/cmake" "$source/build/bin/Telvy12"
touch "$work/caller/photo.jpg" "$work/caller/sub/two words.png"

mkdir "$work/notes"
(cd "$work/caller" && NOTES=$work/notes PATH=$work/tools:$PATH QT_QPA_PLATFORM=offscreen \
  "$source/run.sh" photo.jpg "sub/two words.png") || fail "run.sh failed"

expected="$source debian-packages.txt
$source --preset release
$source --build --preset release"
[ "$(cat "$work/notes/setup")" = "$expected" ] || fail "the set-up ran as: $(cat "$work/notes/setup")"
expected="$work/caller
file photo.jpg
file sub/two words.png"
[ "$(cat "$work/notes/editor")" = "$expected" ] || fail "the editor started as: $(cat "$work/notes/editor")"
echo PASS
