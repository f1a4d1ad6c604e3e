#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers run one way: every #include of the project's own headers goes
# from a room to one below it (or within itself), and no two modules
# include each other, directly or round a circle. And a class lives in one
# header and one source: its members are defined in one .cpp, the one
# named as its header (a window's sub-widget is a class of its own, in a
# pair of its own). A file is as long as its one job.
import os
import re
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# What each room may include besides itself.
BELOW = {
    "engine/common": set(),
    "engine/classic": {"engine/common"},
    "engine/tgpp": {"engine/common"},
    "engine/timing": {"engine/common", "engine/tgpp"},
    "engine/search": {"engine/common", "engine/classic", "engine/tgpp"},
    "engine/planner": {"engine/common", "engine/classic", "engine/tgpp", "engine/timing",
                       "engine/search"},
    "engine/interference": {"engine/common", "engine/classic", "engine/tgpp", "engine/search"},
    "engine/cellcheck": {"engine/common", "engine/tgpp", "engine/timing"},
    "engine/scan": {"engine/common", "engine/classic", "engine/tgpp"},
    "engine/calculator": {"engine/common", "engine/classic"},
    "engine/power": set(),
}
ANSWERS = {"engine/search", "engine/planner", "engine/interference", "engine/cellcheck",
           "engine/scan"}
ENGINE = {"engine/common", "engine/classic", "engine/tgpp", "engine/timing", "engine/power"} | ANSWERS
BELOW.update({
    "writer": ENGINE,
    # Other tools' syntaxes: above the engine, beside the writer, whose
    # column lists they use; the front ends include them, never the reverse.
    "formats": ENGINE | {"writer"},
    "cli": ENGINE | {"writer", "formats"},
    "python": ENGINE | {"writer", "formats", "cli"},
    "ui": ENGINE | {"engine/calculator", "writer", "formats"},
})
INCLUDE = re.compile(r'^\s*#include "([^"]+)"', re.M)
# A class declared at a namespace's level, and a member defined out of it.
CLASS = re.compile(r"^(?:class|struct) (\w+)(?: final)?(?: : [^{;]+)? \{", re.M)
MEMBER = re.compile(r"^(?:[\w:<>,*&]+ +)*(\w+)::~?\w+\(", re.M)


def room_of(path):
    for room in sorted(BELOW, key=len, reverse=True):
        if path.startswith(room + "/"):
            return room
    return None


def main():
    faults = []
    graph = {}
    declared, defined = {}, {}
    for room in BELOW:
        for dirpath, _, files in os.walk(os.path.join(ROOT, room)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), ROOT)
                with open(os.path.join(ROOT, path), encoding="utf-8") as f:
                    text = f.read()
                if name.endswith(".h"):
                    for cls in CLASS.findall(text):
                        declared.setdefault(cls, set()).add(os.path.splitext(path)[0])
                else:
                    for cls in MEMBER.findall(text):
                        defined.setdefault(cls, set()).add(os.path.splitext(path)[0])
                graph[path] = []
                # A module's detail namespace is its own.
                if "detail::" in text and "namespace detail" not in text:
                    faults.append(f"{path} reaches into another module's detail")
                for target in INCLUDE.findall(text):
                    to = room_of(target)
                    if to is None:
                        continue
                    graph[path].append(target)
                    if to != room_of(path) and to not in BELOW[room_of(path)]:
                        faults.append(f"{path} includes {target}: {to} is not below {room_of(path)}")
    # No circle among the modules: a module is a header with its source (and
    # its own internal header, X_parts.h), and a source including its own
    # header is no edge.
    def module_of(path):
        return re.sub(r"_parts$", "", os.path.splitext(path)[0])

    modules = {}
    for path, targets in graph.items():
        module = module_of(path)
        modules.setdefault(module, set()).update(
            module_of(t) for t in targets if module_of(t) != module)
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in sorted(modules.get(node, ())):
            if state.get(nxt) == "open":
                faults.append("circle: " + " -> ".join(trail[trail.index(nxt):] + [node, nxt]
                                                       if nxt in trail else [node, nxt]))
            elif nxt not in state:
                visit(nxt, trail + [node])
        state[node] = "done"

    for node in sorted(modules):
        if node not in state:
            visit(node, [])
    # A class in one pair: its members defined beside its own header.
    for cls, headers in sorted(declared.items()):
        sources = defined.get(cls, set())
        if len(headers) == 1 and (len(sources) > 1 or (sources and sources != headers)):
            faults.append(f"class {cls} of {next(iter(headers))}.h is defined in "
                          + ", ".join(sorted(s + ".cpp" for s in sources)))
    for f in faults:
        print(f)
    print(f"{len(graph)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
