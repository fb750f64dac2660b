#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
# A Windows program file's resources as Windows reads them (resource-report.exe, under Wine): the
# program's icon at every size Windows asks for, the same pixels as the SVG the desktop entry
# uses; the version information, from the project's version; and, for the program, a manifest
# that Windows loads, with the common controls of version 6, Windows 10 and 11 among the
# releases it supports, and the DPI awareness Qt sets.
#   check-resources.sh program|installer FILE.exe RESOURCE_REPORT_EXE VERSION ICON_SVG
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
source "$here/../support/require-tools.sh"
require_tools wrestool icotool rsvg-convert compare

kind="$1"
file="$2"
resource_report="$3"
version="$4"
svg="$5"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY

failures=0
check_failed() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

report=$("$WINE" "$resource_report" "$(windows_path "$file")" 2>"$scratch/errors" | tr -d '\r') ||
    check_failed "resource-report.exe could not read $file: $(cat "$scratch/errors")"
# The report's fields after the first, of the lines whose first field is the given one.
findings() {
    printf '%s\n' "$report" | awk -F'\t' -v what="$1" \
        '$1 == what { sub(/^[^\t]*\t/, ""); print }'
}

# The icon: every size Windows asks for, from 100% to 200% scaling and Explorer's largest view,
# each in 32 bits (with alpha).
sizes=$(findings icon | paste -sd' ')
expected_sizes="16x16	32 20x20	32 24x24	32 32x32	32 40x40	32 48x48	32 64x64	32 256x256	32"
[ "$sizes" = "$expected_sizes" ] ||
    check_failed "the $kind's icon has the images '$sizes', not '$expected_sizes'"
if [ "$kind" = program ]; then
    [ "$(findings icon-named)" = IDI_ICON1 ] ||
        check_failed "no icon named IDI_ICON1, which Qt gives the program's windows"
fi
# Its pixels are the SVG's, as rendered for each size.
if wrestool -x --type=14 "$file" >"$scratch/icon.ico" 2>/dev/null && [ -s "$scratch/icon.ico" ]; then
    for size in 16 32 48 256; do
        icotool -x -w "$size" -o "$scratch/extracted-$size.png" "$scratch/icon.ico"
        rsvg-convert -w "$size" -h "$size" -o "$scratch/rendered-$size.png" "$svg"
        differing=$(compare -metric AE -fuzz 3% "$scratch/extracted-$size.png" \
            "$scratch/rendered-$size.png" null: 2>&1 || true)
        [ "$differing" = 0 ] ||
            check_failed "the $kind's ${size}-pixel icon differs from the SVG in $differing pixels"
    done
else
    check_failed "the $kind has no icon to extract"
fi

# The version information, which Explorer's Properties show under Details.
if [ "$kind" = program ]; then
    expected_strings="FileDescription	Zorvil
ProductName	Zorvil
CompanyName	The Zorvil developers
FileVersion	$version.0
ProductVersion	$version
LegalCopyright	© 2026 The Zorvil developers
OriginalFilename	Zorvil.exe"
else
    expected_strings="FileDescription	Zorvil Setup
ProductName	Zorvil
CompanyName	The Zorvil developers
FileVersion	$version.0
ProductVersion	$version
LegalCopyright	© 2026 The Zorvil developers"
fi
strings=$(findings string)
[ "$strings" = "$expected_strings" ] ||
    check_failed "the $kind's version strings are:
${strings:-(none)}
not:
$expected_strings"
versions=$(findings version | paste -sd' ')
[ "$versions" = "file	$version.0 product	$version.0" ] ||
    check_failed "the $kind's fixed version is '${versions:-none}', not $version.0"

if [ "$kind" = program ]; then
    # The manifest, as Windows' loader takes it.
    [ "$(findings manifest)" = loaded ] ||
        check_failed "Windows makes no activation context of the manifest: $(findings manifest)"
    [[ "$(findings controls)" == *common-controls_*_6.0.* ]] ||
        check_failed "the common controls come from '$(findings controls)', not version 6"
    findings supported-os | grep -qx '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' ||
        check_failed "the manifest does not name Windows 10 and 11: $(findings supported-os)"
    [ "$(findings dpi | grep '^dpiAwareness')" = "dpiAwareness	PerMonitorV2" ] ||
        check_failed "the manifest's DPI awareness is '$(findings dpi)', not PerMonitorV2"
fi

[ "$failures" -eq 0 ] || {
    echo "FAIL: $failures checks of the $kind's resources failed; the report:
$report" >&2
    exit 1
}
if [ "$kind" = program ]; then
    echo "PASS: the program's icon, version information and manifest"
else
    echo "PASS: the $kind's icon and version information"
fi
