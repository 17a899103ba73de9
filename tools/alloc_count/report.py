#!/usr/bin/env python3
"""Allocations per frame from the file tools/alloc_count wrote (alloc_count.cpp describes its lines).

  report.py <counter file> [--frame-log <file> --state <n>] [--skip <n>] [--frames <n>] [--top <n>]

With a game's frame log, only the frames it logged in screen state n count: each log line follows the
frame's swap, so a logged frame is the counter's last frame that ended before the line's time. The first
--skip frames are left out (the way into steady play), then at most --frames are taken.

Prints the allocations per frame (mean and largest, with bytes), split into the game's own objects
(UFOs with the path points a UFO draws on its first move, missiles, fireballs, particles and the list
nodes that hold them) and the rest, and the call
stacks of the rest, most frequent first. A stack is the game's when any of its functions, inlined ones
included, is one of those objects' makers or the adding to one of their lists; inlined functions are
named only where the program carries debug information (-g), so without it list nodes count as the rest,
and the report says so."""
import argparse
import bisect
import collections
import os
import re
import subprocess
import sys

GAME_OBJECT = re.compile(
    r"^(TScoutUfo|TGreenUfo|TBoss1Ufo|TTankMissile|TTankFireball|TUfoFireball|TSmokeParticle|"
    r"TExplosionParticle)::Create\(|^TList<(IUfoBase|IWeaponBase|IParticleBase)>::AddLast\(|"
    r"^IUfoBase::SetSplinePoints")
# Frames that only say how the allocation was made, left out of the printed stacks.
PLUMBING = re.compile(r"^(operator new|malloc|calloc|realloc|__libc_|std::__new_allocator|"
                      r"__gnu_cxx::new_allocator|std::allocator|std::allocator_traits|"
                      r"std::__allocated_ptr|std::_Sp_counted_ptr_inplace|std::__shared_count|"
                      r"std::__shared_ptr|std::shared_ptr<.*>::shared_ptr|std::__allocate_shared|"
                      r"std::allocate_shared|std::__cxx11::basic_string<.*>::_M_create)")


def parse(path):
    """The stacks (as module and offset pairs) and the frames of a counter's file."""
    raw, frames, segments, program = {}, [], [], None
    with open(path, errors="replace") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            if parts[0] == "program" and len(parts) == 2:
                program = parts[1]
            elif parts[0] == "stack":
                raw[int(parts[1])] = [int(a, 16) for a in parts[2:] if a.startswith("0x")]
            elif parts[0] == "module" and len(parts) == 5:
                segments.append((int(parts[3], 16), int(parts[4], 16), parts[1], int(parts[2], 16)))
            elif parts[0] == "frame" and len(parts) >= 4:
                counts = {}
                for item in parts[4:]:
                    sid, n = item.split(":")
                    counts[int(sid)] = int(n)
                frames.append((int(parts[1]), int(parts[2]), int(parts[3]), counts))
    segments.sort()
    starts = [s[0] for s in segments]

    def place(address):
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < segments[i][1]:
            return segments[i][2], "0x%x" % (address - segments[i][3])
        return "?", "0x%x" % address

    stacks = {sid: [place(a) for a in addresses] for sid, addresses in raw.items()}
    return program, stacks, frames


def logged_frames(frames, log, state):
    """The counter's frames that the game logged in the given screen state."""
    ends = [f[0] for f in frames]
    chosen = []
    with open(log, errors="replace") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 4 and parts[0] == "frame" and parts[3] == str(state) and parts[2] != "0":
                i = bisect.bisect_right(ends, int(parts[1])) - 1
                if i >= 0 and (not chosen or chosen[-1] != i):
                    chosen.append(i)
    return [frames[i] for i in chosen]


def has_debug_info(module):
    try:
        out = subprocess.run(["readelf", "-S", "-W", module], capture_output=True, text=True).stdout
    except OSError:
        return False
    return ".debug_info" in out


def symbolize(stacks, wanted):
    """Function names of each wanted stack, innermost first, inlined functions included where known."""
    by_module = collections.defaultdict(set)
    for sid in wanted:
        for module, offset in stacks.get(sid, []):
            if module != "?":
                by_module[module].add(offset)
    names = {}
    for module, offsets in by_module.items():
        offsets = sorted(offsets)
        # A return address points after its call; one byte back lies within it (and its inlined callees).
        queries = ["0x%x" % max(int(o, 16) - 1, 0) for o in offsets]
        try:
            out = subprocess.run(["addr2line", "-a", "-f", "-i", "-C", "-e", module] + queries,
                                 capture_output=True, text=True).stdout.splitlines()
        except OSError:
            out = []
        offset_of = {int(q, 16): o for q, o in zip(queries, offsets)}
        current, i = None, 0
        while i < len(out):
            if re.match(r"^0x[0-9a-f]+$", out[i]):
                current = (module, offset_of.get(int(out[i], 16)))
                names[current] = []
                i += 1
            else:
                if current is not None and i + 1 < len(out):
                    names[current].append((out[i], out[i + 1]))
                i += 2
    result = {}
    for sid in wanted:
        chain = []
        for module, offset in stacks.get(sid, []):
            found = names.get((module, offset))
            short = os.path.basename(module)
            if not found or all(n == "??" for n, _ in found):
                chain.append(("??", short, module))
                continue
            for name, place in found:
                where = place if not place.startswith("??") else short
                chain.append((name, where, module))
        result[sid] = chain
    return result


def bare_name(name):
    """A function's name without its parameter list."""
    name = re.sub(r"\s+const$", "", re.sub(r"^(void|bool|int) ", "", name))
    if name.endswith(")"):
        depth = 0
        for i in range(len(name) - 1, -1, -1):
            depth += {")": 1, "(": -1}.get(name[i], 0)
            if depth == 0:
                return name[:i] if i > 0 else name
    return name


def made_in_library(chain, program):
    """The library an allocation was made in (the GL driver, X, SDL...), or None when the program's own
    code made it (the C and C++ libraries only carry out what their caller asks)."""
    for name, _, module in chain:
        if module == program:
            return None
        if not PLUMBING.match(name) and not os.path.basename(module).startswith(("libc.so", "libstdc++")):
            return os.path.basename(module)
    return None


def describe(chain, program):
    """A stack in one line: the library the allocation was made in, if any, then the program's own
    functions on the way to it, innermost first (the standard library's inlined helpers left out)."""
    library = made_in_library(chain, program)
    own = [bare_name(name) for name, _, module in chain
           if module == program and not PLUMBING.match(name) and not name.startswith("std::")]
    if len(own) > 7:
        own = own[:7] + ["..."]
    shown = " <- ".join(own)
    return ("in %s, from " % library if library else "") + (shown or "(no frame of the program)")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("counts")
    ap.add_argument("--frame-log")
    ap.add_argument("--state", type=int, default=2)
    ap.add_argument("--skip", type=int, default=0)
    ap.add_argument("--frames", type=int, default=0)
    ap.add_argument("--top", type=int, default=12)
    ap.add_argument("--label", default="frames")
    ap.add_argument("--full", action="store_true", help="print every frame of each stack")
    ap.add_argument("--baseline", action="store_true", help="a program without the game's objects")
    args = ap.parse_args()

    program, stacks, frames = parse(args.counts)
    if args.frame_log:
        frames = logged_frames(frames, args.frame_log, args.state)
    frames = frames[args.skip:]
    if args.frames:
        frames = frames[:args.frames]
    if not frames:
        print("%s: no frames counted" % args.label)
        return 1

    used = set()
    for _, _, _, counts in frames:
        used.update(counts)
    chains = symbolize(stacks, used)
    game = {sid for sid, chain in chains.items() if any(GAME_OBJECT.search(n) for n, _, _ in chain)}
    library = {sid for sid, chain in chains.items() if sid not in game and made_in_library(chain, program)}

    n = len(frames)
    totals = [f[1] for f in frames]
    bytes_ = [f[2] for f in frames]
    ours = [sum(c for sid, c in f[3].items() if sid in game) for f in frames]
    libs = [sum(c for sid, c in f[3].items() if sid in library) for f in frames]
    # Allocations beyond the stacks a frame had room to list count as the program's.
    code = [t - o - l for t, o, l in zip(totals, ours, libs)]

    def figures(values):
        return "mean %.2f, max %d, in %d frames" % (sum(values) / n, max(values), sum(1 for v in values if v))

    print("%s: %d frames; allocations per frame mean %.2f, max %d (bytes mean %.0f, max %d)" %
          (args.label, n, sum(totals) / n, max(totals), sum(bytes_) / n, max(bytes_)))
    print("  the game's objects and their list nodes: %s" % figures(ours))
    print("  the rest, made by the program's code:    %s" % figures(code))
    print("  the rest, made inside libraries it calls: %s" % figures(libs))
    if program and not args.baseline and not has_debug_info(program):
        print("  (no debug information in %s: list nodes added inline count as the rest; build with -g "
              "to tell them apart)" % os.path.basename(program))

    per_stack = collections.Counter()
    for f in frames:
        for sid, c in f[3].items():
            if sid not in game:
                per_stack[sid] += c
    for title, kind in (("the program's code", lambda sid: sid not in library),
                        ("inside libraries", lambda sid: sid in library)):
        top = [(sid, c) for sid, c in per_stack.most_common() if kind(sid)][:args.top]
        if top:
            print("  where the rest was made, %s:" % title)
        for sid, c in top:
            print("  %8.3f/frame  %s" % (c / n, describe(chains.get(sid, []), program)))
            if args.full:
                for name, where, _ in chains.get(sid, []):
                    print("               %s  [%s]" % (bare_name(name), where))
    return 0


if __name__ == "__main__":
    sys.exit(main())
