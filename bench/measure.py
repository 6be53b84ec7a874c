#!/usr/bin/env python3
"""The measurements of bench/run, on the display it was started under.

    measure.py BUILD [LUAJIT_BUILD]

Every program runs once per sprite count under callgrind, which cuts its
counts where the program marks the end of start-up and of each series of
frames (see sprites.lua), so start-up is counted once and the frames drawing
no sprite are the baseline of those drawing N.

The text, shape and particle scenes (text.lua, shapes.lua, particles.lua)
run the same way, each at one size: the host, native programs
(scenes_native.cpp) and LÖVE.

Environment: BENCH_COUNTS (sprite counts, "1000 10000"), BENCH_FRAMES (30),
BENCH_TEXT_N (200), BENCH_SHAPES_N (1000), BENCH_PARTICLES_N (5000),
BENCH_CALLS (10000), BENCH_FPS_RUNS (3), BENCH_FPS_SECONDS (3), BENCH_PARTS
(any of "sprites text shapes particles calls startup fps"; all by default;
the sprite and particle tables include the host's floor, see sprites.lua),
BENCH_PROGRAMS (a
regular expression choosing programs by name; all by default), BENCH_JOBS
(programs measured at once, 1: start-up counts need a quiet display)."""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
from callgrind_split import split  # noqa: E402

build = sys.argv[1]
luajit_build = sys.argv[2] if len(sys.argv) > 2 else ""
counts = [int(n) for n in os.environ.get("BENCH_COUNTS", "1000 10000").split()]
frames = int(os.environ.get("BENCH_FRAMES", "30"))
calls = int(os.environ.get("BENCH_CALLS", "10000"))
fps_runs = int(os.environ.get("BENCH_FPS_RUNS", "3"))
fps_seconds = float(os.environ.get("BENCH_FPS_SECONDS", "3"))
parts = os.environ.get("BENCH_PARTS",
                       "sprites text shapes particles calls startup fps").split()
# The other scenes: name, default size, what one element is.
scenes = [("text", 200, "a string given a new text and drawn"),
          ("shapes", 1000, "a circle of 40 points or a rectangle, moved and drawn"),
          ("particles", 5000, "a sprite moved by vector arithmetic and drawn")]
scenes = [(name, int(os.environ.get("BENCH_%s_N" % name.upper(), str(size))), what)
          for name, size, what in scenes if name in parts]

work = tempfile.mkdtemp(prefix="kiv-bench-")
env = dict(os.environ, LP_NUM_THREADS="0", MESA_SHADER_CACHE_DISABLE="true")


def app(script):
    """A program folder for the host: bin/ to start in, lua/main.lua."""
    root = tempfile.mkdtemp(dir=work)
    os.makedirs(os.path.join(root, "bin"))
    os.makedirs(os.path.join(root, "lua"))
    shutil.copy(os.path.join(here, script), os.path.join(root, "lua", "main.lua"))
    shutil.copy(os.path.join(here, "frames.lua"), os.path.join(root, "lua", "frames.lua"))
    return os.path.join(root, "bin")


scene = app("sprites.lua")
native = os.path.join(build, "bin", "bench_sprites_native")


# The host's builds: Lua 5.1, and LuaJIT when it builds.
host_builds = [("this host", os.path.join(build, "bin", "kiv"))]
if luajit_build:
    host_builds.append(("this host, LuaJIT", os.path.join(luajit_build, "bin", "kiv")))


def host_programs(cwd, floor=False):
    """Each host build running the scene in cwd, or its floor (see
    sprites.lua)."""
    extra = {"BENCH_FLOOR": "1"} if floor else {}

    def cmd(kiv):
        return lambda n, run: ([kiv], cwd, dict(extra, BENCH_N=str(n), **{run[0]: str(run[1])}))
    return [(name + (", floor" if floor else ""), cmd(kiv)) for name, kiv in host_builds]


def native_cmd(mode, settings):
    def cmd(n, run):
        arg = str(run[1]) if run[0] == "BENCH_FRAMES" else str(-run[1])
        return [native, str(n), mode, settings, arg], None, {}
    return cmd


def love_cmd(n, run, scene="sprites"):
    return ["love", os.path.join(here, "love")], None, {"BENCH_N": str(n), run[0]: str(run[1]),
                                                       "BENCH_SCENE": scene}


programs = host_programs(scene)
# The floors of the sprite and particle scenes: only in their tables.
floors = host_programs(scene, True)
programs += [
    ("native, one draw per sprite (host settings)", native_cmd("sprites", "host")),
    ("native, one vertex array (host settings)", native_cmd("vertices", "host")),
    ("native, one draw per sprite (SFML defaults)", native_cmd("sprites", "sfml")),
    ("native, one vertex array (SFML defaults)", native_cmd("vertices", "sfml")),
]
if shutil.which("love"):
    programs.append(("LÖVE 11.4 (LuaJIT, host settings)", love_cmd))
# BENCH_PROGRAMS: a regular expression choosing programs by name.
if os.environ.get("BENCH_PROGRAMS"):
    chosen = re.compile(os.environ["BENCH_PROGRAMS"])
    programs = [p for p in programs if chosen.search(p[0])]
    floors = [p for p in floors if chosen.search(p[0])]


def count(value):
    """A per-element count as printed: whole, with thousands separators, and
    no "-0" for a difference that rounds to nothing."""
    return "{:,.0f}".format(round(value) + 0)


def callgrind(args, cwd, extra, out, marker):
    """Runs args under callgrind, cutting the counts at each call of marker;
    returns (total, driver, other) of each part, in order."""
    base = os.path.join(work, out)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + base,
                    "--dump-instr=no", "--dump-before=" + marker, *args],
                   cwd=cwd, env=dict(env, **extra), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    # Parts 1, 2, ... in base.1, base.2, ...; the last one in base.
    dumps = sorted((f for f in os.listdir(work) if f.startswith(out + ".")),
                   key=lambda f: int(f.rsplit(".", 1)[1]))
    return [split(os.path.join(work, f)) for f in dumps + [out]]


def scene_counts(program):
    """One run of the scene: parts are start-up (to the first displayed
    frame), making the sprites and one frame of them, frames drawing none,
    frames drawing all, the end."""
    name, make = program
    runs = {}
    for n in counts:
        args, cwd, extra = make(n, ("BENCH_FRAMES", frames))
        runs[n] = callgrind(args, cwd, extra, "scene-%s.%d" % (re.sub(r"\W+", "-", name), n),
                            "difftime")
    return name, runs


def scene_programs(scene):
    """The programs of one of the other scenes, with the names of the sprite
    scene's where they match."""
    cwd = app(scene + ".lua")
    native_scene = os.path.join(build, "bin", "bench_scenes_native")
    found = host_programs(cwd) + (host_programs(cwd, True) if scene == "particles" else [])
    found.append(("native, one draw per element (host settings)",
                  lambda n, run: ([native_scene, scene, str(n), str(run[1])], None, {})))
    if shutil.which("love"):
        found.append(("LÖVE 11.4 (LuaJIT, host settings)",
                      lambda n, run: love_cmd(n, run, scene)))
    if os.environ.get("BENCH_PROGRAMS"):
        found = [p for p in found if chosen.search(p[0])]
    return found


floor_note = ("A floor runs the scene's own loop with each call into sf made to os.clock, a C\n"
              "function that ignores its arguments, and each new vector a bare userdata\n"
              "(newproxy), on stand-ins that draw nothing: what Lua itself costs. The host's\n"
              "figure minus the floor is what the binding and the drawing add.")

results = {}
if "sprites" in parts or "startup" in parts:
    # One program at a time: while a window is being shown, 2.5 polls the X
    # server until it is mapped, so a busy display (another program starting
    # on it, a machine with every core under callgrind) adds hundreds of
    # millions of instructions to a start-up. BENCH_JOBS runs more at once.
    with ThreadPoolExecutor(max_workers=int(os.environ.get("BENCH_JOBS", "1"))) as pool:
        own = [p for p in programs if p[0] in dict(host_builds)]
        listed = own + (floors if "sprites" in parts else []) + programs[len(own):]
        results = dict(pool.map(scene_counts, listed))

if "sprites" in parts:
    print("Instructions per sprite-frame (callgrind; llvmpipe, LP_NUM_THREADS=0; 4x4-px sprites;")
    print("(%d frames drawing N sprites minus %d frames drawing none) / %d / N, in one run" %
          (frames, frames, frames))
    print()
    print("| program | N | driver | everything else | total |")
    print("|---|---|---|---|---|")
    for name, _ in listed:
        for n in counts:
            parts_ = results[name][n]
            none, full = parts_[2], parts_[3]
            row = [(full[i] - none[i]) / (frames * n) for i in (1, 2, 0)]
            print("| %s | %d | %s |" % (name, n, " | ".join(count(v) for v in row)))
    if not shutil.which("love"):
        print("| LÖVE 11.4 | | not installed | | |")
    print()
    if floors:
        print(floor_note)
        print()

for scene, n, what in scenes:
    listed = scene_programs(scene)
    runs = {}
    for index, (name, make) in enumerate(listed):
        args, cwd, extra = make(n, ("BENCH_FRAMES", frames))
        runs[name] = callgrind(args, cwd, extra, "%s%d" % (scene, index), "difftime")
    print("Instructions per element and frame, %s scene, N = %d (%s; callgrind, as above:" %
          (scene, n, what))
    print("(%d frames drawing N minus %d frames drawing none) / %d / N, in one run)" %
          (frames, frames, frames))
    print()
    print("| program | driver | everything else | total |")
    print("|---|---|---|---|")
    for name, _ in listed:
        none, full = runs[name][2], runs[name][3]
        row = [(full[i] - none[i]) / (frames * n) for i in (1, 2, 0)]
        print("| %s | %s |" % (name, " | ".join(count(v) for v in row)))
    if not shutil.which("love"):
        print("| LÖVE 11.4 | not installed | | |")
    print()
    if scene == "particles" and floors:
        print(floor_note)
        print()

if "startup" in parts:
    print("Start-up to the first displayed frame (instructions; driver includes what it")
    print("calls in other libraries, loading of its own libraries among them)")
    print()
    print("| program | driver | everything else | total |")
    print("|---|---|---|---|")
    for name, _ in programs:
        total, driver, other = results[name][counts[0]][0]
        print("| %s | %s | %s | %s |" % (name, "{:,}".format(driver), "{:,}".format(other),
                                         "{:,}".format(total)))
    print()

if "calls" in parts:
    calls_app = app("calls.lua")
    hosts = [("Lua 5.1", os.path.join(build, "bin", "kiv"))]
    if luajit_build:
        hosts.append(("LuaJIT", os.path.join(luajit_build, "bin", "kiv")))
    table = {}
    names = []
    for label, kiv in hosts:
        marker = "lj_cf_os_clock" if "LuaJIT" in label else "os_clock"
        out = subprocess.run([kiv], cwd=calls_app, env=dict(env, BENCH_CALLS="1"),
                             capture_output=True, text=True).stdout
        names = [line for line in out.splitlines() if line]
        totals = [t[0] for t in callgrind([kiv], calls_app, {"BENCH_CALLS": str(calls)},
                                          "calls" + label.replace(" ", ""), marker)]
        # Part 1 is everything up to the first marker; case k lies between
        # markers 2k+1 and 2k+2, so in part 2k+2.
        segment = [totals[2 * k + 1] for k in range(len(names))]
        table[label] = [(s - segment[0]) / calls for s in segment]
    print("Instructions per call (callgrind; %d calls each, garbage collection included)" % calls)
    print()
    print("| call | " + " | ".join(label for label, _ in hosts) + " |")
    print("|---|" + "---|" * len(hosts))
    for k, name in enumerate(names[1:], 1):
        print("| `%s` | %s |" % (name, " | ".join("{:,.0f}".format(table[label][k])
                                               for label, _ in hosts)))
    print()

if "fps" in parts:
    def fps_of(name, make, n):
        args, cwd, extra = make(n, ("BENCH_SECONDS", fps_seconds))
        out = subprocess.run(args, cwd=cwd, env=dict(os.environ, **extra), capture_output=True,
                             text=True).stdout
        values = [line.split()[1] for line in out.splitlines() if line.startswith("fps ")]
        return float(values[-1]) if values else float("nan")

    print("Frame rates, one interleaved run (medians of %d runs of %g s; host / program, > 1: "
          "the host is faster)" % (fps_runs, fps_seconds))
    print()
    print("| N | " + " | ".join(name for name, _ in programs) + " |")
    print("|---|" + "---|" * len(programs))
    for n in counts:
        samples = {name: [] for name, _ in programs}
        for _ in range(fps_runs):
            for name, make in programs:
                samples[name].append(fps_of(name, make, n))
        med = {name: statistics.median(v) for name, v in samples.items()}
        host = med[programs[0][0]]
        cells = ["%.1f fps" % host] + ["%.1f fps (%.2f)" % (med[name], host / med[name])
                                       for name, _ in programs[1:]]
        print("| %d | %s |" % (n, " | ".join(cells)))
    print()

shutil.rmtree(work, ignore_errors=True)
