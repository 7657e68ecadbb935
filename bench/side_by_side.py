#!/usr/bin/env python3
"""Builds of pravlin side by side on one large grown report.

side_by_side.py BEFORE_BUILD AFTER_BUILD [MORE_BUILDS...] [--family demo|real] [--copies N[,N...]]
                [--runs N] [--core K]

Grows the family's report (tests/data/reports/1000-demo.cr, or the report
shaped like a real one of bench/shapes_cr.py real) to N copies (200 by
default; bench/grow_cr.py, kept in AFTER_BUILD), one table per N, and runs each program of both builds
on it in rounds, one run of each build in turn (the order reversed from
round to round, so that a change of the machine's load falls on all), each run pinned
to one core with taskset: read and merge (pravlin-bench -q), the plain
template (pravlin -q), the rewritten CR (-cr) and the template with the map
CR (-map), which both read the report's bytes again. It prints, per program, the medians of the
processor time (user + system) and the peaks of resident memory (wait4) of
each build and their ratios against the first: on a shared machine the
processor time of a pinned run scatters far less than its wall time.
"""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run  # noqa: E402  the benchmark's grown reports and single runs

MIB = 1024 * 1024


def argvs(build, path):
    """The programs of the build on the report, by label."""
    pravlin = os.path.join(build, "pravlin")
    common = ["-q", "--cfgpath", run.CONFIG]
    return {
        "read+merge": [os.path.join(build, "pravlin-bench")] + common + [path],
        "template": [pravlin] + common + [path],
        "template -cr": [pravlin] + common + ["-cr", path],
        "template -map": [pravlin] + common + ["-map", os.path.join(build, "side-by-side-map.cr"), path],
    }


def pinned(core, argv):
    return ["taskset", "-c", str(core)] + argv


def measure(builds, path, runs, core):
    """Per label and build: the processor seconds and peak bytes of each run."""
    samples = {}
    programs = [argvs(build, path) for build in builds]
    for label in programs[0]:
        for n in range(runs):
            order = range(len(builds)) if n % 2 == 0 else reversed(range(len(builds)))
            for i in order:
                out = os.path.join(builds[i], "side-by-side.out")
                _, user, system, peak = run.run_once(pinned(core, programs[i][label]), out)
                samples.setdefault((label, i), []).append((user + system, peak))
    return samples


def print_table(samples, builds, size, runs, core):
    print("side by side on %.1f MB, %d round(s) per program pinned to core(s) %s; processor time (user + system) "
          "median, peak resident memory median; ratios against %s" % (size / 1e6, runs, core, builds[0]))
    lines = [("program", "build", "cpu s", "cpu ratio", "peak MiB", "peak ratio")]
    for label in dict.fromkeys(key[0] for key in samples):
        first = None
        for i, build in enumerate(builds):
            side = samples[(label, i)]
            cpu = statistics.median(s[0] for s in side)
            peak = statistics.median(s[1] for s in side)
            first = first or (cpu, peak)
            lines.append((label, build, "%.3f" % cpu, "%.3f" % (cpu / first[0]), "%.1f" % (peak / MIB),
                          "%.3f" % (peak / first[1])))
    run.print_columns(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before")
    parser.add_argument("after", nargs="+")
    parser.add_argument("--family", choices=run.FAMILIES, default="demo")
    parser.add_argument("--copies", default="200", help="one size or several, e.g. 1,10,100,300")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--core", default="0", help="the core or cores for taskset, e.g. 2 or 2,3")
    args = parser.parse_args()
    builds = [os.path.abspath(b) for b in [args.before] + args.after]
    for copies in (int(c) for c in args.copies.split(",")):
        path = run.grown(builds[1], copies, args.family)
        samples = measure(builds, path, args.runs, args.core)
        print("%s, %d cop%s:" % (args.family, copies, "y" if copies == 1 else "ies"))
        print_table(samples, builds, os.path.getsize(path), args.runs, args.core)


if __name__ == "__main__":
    main()
