#!/usr/bin/env bash
# The suite installed into a scratch prefix with `cmake --install`: exactly
# what the build lists (no build tool, nothing the tests left in build/bin),
# every program and module with all it links, and the manifest lists it all;
# then the INSTALLED programs under a private X server: the album and the
# screen savers start, and the editor finds its task and tool module (the
# tools' pictures in the bar), its filter modules (an effect from the
# Effects menu runs) and its help pages (Help Topics hands the installed
# index page to the desktop).
. "$(dirname "$0")/lib.sh"
build=$1

prefix=$WORK/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
BIN=$prefix/bin
home=$prefix/lib/quendle

step "the installed tree holds what is listed and nothing else"
listed=$(sort "$build/installed-files.txt")
installed=$(ls "$home" | sort)
[ "$installed" = "$listed" ] ||
  fail "installed and listed differ: $(diff <(echo "$listed") <(echo "$installed") | grep '^[<>]' | tr '\n' ' ')"
for file in "$home"/*; do
  [ -f "$file" ] && [ "$(head -c 4 "$file" | tail -c 3)" = ELF ] || continue
  missing=$(ldd -r "$file" 2>&1 | grep -e 'not found' -e 'undefined symbol' || true)
  [ -z "$missing" ] || fail "$(basename "$file") lacks: $missing"
done
for program in Telvy12 OVALBUM whirl zoom; do
  [ -L "$BIN/$program" ] && [ -x "$BIN/$program" ] || fail "no $program in $BIN"
done
# What a package manager or an uninstall goes by: every file and link once
# (not the desktop's MIME database, made afresh from share/mime/packages).
listed=$(sort "$build/install_manifest.txt")
made=$(find "$prefix" ! -type d \( ! -path "$prefix/share/mime/*" -o -path "$prefix/share/mime/packages/*" \) | sort)
[ "$listed" = "$made" ] ||
  fail "install_manifest.txt and the install differ: $(diff <(echo "$listed") <(echo "$made") | grep '^[<>]' | head -n 5 | tr '\n' ' ')"

step "the installed album and screen savers start and end"
start "$BIN/OVALBUM"
window '^Telvy Album' >/dev/null || fail "the installed album shows no window"
exit_program '^Telvy Album' "$LAST_PID" || fail "the installed album does not end by File > Exit"
for saver in whirl zoom; do
  start "$BIN/$saver" /c
  cancel_saver_settings "$saver" "$LAST_PID" ||
    fail "the installed $saver's settings do not come and go: $(tail -n 5 "$WORK/programs.log")"
done

photograph "$WORK/photo.png"
start_editor "$WORK/photo.png"
show_photograph
grep -q "^open $WORK/photo.png" "$TELVY12_TEST_REPORT" || fail "the installed editor did not open the photograph"

step "the module's tools in the bar"
# Without the module the bar is an empty grey grid; its tools' pictures
# bring colour (once the bar has slid them in).
colourful() {
  convert "$WORK/$1" -crop 1024x110+0+18 +repage -colorspace HSL -channel G -separate \
    -threshold 40% -format '%[fx:round(mean*w*h)]\n' info:
}
grab_until tools.png '[ "$(colourful tools.png)" -gt 300 ]' 30 ||
  fail "the bar shows no tools ($(colourful tools.png) coloured pixels)"

step "an effect from the Effects menu"
filter whirl.png open.png "alt+c d l" "^Whirl" Return

step "the help pages"
to_window "$EDITOR" alt+h h
wait_for "[ -s '$WORK/open.args' ]" 60 || fail "Help Topics handed nothing to the desktop"
page=$(head -n 1 "$WORK/open.args")
page=${page#file://}
case "$page" in
  "$home"/help/*) ;;
  *) fail "Help Topics opened $page, not an installed page" ;;
esac
[ -f "$page" ] && grep -qi '<html' "$page" || fail "the help page $page is not there"
echo PASS
