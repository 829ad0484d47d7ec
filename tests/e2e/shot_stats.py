#!/usr/bin/env python3
"""Pixel facts about a region of a screenshot, for the end-to-end scripts.

usage: shot_stats.py SHOT.png X0 Y0 X1 Y1 [R,G,B]
Prints key=value lines: the number of near-white pixels and their bounding
box, the number of clearly red pixels (flag stripes), the number of pixels of exactly the key colour (0,255,0), the most
common colour in the region, and with R,G,B the number of pixels of exactly
that colour.

The scripts poll the screen with it on a loaded machine, so the work per pixel
stays in C: the region is cut out by rows, and the counts come from byte
translations and a Counter over distinct colours rather than a Python loop.
"""
import collections
import subprocess
import sys


def read_region(png, x0, y0, x1, y1):
    """The region's width, height and RGB bytes, clipped to the image."""
    data = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each separated by white space.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    x0, y0 = max(0, x0), max(0, y0)
    x1, y1 = min(width, x1), min(height, y1)
    if x1 <= x0 or y1 <= y0:
        return 0, 0, b""
    rows = (data[pos + 3 * (y * width + x0):pos + 3 * (y * width + x1)] for y in range(y0, y1))
    return x1 - x0, y1 - y0, b"".join(rows)


def mask(channels, tests):
    """One byte per pixel: 1 where every channel passes its test, else 0."""
    combined = None
    for channel, test in zip(channels, tests):
        table = bytes(1 if test(v) else 0 for v in range(256))
        bits = int.from_bytes(channel.translate(table), "little")
        combined = bits if combined is None else combined & bits
    return combined.to_bytes(len(channels[0]), "little")


def main():
    png = sys.argv[1]
    x0, y0, x1, y1 = (int(v) for v in sys.argv[2:6])
    wanted = tuple(int(v) for v in sys.argv[6].split(",")) if len(sys.argv) > 6 else None
    width, height, pixels = read_region(png, x0, y0, x1, y1)
    x0, y0 = max(0, x0), max(0, y0)
    channels = (pixels[0::3], pixels[1::3], pixels[2::3])
    colours = collections.Counter(zip(*channels))
    white = key = red = 0
    for (r, g, b), count in colours.items():
        if r == 0 and g == 255 and b == 0:
            key += count
        if r > 140 and g < 90 and b < 100:
            red += count
        if r > 235 and g > 235 and b > 235:
            white += count
    box = None
    if white:
        whites = mask(channels, (lambda v: v > 235,) * 3)
        rows = [y for y in range(height) if 1 in whites[y * width:(y + 1) * width]]
        left = min(whites.find(1, y * width, (y + 1) * width) - y * width for y in rows)
        right = max(whites.rfind(1, y * width, (y + 1) * width) - y * width for y in rows)
        box = (x0 + left, y0 + rows[0], x0 + right, y0 + rows[-1])
    common = colours.most_common(1)[0][0] if colours else (0, 0, 0)
    print(f"white={white}")
    print(f"key={key}")
    print(f"red={red}")
    print("white_box=" + (" ".join(str(v) for v in box) if box else "none"))
    print("common=%d,%d,%d" % common)
    if wanted:
        print(f"match={colours[wanted]}")


if __name__ == "__main__":
    main()
