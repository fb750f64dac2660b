# SPDX-FileCopyrightText: 2026 The Zorvil developers
# SPDX-License-Identifier: MIT
"""How far an X window's icon of a size is from the SVG rendered at that size.

    icon_difference.py XPROP_OUTPUT SIZE SVG

XPROP_OUTPUT is what `xprop -notype 32c _NET_WM_ICON` says of the window: each icon as its width,
height and ARGB pixels. Prints the mean difference per channel, from 0 (the same) to 255, of the
colours weighted by their opacity; or "none" where the window has no icon of that size.
"""
import subprocess
import sys


def icons(xprop_output):
    _, _, numbers = xprop_output.partition("=")
    values = [int(value) for value in numbers.replace(",", " ").split()]
    found = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        found[width, height] = values[2 : 2 + width * height]
        values = values[2 + width * height :]
    return found


def main():
    with open(sys.argv[1], encoding="utf-8") as output:
        shown = icons(output.read()).get((int(sys.argv[2]),) * 2)
    if not shown:
        print("none")
        return
    size = sys.argv[2]
    rendered = subprocess.run(
        ["sh", "-c", 'rsvg-convert -w "$1" -h "$1" "$2" | convert png:- -depth 8 rgba:-', "sh",
         size, sys.argv[3]],
        capture_output=True, check=True,
    ).stdout
    total = 0.0
    for n, argb in enumerate(shown):
        alpha, shown_rgb = (argb >> 24) & 255, ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255)
        *rendered_rgb, rendered_alpha = rendered[4 * n : 4 * n + 4]
        for mine, theirs in zip(shown_rgb, rendered_rgb):
            total += abs(mine * alpha - theirs * rendered_alpha) / 255
        total += abs(alpha - rendered_alpha)
    print(f"{total / (4 * len(shown)):.1f}")


main()
