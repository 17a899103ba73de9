#!/usr/bin/env python3
"""Checks the include lines of src/: layers only look down, the engine's parts keep their inner order,
code outside the engine uses the engine only through its door headers, the product never includes code
that only tests link, and no include circle exists (a header and its source file count as one unit).
Prints what it finds and exits 1 when any rule is broken."""
import os
import re
import sys

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ROOT = os.path.join(TOP, "src")
# Where code that only tests and benchmarks build lives, outside src/.
TEST_SIDE = ("tests", "bench", "fuzz")
SOURCE_ENDINGS = (".h", ".cpp", ".inc")

# Lower numbers lie lower; a file may include its own layer or any layer below it.
LAYERS = {"engine": 0, "common": 1, "sprite": 2, "ui": 2, "game": 3, "app": 4}
# Outside the engine, these are the only engine headers that may be included.
DOOR = re.compile(r"^engine/(engine\.h|([a-z]+)/\2\.h)$")
# The real platforms, for the program's entries (the desktop's and the web page's).
ENTRY_DOORS = {"engine/platform/sdl/sdl_platform.h", "engine/platform/web/web_platform.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# The engine's inner order, by folder: each part rests on the parts listed for it, and may include its
# own folder and every part below it (directly or through another). A subfolder is a part of its own, so
# a new back end has to be given its place here before it passes. Parts that share a level (render and
# audio; the back ends) do not include each other unless one rests on the other: a platform back end
# rests on its own renderer back end, and on no other.
ENGINE_PARTS = {
    "engine/base": (),
    "engine/media": ("engine/base",),
    "engine/platform": ("engine/media",),  # the seam: clock, window, events, audio device, exit
    "engine/render": ("engine/platform",),
    "engine/audio": ("engine/platform",),
    "engine/render/gl": ("engine/render",),
    "engine/platform/sdl": ("engine/render", "engine/audio", "engine/render/gl"),
    "engine/platform/headless": ("engine/render", "engine/audio"),
    "engine/platform/web": ("engine/render", "engine/audio", "engine/render/gl"),
    "engine/process": ("engine/render/gl", "engine/platform/sdl", "engine/platform/headless",
                       "engine/platform/web"),
    "engine": ("engine/process",),  # engine.h: every door at once
}

# Code only tests and benchmarks link: the headless platform, and the hooks tests use to set the
# engine's state (a subsystem's side door for tests, named *_testing.h beside its door). The product
# includes neither; test-only code may use the hooks of any part.
TEST_ONLY_FOLDERS = ("engine/platform/headless/",)
TESTING_HEADER = re.compile(r"_testing\.h$")


def files_under(root):
    for folder, _, names in os.walk(root):
        for name in names:
            if name.endswith(SOURCE_ENDINGS):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def includes(path):
    with open(path, encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def unit(path):
    return os.path.splitext(path)[0]


def test_only(path):
    return path.startswith(TEST_ONLY_FOLDERS) or re.search(r"_testing\.(h|cpp)$", path) is not None


def below(part):
    """Every part that `part` rests on, directly or through another."""
    found, todo = set(), list(ENGINE_PARTS[part])
    while todo:
        p = todo.pop()
        if p not in found:
            found.add(p)
            todo.extend(ENGINE_PARTS[p])
    return found


def engine_part(path):
    return os.path.dirname(path)


def check_engine_order(path, target, problems):
    part, target_part = engine_part(path), engine_part(target)
    if part == target_part or target_part not in ENGINE_PARTS:
        return  # an unknown target part is reported where its own files are checked
    if target_part not in below(part):
        where = "above it" if part in below(target_part) else "beside it"
        problems.append(f"{path}: includes {target}, engine part {target_part} lies {where}")


def circles(graph):
    """Tarjan's strongly connected components with more than one unit."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def check_file(path, problems, graph, hooks_used):
    layer = path.split("/")[0]
    if layer not in LAYERS:
        problems.append(f"{path}: not in a known layer ({', '.join(LAYERS)})")
        return
    if layer == "engine" and engine_part(path) not in ENGINE_PARTS:
        problems.append(f"{path}: not in a known part of the engine ({', '.join(sorted(ENGINE_PARTS))})")
        return
    for target in includes(os.path.join(ROOT, path)):
        if not os.path.exists(os.path.join(ROOT, target)):
            continue  # generated or relative to the file; not part of the layer picture
        if unit(target) != unit(path):
            graph.setdefault(unit(path), set()).add(unit(target))
        # A hook header is the side door of its engine part, open to test-only code from any part.
        side_door = False
        if test_only(target):
            if not test_only(path):
                problems.append(f"{path}: includes {target}, which only tests may use")
                continue
            side_door = TESTING_HEADER.search(target) is not None
            if side_door:
                hooks_used.add(target)
        target_layer = target.split("/")[0]
        if LAYERS.get(target_layer, -1) > LAYERS[layer]:
            problems.append(f"{path}: includes {target}, a layer above it")
        elif target_layer != layer and LAYERS.get(target_layer) == LAYERS[layer]:
            problems.append(f"{path}: includes {target}, a sibling layer")
        if layer == "engine" and target_layer == "engine" and not side_door:
            check_engine_order(path, target, problems)
        if layer != "engine" and target_layer == "engine":
            if not DOOR.match(target) and not (layer == "app" and target in ENTRY_DOORS):
                problems.append(f"{path}: includes {target}, which is not a subsystem's door header")


def main():
    problems = []
    graph = {}
    hooks_used = set()
    files = sorted(files_under(ROOT))
    for path in files:
        check_file(path, problems, graph, hooks_used)
    # Tests, benchmarks and fuzzers may include anything; a hook header none of them uses is dead.
    for folder in TEST_SIDE:
        for path in files_under(os.path.join(TOP, folder)):
            hooks_used.update(t for t in includes(os.path.join(TOP, folder, path)) if TESTING_HEADER.search(t))
    for path in files:
        if TESTING_HEADER.search(path) and path not in hooks_used:
            problems.append(f"{path}: a test hook header no test, benchmark or test-only file includes")
    found = circles(graph)
    for component in found:
        problems.append("include circle: " + " -> ".join(component))
    for problem in problems:
        print(problem)
    print(f"{len(files)} files, {sum(len(v) for v in graph.values())} unit dependencies, "
          f"{len(found)} include circles, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
