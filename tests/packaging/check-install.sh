#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# Installs the build into a scratch root as a package would (prefix /usr, DESTDIR) and checks
# what lands there: the validators' verdicts on the desktop entry and the AppStream metainfo,
# and that the entry, the metainfo, the icons and the program all name each other.
# Usage: check-install.sh BUILD_DIR SCRATCH_DIR APP_ID
set -euo pipefail
build_dir=$1
scratch=$2
app_id=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in desktop-file-validate appstreamcli od; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test.sh installs it)"
done

rm -rf "$scratch"
mkdir -p "$scratch"
DESTDIR="$scratch" cmake --install "$build_dir" --prefix /usr >"$scratch.log" ||
    fail "cmake --install: $(cat "$scratch.log")"
usr="$scratch/usr"
desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
svg="$usr/share/icons/hicolor/scalable/apps/$app_id.svg"
# The icon theme's sizes, each rendered from the SVG at build time.
png_sizes=(16 24 32 48 64 128 256)
png() {
    echo "$usr/share/icons/hicolor/$1x$1/apps/$app_id.png"
}
for file in "$desktop" "$metainfo" "$svg" "$usr/share/doc/zorvil/copyright" \
    $(for size in "${png_sizes[@]}"; do png "$size"; done); do
    [ -f "$file" ] || fail "not installed: ${file#"$scratch"}"
done

# Nothing the validators say is let pass, not even a hint.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
report=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $report"
report=$(appstreamcli validate-tree --no-net --strict "$usr" 2>&1) ||
    fail "appstreamcli validate-tree: $report"

entry() {
    sed -n "s/^$1=//p" "$desktop"
}
exec_line=$(entry Exec)
[ "$exec_line" = "${exec_line%% *}" ] || fail "Exec takes arguments: $exec_line"
[ -x "$usr/bin/$exec_line" ] || fail "Exec=$exec_line is not an installed program in /usr/bin"
[ "$(entry Icon)" = "$app_id" ] || fail "Icon=$(entry Icon), not $app_id"
[ "$(entry Name)" = "Зорвиль" ] || fail "Name=$(entry Name)"
grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian comment"
grep -q '^Comment=' "$desktop" || fail "no comment"

grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
grep -q "<binary>$exec_line</binary>" "$metainfo" || fail "metainfo does not provide $exec_line"
for lang in ru; do
    grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "no summary in $lang"
    grep -q "<p xml:lang=\"$lang\">" "$metainfo" || fail "no description in $lang"
done

# A PNG's width and height are the two big-endian words after its signature and IHDR header.
for size in "${png_sizes[@]}"; do
    [ "$(od -An -tu4 --endian=big -j16 -N8 "$(png "$size")" | tr -s ' ')" = " $size $size" ] ||
        fail "the ${size}x$size icon is not ${size}x$size pixels"
done
grep -q '<svg' "$svg" || fail "the scalable icon is not an SVG"

echo "installed and valid: $(cd "$scratch" && find . -type f | sort | tr '\n' ' ')"
