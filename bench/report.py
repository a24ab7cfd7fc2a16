#!/usr/bin/env python3
"""Prints the table of bench/run and checks its targets.

    report.py RESULTS.tsv START.json

RESULTS.tsv has a row `N case input-bytes median-seconds cpu-seconds peak-kilobytes` a case
(the processor time is the mean of user and system time over the runs) and a row
`N output case output-bytes` for each conversion; START.json is hyperfine's export
of `chapmark -v` against /bin/true.
"""

import collections
import json
import sys

MB = 1_000_000
# The conversions are the DVD list both ways, "forward" and "reverse", and "forward <format>"
# and "reverse <format>" for the other chapter formats. Each is measured against the copy of
# the very files it reads, a chapter format's forward conversion against the copy of the
# project and the list it writes.
LARGEST = 1_000_000
SMALLEST = 1_000
# Real projects hold tens to hundreds of markers: there a run must cost about what starting a
# program and copying its input cost. A million markers only guards against a quadratic or
# wasteful step; what counts there is that time grows with the input and no faster.
LARGEST_RATIO = 100
SMALLEST_RATIO = 1.5
# Up to this many markers a run keeps to the tight memory budget; past it, the looser guard.
TIGHT_MEMORY_UP_TO = 10_000
# What a user would run instead, and chapmark's run of the same job: at most a tenth of the
# tool's time and a fifth of its memory.
TOOLS = (("chapmark ffmetadata", "ffmpeg ffmetadata"), ("chapmark ogm", "mkvmerge ogm"))
TOOL_TIME_RATIO = 0.1
TOOL_MEMORY_RATIO = 0.2


def load(path):
    cases = collections.defaultdict(dict)
    outputs = {}
    with open(path, encoding="ascii") as rows:
        for row in rows:
            fields = row.rstrip("\n").split("\t")
            n = int(fields[0])
            if fields[1] == "output":
                outputs[(n, fields[2])] = int(fields[3])
            else:
                cases[n][fields[1]] = {
                    "input": int(fields[2]),
                    "seconds": float(fields[3]),
                    "cpu": float(fields[4]),
                    "peak": int(fields[5]) * 1024,
                }
    return cases, outputs


def floor_of(name):
    """The copy of the very files the conversion `name` reads, and for a chapter format's list
    of the list it writes; nothing for a floor."""
    direction, _, format_name = name.partition(" ")
    if direction == "forward":
        return "cp project and " + format_name if format_name else "cp project"
    if direction == "reverse":
        return ("cp both " + format_name).rstrip()
    if direction == "list":
        return "cp list " + format_name
    return None


def print_table(cases):
    print("| N | case | input MB | median ms | CPU ms | MB/s | peak RSS MB | time / cp |")
    print("|--:|---|--:|--:|--:|--:|--:|--:|")
    for n, byName in sorted(cases.items()):
        for name, case in byName.items():
            floor = byName.get(floor_of(name) or "")
            ratio = "%.2f" % (case["seconds"] / floor["seconds"]) if floor else ""
            print(
                "| %d | %s | %.2f | %.1f | %.1f | %.0f | %.1f | %s |"
                % (
                    n,
                    name,
                    case["input"] / MB,
                    case["seconds"] * 1000,
                    case["cpu"] * 1000,
                    case["input"] / MB / case["seconds"],
                    case["peak"] / MB,
                    ratio,
                )
            )


def verdict(met, text):
    print("%s  %s" % ("met   " if met else "MISSED", text))
    return met


def check_targets(cases, outputs, start):
    met = True
    names = [name for name in next(iter(cases.values())) if floor_of(name)]
    for name in names:
        floorName = floor_of(name)
        # A case may be measured at some sizes only (see "reverse youtube" in bench/run).
        sizes = sorted(n for n in cases if name in cases[n])
        for n, most in ((SMALLEST, SMALLEST_RATIO), (LARGEST, LARGEST_RATIO)):
            if n in sizes:
                case, floor = cases[n][name], cases[n][floorName]
                ratio = case["seconds"] / floor["seconds"]
                met &= verdict(ratio <= most, "%s at N=%d: %.2f times %s (at most %g)"
                               % (name, n, ratio, floorName, most))
        for small, large in zip(sizes, sizes[1:]):
            a, b = cases[small][name], cases[large][name]
            growth = (b["seconds"] / a["seconds"]) / (b["input"] / a["input"])
            met &= verdict(growth <= 1.1, "%s from N=%d to N=%d: time grows %.2f times as "
                           "fast as the input (at most 1.1)" % (name, small, large, growth))
        for n in sizes:
            case = cases[n][name]
            budget = (2 * (case["input"] + outputs[(n, name)]) + 4 * 2**20
                      if n <= TIGHT_MEMORY_UP_TO else
                      4 * (case["input"] + outputs[(n, name)]) + 16 * 2**20)
            met &= verdict(case["peak"] <= budget, "%s at N=%d: peak %.1f MB (at most %.1f MB)"
                           % (name, n, case["peak"] / MB, budget / MB))
    for n, byName in sorted(cases.items()):
        for ours, theirs in TOOLS:
            if ours in byName and theirs in byName:
                time = byName[ours]["seconds"] / byName[theirs]["seconds"]
                memory = byName[ours]["peak"] / byName[theirs]["peak"]
                met &= verdict(time <= TOOL_TIME_RATIO and memory <= TOOL_MEMORY_RATIO,
                               "%s at N=%d: %.3f times the time and %.3f times the memory of %s "
                               "(at most %g and %g)" % (ours, n, time, memory, theirs,
                                                        TOOL_TIME_RATIO, TOOL_MEMORY_RATIO))
    version, true = (result["median"] for result in start["results"])
    met &= verdict(version <= 1.5 * true, "chapmark -v: %.2f ms, %.2f times /bin/true "
                   "(%.2f ms; at most 1.5)" % (version * 1000, version / true, true * 1000))
    return met


def main(argv):
    cases, outputs = load(argv[1])
    with open(argv[2], encoding="utf-8") as file:
        start = json.load(file)
    print_table(cases)
    print()
    check_targets(cases, outputs, start)


if __name__ == "__main__":
    main(sys.argv)
