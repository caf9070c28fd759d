#!/usr/bin/env python3
"""Counts the #include lines between the folders of the layer table.

    tools/include_counts.py [SOURCE_DIR] [--table LAYERS_TXT] [--lines] [--all] [--allow]

Reads the layers and their folders from tools/layers.txt (or --table) and every
#include "..." of the .cpp and .h files in those folders (tests, benchmarks and
tools are left out). Prints, for each pair of layers where the include goes up
(to a layer the including one may not use) or across (between two folders of a
layer written "apart"), the lines from folder to folder, then the totals of
each pair of layers and the grand total. --all prints every folder-to-folder
count between different folders of the game's layers, allowed or not; --lines
prints the include lines themselves under each count; --allow prints the
up and across counts in the form of tools/layers.allow instead.
"""
import argparse
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    layers, apart = collections.OrderedDict(), set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "apart":
                apart.update(words[1:])
                continue
            if ":" not in line:
                continue
            head, tail = line.split(":", 1)
            head = head.split()
            layers[head[0]] = (head[1:], tail.split())
    return layers, apart


def folder_of(layers, path):
    """(layer, folder) holding a path relative to the source folder, or (None, None)."""
    best = (None, None, -1)
    for name, (folders, _) in layers.items():
        for folder in folders:
            flat = folder.endswith("/*")
            d = folder[:-2] if flat else folder
            if not path.startswith(d + "/"):
                continue
            if flat and "/" in path[len(d) + 1:]:
                continue
            if len(d) >= best[2]:
                best = (name, d, len(d))
    return best[0], best[1]


def reachable(layers, name):
    seen, todo = set(), [name]
    while todo:
        n = todo.pop()
        if n in seen:
            continue
        seen.add(n)
        todo.extend(layers.get(n, ((), ()))[1])
    return seen


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("root", nargs="?", default=here)
    ap.add_argument("--table", help="the layer table (default ROOT/tools/layers.txt)")
    ap.add_argument("--lines", action="store_true", help="list the include lines under each count")
    ap.add_argument("--all", action="store_true", help="count every include between two folders of the game")
    ap.add_argument("--allow", action="store_true", help="print the counts as tools/layers.allow lines")
    args = ap.parse_args()
    layers, apart = read_table(args.table or os.path.join(args.root, "tools", "layers.txt"))
    # The game's layers: above the GUI and the network, below the application.
    game = [n for n in layers if n != "app" and n in reachable(layers, "app")
            and {"gui", "net"} <= reachable(layers, n) - {n}]

    pairs = collections.defaultdict(list)  # (from layer, to layer, from folder, to folder) -> lines
    for name, (folders, _) in layers.items():
        if name not in game:
            continue
        for folder in folders:
            flat = folder.endswith("/*")
            top = os.path.join(args.root, folder[:-2] if flat else folder)
            for dirpath, dirnames, filenames in os.walk(top):
                dirnames.sort()
                if flat:
                    dirnames[:] = []
                for fn in sorted(filenames):
                    if not fn.endswith((".cpp", ".h")):
                        continue
                    rel = os.path.relpath(os.path.join(dirpath, fn), args.root).replace(os.sep, "/")
                    src_layer, src_folder = folder_of(layers, rel)
                    if src_layer != name:
                        continue
                    with open(os.path.join(args.root, rel), encoding="utf-8", errors="replace") as f:
                        for number, line in enumerate(f, 1):
                            m = INCLUDE.match(line)
                            if not m:
                                continue
                            dst_layer, dst_folder = folder_of(layers, m.group(1))
                            if dst_layer is None or dst_folder == src_folder:
                                continue
                            up = dst_layer not in reachable(layers, src_layer)
                            across = dst_layer == src_layer and src_layer in apart
                            if up or across or (args.all and dst_layer in game):
                                pairs[(src_layer, dst_layer, src_folder, dst_folder)].append(
                                    "%s:%d: %s" % (rel, number, m.group(1)))

    order = {n: i for i, n in enumerate(layers)}
    if args.allow:
        for key in sorted(pairs, key=lambda k: (k[2], k[3])):
            print("%-14s %-14s %d" % (key[2], key[3], len(pairs[key])))
        return 0
    totals = collections.Counter()
    last = None
    for key in sorted(pairs, key=lambda k: (order[k[0]], order[k[1]], -len(pairs[k]), k[2], k[3])):
        src_layer, dst_layer, src_folder, dst_folder = key
        if (src_layer, dst_layer) != last:
            last = (src_layer, dst_layer)
            print("%s -> %s" % last)
        print("  %-14s -> %-14s %4d" % (src_folder, dst_folder, len(pairs[key])))
        if args.lines:
            for entry in pairs[key]:
                print("      " + entry)
        totals[(src_layer, dst_layer)] += len(pairs[key])
    print("totals")
    for (src_layer, dst_layer), count in sorted(totals.items(), key=lambda kv: (order[kv[0][0]], order[kv[0][1]])):
        kind = "across" if src_layer == dst_layer else (
            "up" if dst_layer not in reachable(layers, src_layer) else "down")
        print("  %-9s -> %-9s %-6s %5d" % (src_layer, dst_layer, kind, count))
    print("  all %d include lines in %d folder pairs" % (sum(totals.values()), len(pairs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
