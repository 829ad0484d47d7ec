#!/usr/bin/env python3
"""Facts about a burst of screenshots of the overlay band over a plain picture.

usage: burst_stats.py FOLDER R,G,B LINES

FOLDER holds the shots as binary PPM files (sorted by name = time order) of
the same region. A pixel belongs to the overlay when one of its channels is
more than 48 away from the plain picture's colour R,G,B. Each shot's overlay
pixels form its pattern. A band that shows whole lines only ever shows LINES
patterns (one per distinct subtitle line, the band never being empty once
the first line shows); a shot caught between two lines (old picture through
the new shape, new picture through the old one, a half-drawn picture) shows
a pattern of its own.

Prints key=value lines:
  shots=N        shots read
  lines=...      how many shots show each of the LINES most common patterns
  torn=K         shots whose pattern is none of them (and is not empty)
  torn_shots=... names of the first few of them
  changes=M      times consecutive shots show two different whole lines
"""
import collections
import os
import sys


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    return data[pos + 1:]


def pattern(pixels, tables):
    # One bit per pixel, set when any channel is far from the picture's colour:
    # each channel is mapped to 0/1 bytes in C, and the three ORed as integers.
    bits = 0
    for channel, table in enumerate(tables):
        bits |= int.from_bytes(pixels[channel::3].translate(table), "big")
    return bits


def main():
    folder, colour, lines = sys.argv[1], sys.argv[2], int(sys.argv[3])
    plain = [int(c) for c in colour.split(",")]
    tables = [bytes(1 if abs(v - p) > 48 else 0 for v in range(256)) for p in plain]
    names = sorted(n for n in os.listdir(folder) if n.endswith(".ppm"))
    patterns = [pattern(read_ppm(os.path.join(folder, n)), tables) for n in names]
    counts = collections.Counter(p for p in patterns if p)
    whole = [p for p, _ in counts.most_common(lines)]
    torn = [n for n, p in zip(names, patterns) if p and p not in whole]
    shown = [p for p in patterns if p in whole]
    changes = sum(1 for a, b in zip(shown, shown[1:]) if a != b)
    print(f"shots={len(names)}")
    print("lines=" + " ".join(str(counts[p]) for p in whole))
    print(f"torn={len(torn)}")
    print("torn_shots=" + " ".join(torn[:10]))
    print(f"changes={changes}")


if __name__ == "__main__":
    main()
