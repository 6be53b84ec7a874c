#!/usr/bin/env python3
"""Sums the self cost (instructions) of callgrind output files by object.

    callgrind_split.py FILE...

Prints one line per file: total, driver, other. The driver is the GL stack
(Mesa, LLVM, the GL dispatch libraries) and code without an object file
(what llvmpipe compiles at run time), together with what it calls in other
libraries (the C library's memcpy on its behalf, say). Code without an object
file that LuaJIT's virtual machine enters (its compiled traces, and what those
call of the same kind) is the program's own, not the driver's."""
import re
import sys

DRIVER = re.compile(r"(/dri/|libgallium|libLLVM|libGL|libglapi|libGLX|libGLdispatch|libEGL|"
                    r"libdrm|libxcb-glx|libxcb-dri|libxcb-present|libxcb-sync|libxshmfence|"
                    r"libOpenGL|libelf|libsensors|libedit|libffi|libz3|\?\?\?)")
# LuaJIT's virtual machine, which enters the compiled traces: its functions
# in a program that links it statically, the shared library otherwise.
LUAJIT_VM = re.compile(r"^lj_")
LUAJIT_LIB = re.compile(r"libluajit")


def lines(path):
    """(kind, ...) of each line that matters: ("cost", cost), ("call", cost)
    for the inclusive cost of a call, ("at", object, function) where costs
    of another function follow, ("callee", object, function) before a call."""
    objects, functions = {}, {}

    def name_of(line, key, names):
        m = re.match(key + r"=(?:\((\d+)\))?\s*(.*)", line.rstrip("\n"))
        ident, name = m.group(1), m.group(2)
        if ident is None:
            return name
        if name:
            names[ident] = name
        return names.get(ident, "???")

    ob = fn = cob = cfn = None
    in_call = False  # the next cost line is the inclusive cost of a call
    with open(path, errors="replace") as f:
        for line in f:
            c = line[0]
            if c.isdigit() or c in "+-*":
                fields = line.split()
                if len(fields) < 2:
                    continue
                if in_call:
                    in_call = False
                    yield "call", int(fields[-1])
                    cob = cfn = None
                else:
                    yield "cost", int(fields[-1])
            elif line.startswith("ob="):
                ob = name_of(line, "ob", objects)
                yield "at", ob, fn
            elif line.startswith("fn="):
                fn = name_of(line, "fn", functions)
                yield "at", ob, fn
            elif line.startswith("cob="):
                cob = name_of(line, "cob", objects)
            elif line.startswith("cfn="):
                cfn = name_of(line, "cfn", functions)
            elif line.startswith("calls="):
                in_call = True
                yield "callee", cob or ob, cfn


def split(path):
    # Functions without an object file that LuaJIT's compiled code is made
    # of: entered from its virtual machine, or from such a function.
    calls = set()
    at = (None, None)
    for item in lines(path):
        if item[0] == "at":
            at = item[1:]
        elif item[0] == "callee" and item[1] == "???":
            calls.add((at, item[2]))
    traces = set()
    while True:
        more = {fn for (ob, caller), fn in calls if fn not in traces and
                ((ob != "???" and ((caller and LUAJIT_VM.search(caller)) or
                                   (ob and LUAJIT_LIB.search(ob)))) or
                 (ob == "???" and caller in traces))}
        if not more:
            break
        traces |= more

    def is_driver(ob, fn):
        return ob is not None and DRIVER.search(ob) and not (ob == "???" and fn in traces)

    driver = other = 0
    current = False  # the function whose costs follow is the driver's
    callee = False  # the callee of the call whose cost follows is
    for item in lines(path):
        kind = item[0]
        if kind == "at":
            current = is_driver(*item[1:])
        elif kind == "callee":
            callee = is_driver(*item[1:])
        elif kind == "call":
            # The driver's calls into other libraries count as the driver.
            if current and not callee:
                driver += item[1]
                other -= item[1]
        elif current:
            driver += item[1]
        else:
            other += item[1]
    return driver + other, driver, other


if __name__ == "__main__":
    for path in sys.argv[1:]:
        total, driver, other = split(path)
        print(total, driver, other)
