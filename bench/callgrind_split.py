#!/usr/bin/env python3
"""Sums the self cost (instructions) of callgrind output files by object.

    callgrind_split.py FILE...

Prints one line per file: total, driver, other. The driver is the GL stack
(Mesa, LLVM, the GL dispatch libraries) and code without an object file
(what llvmpipe compiles at run time), together with what it calls in other
libraries (the C library's memcpy on its behalf, say)."""
import re
import sys

DRIVER = re.compile(r"(/dri/|libgallium|libLLVM|libGL|libglapi|libGLX|libGLdispatch|libEGL|"
                    r"libdrm|libxcb-glx|libxcb-dri|libxcb-present|libxcb-sync|libxshmfence|"
                    r"libOpenGL|libelf|libsensors|libedit|libffi|libz3|\?\?\?)")


def split(path):
    names = {}
    current = None  # object of the function whose costs follow
    callee = None  # object of the callee of the next calls= line
    in_call = False  # the next cost line is the inclusive cost of a call
    driver = other = 0

    def name_of(line, key):
        m = re.match(key + r"=(?:\((\d+)\))?\s*(.*)", line.rstrip("\n"))
        ident, name = m.group(1), m.group(2)
        if ident is None:
            return name
        if name:
            names[ident] = name
        return names.get(ident, "???")

    with open(path, errors="replace") as f:
        for line in f:
            c = line[0]
            if c.isdigit() or c in "+-*":
                fields = line.split()
                if len(fields) < 2:
                    continue
                cost = int(fields[-1])
                if in_call:
                    in_call = False
                    # The driver's calls into other libraries count as the driver.
                    if (current is not None and DRIVER.search(current)
                            and not DRIVER.search(callee or current)):
                        driver += cost
                        other -= cost
                    callee = None
                    continue
                if current is not None and DRIVER.search(current):
                    driver += cost
                else:
                    other += cost
            elif line.startswith("ob="):
                current = name_of(line, "ob")
            elif line.startswith("cob="):
                callee = name_of(line, "cob")
            elif line.startswith("calls="):
                in_call = True
    return driver + other, driver, other


if __name__ == "__main__":
    for path in sys.argv[1:]:
        total, driver, other = split(path)
        print(total, driver, other)
