#!/usr/bin/env python3
"""Sums the self cost (instructions) of callgrind output files by object.

    callgrind_split.py FILE...

Prints one line per file: total, driver, other. The driver is the GL stack
(Mesa, LLVM, the GL dispatch libraries) and the code without an object file
that it calls (what llvmpipe compiles at run time), together with what it
calls in other libraries (the C library's memcpy on its behalf, say). Code
without an object file that the program itself runs (LuaJIT's compiled
traces) is not the driver."""
import re
import sys

DRIVER = re.compile(r"(/dri/|libgallium|libLLVM|libGL|libglapi|libGLX|libGLdispatch|libEGL|"
                    r"libdrm|libxcb-glx|libxcb-dri|libxcb-present|libxcb-sync|libxshmfence|"
                    r"libOpenGL|libelf|libsensors|libedit|libffi|libz3)")
# Code without an object file is either llvmpipe's (compiled shaders, called
# by the driver) or a JIT compiler's of the program itself (LuaJIT's traces):
# it belongs to whoever calls it.
NO_OBJECT = "???"


def _name(names, line, key):
    m = re.match(key + r"=(?:\((\d+)\))?\s*(.*)", line.rstrip("\n"))
    ident, name = m.group(1), m.group(2)
    if ident is None:
        return name
    if name:
        names[ident] = name
    return names.get(ident, NO_OBJECT)


def _functions(path):
    """Object of each function and the callers of each, by function name
    (object-qualified, so equal names in two objects stay apart)."""
    obs, fns = {}, {}
    obj_of, callers = {}, {}
    ob = fn = cob = None
    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("ob="):
                ob = _name(obs, line, "ob")
            elif line.startswith("fn="):
                fn = (ob, _name(fns, line, "fn"))
                obj_of[fn] = ob
            elif line.startswith("cob="):
                cob = _name(obs, line, "cob")
            elif line.startswith("cfn="):
                callee = (cob if cob is not None else ob, _name(fns, line, "cfn"))
                obj_of.setdefault(callee, callee[0])
                callers.setdefault(callee, set()).add(fn)
                cob = None
    return obj_of, callers


def split(path):
    obj_of, callers = _functions(path)
    memo = {}

    def is_driver(fn):
        if fn is None:
            return False
        if fn in memo:
            return memo[fn]
        obj = obj_of.get(fn, NO_OBJECT)
        if obj != NO_OBJECT:
            memo[fn] = bool(DRIVER.search(obj))
            return memo[fn]
        memo[fn] = False  # against cycles
        memo[fn] = any(is_driver(c) for c in callers.get(fn, ()))
        return memo[fn]

    obs, fns = {}, {}
    ob = current = callee = cob = None
    in_call = False  # the next cost line is the inclusive cost of a call
    driver = other = 0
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
                    if is_driver(current) and not is_driver(callee):
                        driver += cost
                        other -= cost
                    callee = None
                    continue
                if is_driver(current):
                    driver += cost
                else:
                    other += cost
            elif line.startswith("ob="):
                ob = _name(obs, line, "ob")
            elif line.startswith("fn="):
                current = (ob, _name(fns, line, "fn"))
            elif line.startswith("cob="):
                cob = _name(obs, line, "cob")
            elif line.startswith("cfn="):
                callee = (cob if cob is not None else ob, _name(fns, line, "cfn"))
                cob = None
            elif line.startswith("calls="):
                in_call = True
    return driver + other, driver, other


if __name__ == "__main__":
    for path in sys.argv[1:]:
        total, driver, other = split(path)
        print(total, driver, other)
