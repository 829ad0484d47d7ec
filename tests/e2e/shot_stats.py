#!/usr/bin/env python3
"""Pixel facts about a region of a screenshot, for the end-to-end scripts.

usage: shot_stats.py SHOT.png X0 Y0 X1 Y1 [R,G,B]
Prints key=value lines: the number of pixels in the region (0 when it lies
outside the screenshot), the number of near-white pixels and their bounding
box, the number of clearly red pixels (flag stripes), the number of pixels of exactly the key colour (0,255,0), the most
common colour in the region, and with R,G,B the number of pixels of exactly
that colour. Also: the number of near-black pixels (text outline), of
green-tinted ones (green well above red and blue: a key-colour fringe), and
the bounding box of every pixel far from the most common colour (the
overlay's text, outline and flags over a plain picture).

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


def box_of(marks, value, width, x0, y0):
    """Bounding box, in screen pixels, of the pixels whose mark is value."""
    height = len(marks) // width if width else 0
    rows = [y for y in range(height) if value in marks[y * width:(y + 1) * width]]
    if not rows:
        return None
    left = min(marks.find(value, y * width, (y + 1) * width) - y * width for y in rows)
    right = max(marks.rfind(value, y * width, (y + 1) * width) - y * width for y in rows)
    return (x0 + left, y0 + rows[0], x0 + right, y0 + rows[-1])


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
    dark = sum(n for (r, g, b), n in colours.items() if r < 40 and g < 40 and b < 40)
    green = sum(n for (r, g, b), n in colours.items() if g > r + 40 and g > b + 40)
    box = None
    if white:
        box = box_of(mask(channels, (lambda v: v > 235,) * 3), 1, width, x0, y0)
    common = colours.most_common(1)[0][0] if colours else (0, 0, 0)
    far = None
    if colours and len(colours) > 1:
        near = mask(channels, tuple((lambda v, c=c: abs(v - c) <= 60) for c in common))
        far = box_of(near, 0, width, x0, y0)
    print(f"pixels={width * height}")
    print(f"white={white}")
    print(f"key={key}")
    print(f"red={red}")
    print("white_box=" + (" ".join(str(v) for v in box) if box else "none"))
    print("common=%d,%d,%d" % common)
    print(f"dark={dark}")
    print(f"green={green}")
    print("far_box=" + (" ".join(str(v) for v in far) if far else "none"))
    if wanted:
        print(f"match={colours[wanted]}")


if __name__ == "__main__":
    main()
