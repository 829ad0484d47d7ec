#!/usr/bin/env python3
"""Facts about a burst of screenshots of the overlay band over a plain picture.

usage: burst_stats.py FOLDER R,G,B REFERENCE...
       burst_stats.py --pattern R,G,B SHOT   (a digest of SHOT's pattern, or "empty")

FOLDER holds the shots as binary PPM files (sorted by name = time order) of
one region; each REFERENCE is a PPM shot of the same region showing one of the
subtitle lines whole, taken while that line stood on screen. A pixel belongs
to the overlay when one of its channels is more than 48 away from the plain
picture's colour R,G,B; a shot's overlay pixels form its pattern. A band that
shows whole lines only ever shows the references' patterns once the first
line is there: a shot caught between two lines (old picture through the new
shape, new picture through the old one, a half-drawn picture) shows a pattern
of its own, and a blank band between two lines shows none.

Prints key=value lines:
  shots=N        shots read
  references=R   distinct, non-empty reference patterns
  lines=...      how many shots show each reference's line
  torn=K         shots after the first line whose pattern is no reference's,
                 the empty pattern included
  torn_shots=... names of the first few of them
  changes=M      times consecutive shots show two different lines
"""
import hashlib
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


def tables_for(colour):
    plain = [int(c) for c in colour.split(",")]
    return [bytes(1 if abs(v - p) > 48 else 0 for v in range(256)) for p in plain]


def main():
    if sys.argv[1] == "--pattern":
        p = pattern(read_ppm(sys.argv[3]), tables_for(sys.argv[2]))
        print(hashlib.sha1(p.to_bytes((p.bit_length() + 7) // 8, "big")).hexdigest() if p else "empty")
        return
    folder, colour, references = sys.argv[1], sys.argv[2], sys.argv[3:]
    tables = tables_for(colour)
    known = []
    for path in references:
        p = pattern(read_ppm(path), tables)
        if p and p not in known:
            known.append(p)
    names = sorted(n for n in os.listdir(folder) if n.endswith(".ppm"))
    patterns = [pattern(read_ppm(os.path.join(folder, n)), tables) for n in names]
    first = next((i for i, p in enumerate(patterns) if p), len(patterns))
    torn = [n for n, p in zip(names[first:], patterns[first:]) if p not in known]
    shown = [p for p in patterns if p in known]
    changes = sum(1 for a, b in zip(shown, shown[1:]) if a != b)
    print(f"shots={len(names)}")
    print(f"references={len(known)}")
    print("lines=" + " ".join(str(patterns.count(p)) for p in known))
    print(f"torn={len(torn)}")
    print("torn_shots=" + " ".join(torn[:10]))
    print(f"changes={changes}")


if __name__ == "__main__":
    main()
