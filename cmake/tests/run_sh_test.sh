#!/usr/bin/env bash
# ./run.sh as a user runs it from a folder of pictures: the set-up and the
# build run in the source folder, the editor starts in the caller's folder
# with the arguments as given, so that a name relative to that folder is the
# file it opens. A copy of run.sh runs beside stand-ins that note how they
# were called (the package script, cmake and ctest first on PATH, the
# editor), so that nothing is installed, built or started. Both scripts a
# user runs also keep to their own folder when the user's shell exports a
# CDPATH that holds a folder of the same name.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

source=$work/source
mkdir -p "$source/scripts" "$source/build/bin" "$work/tools" "$work/caller/sub" "$work/decoy/source"
cp "$(dirname "$0")/../../run.sh" "$(dirname "$0")/../../test.sh" "$source/"
cat >"$source/scripts/ensure-packages.sh" <<'STUB'
#!/bin/sh
echo "$(pwd) $*" >>"$NOTES/setup"
STUB
for tool in cmake ctest; do
  cat >"$work/tools/$tool" <<'STUB'
#!/bin/sh
echo "$(pwd) $*" >>"$NOTES/setup"
STUB
  chmod +x "$work/tools/$tool"
done
cat >"$source/build/bin/Telvy12" <<'STUB'
#!/bin/sh
pwd >"$NOTES/editor"
for name in "$@"; do
  if [ -f "$name" ]; then echo "file $name"; else echo "no file $name"; fi
done >>"$NOTES/editor"
STUB
chmod +x "$source/run.sh" "$source/test.sh" "$source/scripts/ensure-packages.sh" "$source/build/bin/Telvy12"
touch "$work/caller/photo.jpg" "$work/caller/sub/two words.png"

expected_setup="$source debian-packages.txt
$source --preset release
$source --build --preset release"
expected_editor="$work/caller
file photo.jpg
file sub/two words.png"

# As run from the pictures' folder, and by a relative name with a CDPATH
# whose first folder holds another "source".
start() {
  rm -rf "$work/notes" && mkdir "$work/notes"
  case $1 in
    plain) (cd "$work/caller" && NOTES=$work/notes PATH=$work/tools:$PATH QT_QPA_PLATFORM=offscreen \
             "$source/run.sh" photo.jpg "sub/two words.png") ;;
    cdpath) (cd "$work" && NOTES=$work/notes PATH=$work/tools:$PATH QT_QPA_PLATFORM=offscreen \
             CDPATH="$work/decoy:$work" source/run.sh caller/photo.jpg >/dev/null) ;;
  esac
}
for how in plain cdpath; do
  start $how || fail "run.sh failed ($how)"
  [ "$(cat "$work/notes/setup")" = "$expected_setup" ] || fail "the set-up ran as ($how): $(cat "$work/notes/setup")"
done
[ "$(cat "$work/notes/editor")" = "$work
file caller/photo.jpg" ] || fail "the editor started under CDPATH as: $(cat "$work/notes/editor")"
start plain
[ "$(cat "$work/notes/editor")" = "$expected_editor" ] || fail "the editor started as: $(cat "$work/notes/editor")"

rm -rf "$work/notes" && mkdir "$work/notes"
(cd "$work" && NOTES=$work/notes PATH=$work/tools:$PATH CDPATH="$work/decoy:$work" source/test.sh -L none >/dev/null) ||
  fail "test.sh failed under CDPATH"
[ "$(head -n 3 "$work/notes/setup")" = "$expected_setup" ] && [ "$(sed -n 4p "$work/notes/setup")" = "$source --preset release -j $(nproc) -L none" ] ||
  fail "test.sh ran under CDPATH as: $(cat "$work/notes/setup")"
echo PASS
