#!/usr/bin/env bash
# The installed menu entry, software-centre metadata, icons and manual page,
# checked by the tools that read them, and one version everywhere.
# Usage: installed_files.sh BUILD_DIR
set -euo pipefail
BUILD=${1:?usage: $0 BUILD_DIR}
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "ok: $*"; }

prefix="$tmp/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$tmp/install.log")"
share="$prefix/share"

desktop="$share/applications/zarnovel.desktop"
desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$tmp/desktop.log")"
[[ ! -s $tmp/desktop.log ]] || fail "desktop-file-validate says: $(cat "$tmp/desktop.log")"
exec=$(sed -n 's/^Exec=//p' "$desktop")
[[ $exec == "$prefix/games/zarnovel" && -x $exec ]] || fail "Exec=$exec is not the installed program"
grep -q -x "Categories=Game;ArcadeGame;" "$desktop" || fail "menu entry categories"
grep -q -x "Icon=zarnovel" "$desktop" || fail "menu entry icon"
pass "desktop-file-validate: clean; Exec starts the installed program"

metainfo=$(echo "$share"/metainfo/*.metainfo.xml)
[[ -f $metainfo ]] || fail "no metainfo file"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$tmp/appstream.log")"
grep -q -E '^(E|W):' "$tmp/appstream.log" && fail "appstreamcli validate: $(cat "$tmp/appstream.log")"
for shot in title tower epilogue; do
    grep -q "/docs/$shot.png</image>" "$metainfo" || fail "metainfo lacks the screenshot $shot.png"
    [[ -f $SOURCE/docs/$shot.png ]] || fail "docs/$shot.png named by the metainfo does not exist"
done
pass "appstreamcli validate --no-net: no error or warning; screenshots exist"

for size in 16 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x$size/apps/zarnovel.png"
    [[ -f $icon ]] || fail "no ${size}px icon"
    [[ $(/usr/bin/python3 -c "from PIL import Image; print('%dx%d' % Image.open('$icon').size)") == \
        "${size}x$size" ]] || fail "the ${size}px icon has another size"
done
/usr/bin/python3 -c "import xml.dom.minidom, sys; xml.dom.minidom.parse(sys.argv[1])" \
    "$share/icons/hicolor/scalable/apps/zarnovel.svg" || fail "the scalable icon is not XML"
pass "icons: 16 to 256 pixels and a scalable one"

manPage="$share/man/man6/zarnovel.6"
[[ -f $manPage ]] || fail "no manual page in section 6"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manPage" >"$tmp/man.txt" 2>"$tmp/man.err" ||
    fail "man -l failed: $(cat "$tmp/man.err")"
[[ ! -s $tmp/man.err ]] || fail "man -l warns: $(cat "$tmp/man.err")"
for heading in OPTIONS FILES "EXIT STATUS"; do
    grep -q "^$heading" "$tmp/man.txt" || fail "manual page lacks $heading"
done
for option in --width --height --antialias --windowed --nosound --nomusic --audio-api --help \
    --replay --verify Vantorel.conf best-run.replay share/games/zarnovel; do
    grep -q -F -- "$option" "$tmp/man.txt" || fail "manual page does not mention $option"
done
pass "man -l: renders without warnings, with options, files and exit status"

# One version: the package's, the metadata's release and the manual page's.
version=$(sed -n '1s/^zarnovel (\([^)-]*\).*/\1/p' "$SOURCE/debian/changelog")
[[ -n $version ]] || fail "no version in debian/changelog"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release is not $version"
grep -q "^\.TH ZARNOVEL 6 .*\"Zarnovel Episode $version\"" "$manPage" || fail "manual page version is not $version"
pass "version $version everywhere"
