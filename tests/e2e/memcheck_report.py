#!/usr/bin/env python3
"""Judges one process's report of Valgrind's memcheck, written with --xml=yes.

usage: memcheck_report.py REPORT.xml BINARY

Every error record counts, whatever its kind (invalid reads, writes and
frees, mismatched deletes, overlapping copies, uses of uninitialised values,
bad system call arguments, the leaks reported as errors), when any frame of
its whole stack is in BINARY or in the vokabino namespace: each is printed,
its stack whole. A run memcheck stopped on an instruction it does not
translate (SIGILL) is judged all the same when an error record came before
that instruction, or when the instruction lies in BINARY; otherwise nothing
can be judged here.

Exit status: 0 no error of ours; 1 errors of ours, or a report that cannot be
read or never finished; 77 nothing to judge (the instruction lies in a library
and no error came before it).
"""
import os
import sys
import xml.etree.ElementTree as ElementTree


def frame_text(frame):
    parts = [frame.findtext(tag) or "" for tag in ("fn", "obj", "file", "line")]
    place = f"{parts[2]}:{parts[3]}" if parts[2] else parts[1]
    return f"    {parts[0] or '???'} ({place})"


def ours(stack, binary):
    for frame in stack.iter("frame"):
        obj = frame.findtext("obj")
        if obj and os.path.realpath(obj) == binary:
            return True
        if "vokabino::" in (frame.findtext("fn") or ""):
            return True
    return False


def main():
    path, binary = sys.argv[1], os.path.realpath(sys.argv[2])
    text = open(path, encoding="utf-8", errors="replace").read()
    if "</valgrindoutput>" not in text:
        print(f"the report {path} never finished")
        return 1
    root = ElementTree.fromstring(text)
    errors, stopped = [], None
    for element in root:
        if element.tag == "error":
            errors.append(element)
        elif element.tag == "fatal_signal" and element.findtext("signame") == "SIGILL":
            stopped = element
            break
    found = 0
    for error in errors:
        stacks = list(error.iter("stack"))
        if not any(ours(stack, binary) for stack in stacks):
            continue
        found += 1
        what = error.findtext("what") or error.findtext("xwhat/text") or ""
        print(f"{error.findtext('kind')}: {what}")
        for stack in stacks:
            for frame in stack.iter("frame"):
                print(frame_text(frame))
    print(f"error records: {len(errors)}, of our code: {found}")
    if found:
        return 1
    if stopped is not None:
        top = stopped.find("stack/frame")
        in_ours = top is not None and ours(stopped.find("stack"), binary)
        where = frame_text(top).strip() if top is not None else "an unknown place"
        if not errors and not in_ours:
            print(f"memcheck stopped the player on an instruction it does not translate, in {where},"
                  " before any error record: nothing to judge on this processor")
            return 77
        print(f"memcheck stopped the player on an instruction it does not translate, in {where}")
        return 1 if in_ours else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
