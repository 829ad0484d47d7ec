#!/usr/bin/env python3
"""Reads what a screenshot of the seek soak's player shows.

usage: seek_probe.py SHOT.ppm X TOP W H SECONDS_PER_LEVEL PIXELS_PER_SECOND
X, TOP, W, H: the playback window's client area in screen pixels.
Prints one line of three numbers:
  the moment the picture shows, in seconds: the soak's clip carries its own
      time as the grey of a patch (SECONDS_PER_LEVEL per level);
  the moment the progress strip draws, in seconds (its red part's length
      over PIXELS_PER_SECOND), or -1 when the strip is not shown;
  the width in pixels of the white text in the subtitle band (0 for none);
      the soak's cues differ in width, so this tells which cue shows.
"""
import sys

WHITE = bytes(1 if v > 240 else 0 for v in range(256))


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    return int(fields[1]), data[pos + 1:]


def white_extent(row):
    """First and last pixel of a row whose three bytes are all white."""
    marks = row.translate(WHITE)
    first = marks.find(b"\1\1\1")
    while first >= 0 and first % 3:
        first = marks.find(b"\1\1\1", first + 1)
    last = marks.rfind(b"\1\1\1")
    while last >= 0 and last % 3:
        last = marks.rfind(b"\1\1\1", 0, last + 2)
    return (first // 3, last // 3) if first >= 0 and last >= 0 else None


def main():
    x0, top, w, h = (int(v) for v in sys.argv[2:6])
    seconds_per_level, pixels_per_second = float(sys.argv[6]), float(sys.argv[7])
    width, pixels = read_ppm(sys.argv[1])

    def row(y, left, right):
        return pixels[3 * (y * width + left):3 * (y * width + right)]

    # The grey patch stands in the middle of the picture's upper half.
    patch = b"".join(row(y, x0 + w // 2 - 8, x0 + w // 2 + 8)
                     for y in range(top + h // 4, top + h // 4 + 16))
    picture = sum(patch) / len(patch) * seconds_per_level

    # The strip's window stands at screen row H - 15, its bar 5 to 14 rows
    # below; the played part is pure red, the rest light steel blue.
    bar = row(h - 15 + 9, x0, x0 + w)
    pixels_of = [bar[i:i + 3] for i in range(0, len(bar), 3)]
    red = pixels_of.count(b"\xff\x00\x00")
    blue = pixels_of.count(bytes((176, 196, 222)))
    strip = red / pixels_per_second if red + blue > w // 2 else -1

    left, right = None, None
    for y in range(top + h - 210, top + h - 40):
        extent = white_extent(row(y, x0, x0 + w))
        if extent:
            left = extent[0] if left is None else min(left, extent[0])
            right = extent[1] if right is None else max(right, extent[1])
    line = 0 if left is None else right - left + 1
    print(f"{picture:.2f} {strip:.2f} {line}")


main()
