#!/usr/bin/env bash
# The suite installed into a scratch prefix as a desktop sees it: every
# desktop entry valid, with its icon and its program; the suite's own files
# (albums, calendar pages) known by their names and signatures; albums,
# calendar pages and pictures opened by their programs. Installed into a
# staging folder (DESTDIR) as a package is built, it changes nothing outside,
# a DESTDIR relative to the folder it runs in too, and its manifest lists
# what it installed.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share

entries=("$share"/applications/*.desktop)
[ ${#entries[@]} -ge 2 ] || fail "desktop entries: ${entries[*]}"
for entry in "${entries[@]}"; do
  desktop-file-validate "$entry" || fail "$entry is not a valid desktop entry"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  ls "$share"/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 || fail "no icon $icon for $entry"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$prefix/bin/$program" ] || fail "no program $program for $entry"
done

# What the desktop's file managers ask (GIO), with the prefix first.
export XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$work/data PATH=$prefix/bin:$PATH
update-desktop-database "$share/applications"
[ -f "$share/mime/mime.cache" ] || fail "the MIME database of the prefix was not made"
type_of() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }

source=$(cd "$(dirname "$0")/../.." && pwd)
cp "$source/album/doc/fuzz/seeds/album/small.ova" "$work/holiday.ova"
cp "$work/holiday.ova" "$work/holiday-without-extension"
printf '\x09Telvy 1.1\x00\x00\x00\x00' >"$work/2027.cal"
# A virtual appliance: a tar whose first member is its .ovf description.
echo '<Envelope/>' >"$work/box.ovf"
tar -C "$work" -cf "$work/box.ova" box.ovf
while read -r file want; do
  got=$(type_of "$work/$file")
  [ "$got" = "$want" ] || fail "$file is taken for $got, not $want"
done <<TYPES
holiday.ova application/x-telvy-album
holiday-without-extension application/x-telvy-album
2027.cal application/x-telvy-calendar
box.ova application/ovf
TYPES

# (Read whole: a grep that stops early would break gio's pipe.)
album=$(gio mime application/x-telvy-album)
grep -q '^Default application for .*: ovalbum.desktop$' <<<"$album" || fail "albums do not open in the album: $album"
calendar=$(gio mime application/x-telvy-calendar)
grep -q '^Default application for .*: telvy12.desktop$' <<<"$calendar" ||
  fail "calendar pages do not open in the editor: $calendar"
jpeg=$(gio mime image/jpeg)
grep -q 'telvy12.desktop' <<<"$jpeg" || fail "the editor is not offered for JPEG pictures: $jpeg"

# Removed as the README says, from its manifest: nothing of the suite stays
# in the prefix, its file types are forgotten, the database stays usable.
removal=$(awk '/To remove it again/ { found = 1 } found && /^```sh$/ { inside = 1; next }
               inside && /^```$/ { exit } inside' "$source/README.md")
[ -n "$removal" ] || fail "the README does not say how to remove an install"
mkdir "$work/checkout" && ln -s "$build" "$work/checkout/build"
(cd "$work/checkout" && prefix=$prefix bash -euo pipefail -c "$removal") >/dev/null || fail "the README's removal failed"
# (The desktop database of the prefix is this test's own making, above.)
left=$(cd "$prefix" && find . ! -type d ! -path './share/mime/*' ! -path ./share/applications/mimeinfo.cache
       [ ! -e lib/quendle ] || echo lib/quendle)
[ -z "$left" ] || fail "the removal left: $(echo "$left" | head -n 5 | tr '\n' ' ')"
ours=$(grep -rl 'telvy' "$share/mime" || true)
[ -z "$ours" ] || fail "the removal left the suite's file types in: $ours"
got=$(type_of "$work/holiday.ova")
[ "$got" != application/x-telvy-album ] || fail "albums are still typed after the removal"

# A package build: the prefix is the build machine's own, with its MIME
# database; everything goes under DESTDIR and the machine's caches stay as
# they were (renewing them is the package's business when it is installed).
system=$work/system
stage=$work/stage
mkdir -p "$system/share/mime/packages" "$system/share/applications" "$system/share/icons/hicolor"
update-mime-database "$system/share/mime"
state() { (cd "$system" && find . -printf '%p %y %s %T@\n' | sort); }
before=$(state)
DESTDIR=$stage cmake --install "$build" --prefix "$system" >/dev/null
after=$(state)
[ "$before" = "$after" ] ||
  fail "the install into DESTDIR changed the prefix: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
outside=$(cd "$stage" && find . -mindepth 1 ! -path "./${system#/}" ! -path "./${system#/}/*" ! -type d)
[ -z "$outside" ] || fail "installed beside the prefix under DESTDIR: $outside"
[ -L "$stage$system/bin/Telvy12" ] && [ -f "$stage$system/share/mime/packages/ovalbum.xml" ] ||
  fail "the staged install lacks the program or the file types"
[ ! -e "$stage$system/share/mime/mime.cache" ] || fail "the staged install holds a MIME cache of its own making"

# A DESTDIR relative to the folder the install runs in, as packaging scripts
# pass it: the same tree, links and entries with the rest, and the manifest
# names every file and link once, as it lies in the prefix.
mkdir "$work/packaging"
(cd "$work/packaging" && DESTDIR=stage cmake --install "$build" --prefix "$system" >/dev/null) ||
  fail "the install into a relative DESTDIR failed"
tree() { (cd "$1" && find . ! -type d | sort); }
[ "$(tree "$work/packaging/stage$system")" = "$(tree "$stage$system")" ] ||
  fail "a relative DESTDIR holds another tree: $(diff <(tree "$stage$system") <(tree "$work/packaging/stage$system") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
listed=$(sed "s|^$system/|./|" "$build/install_manifest.txt" | sort)
[ "$listed" = "$(tree "$stage$system")" ] ||
  fail "install_manifest.txt and the install differ: $(diff <(echo "$listed") <(tree "$stage$system") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"
echo PASS
