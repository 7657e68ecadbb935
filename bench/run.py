#!/usr/bin/env python3
"""Benchmark of reading and of the full template on large grown reports.

run.py BUILD_DIR [--smoke] [--runs N]

Grows two reports to 10, 50 and 200 copies inside BUILD_DIR (bench/grow_cr.py):
tests/data/reports/1000-demo.cr, and a report shaped like the real ones
players run, most of its units foreign (bench/shapes_cr.py real). Runs
pravlin-bench (read and merge) and pravlin -q (full template, written to a
file in BUILD_DIR) on each and on the report itself with the bundled
configuration, and prints one table: median wall time, median processor time
(user and system), throughput, peak resident memory, memory per input byte,
and for the inputs larger than 50 copies their time per MB against that of
50 copies (the targets judge those of 50 copies and more). Throughput,
the time ratio and the targets count processor time: on a shared machine the
wall time scatters with the load of others.
Then, on tests/data/reports/334-42.cr with a text of 16 MB as the name of the
foreign unit 2uph and as the description of the own unit xda9, the full
template under -u, -uv and -b, and a script that writes a text of 8 MB as a
message and as an order: the wrapping of long texts, which must take time in
proportion to the text (target: under two seconds of processor time).
Then four scripts on the same report, each at two sizes: reading the keys
of a dictionary by position ($d($i)), appending to a text
($s=$s+'abcdefghij'), changing every match of a text of n letters
(change($s,'x','') and to two letters each) and making n variables of a
text of 45 letters each ($v$($i)=$s+$i, whose peak memory shows what a
variable costs); the time per step of the large size against the small
one's shows that each grows in proportion to its steps.
Then keys that a report chooses (bench/crafted_cr.py): tag names, names of
top-level blocks (read and merge) and region coordinates (the full template,
whose island step walks every region), each once crafted to share one value
of a public hash and once random, side by side (target: the crafted report
takes at most twice the random one's processor time).
Then two shapes at two sizes each (bench/shapes_cr.py): a report whose
regions replace their ghosts (SCHEMEN) read and merged, and one run on many
one-unit reports (one template each, whose head line echoes the command
line: the smaller run's is made as long as the larger one's by repeated
"-q", so that its templates are as long); the time per piece of the large
size against the small one's shows that each grows in proportion to its size.
Last, the peak memory of read, of the template, of -cr and of -map on the
grown reports of 300 copies of both, against their targets per input byte.
The template runs beside -cr (the rewritten CR) and -map (the map CR) in the
first table.
--smoke runs the small input once, to show that both programs run, without
the shapes and the memory table.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(REPO, "tests", "data", "reports", "1000-demo.cr")
GROW = os.path.join(REPO, "bench", "grow_cr.py")
CONFIG = os.path.join(REPO, "config")
MB = 1e6
# What this machine is to reach: MB/s of processor time per program, memory
# per input size, processor time per MB of the large input against the small one's.
TARGET_RATE = {"read+merge": 80.0, "template": 40.0, "-cr": 40.0, "-map": 40.0}
TARGET_MEMORY = 5.0
TARGET_LINEARITY = 1.25
LONG_SOURCE = os.path.join(REPO, "tests", "data", "reports", "334-42.cr")
LONG_OPTIONS = ("-u", "-uv", "-b")
LONG_TEXT = os.path.join(REPO, "bench", "long_text_cr.py")
LONG_TEXT_BYTES = 16 * 1024 * 1024
TARGET_LONG_SECONDS = 2.0
LIMITS = os.path.join(REPO, "tests", "data", "template", "limits")
LONG_SCRIPT = os.path.join(LIMITS, "langtext.mc")
LONG_SCRIPT_REPORT = os.path.join(LIMITS, "limits.cr")
CRAFTED = os.path.join(REPO, "bench", "crafted_cr.py")
# Kind of key, how many, and the program that meets them.
CRAFTED_KINDS = (("tags", 20000, "read+merge"), ("blocks", 20000, "read+merge"), ("regions", 40000, "template"))
TARGET_CRAFTED = 2.0
SHAPES = os.path.join(REPO, "bench", "shapes_cr.py")
# Shape, its two sizes, the program that meets it: a report whose regions
# replace their ghosts (read and merge), and one run on many one-unit reports
# (the full template, one per report).
SHAPE_SIZES = (("schemen", (100000, 300000), "read+merge"), ("many", (1000, 3000), "template"))
# The two families of grown reports: 1000-demo.cr, and a report shaped like
# the real ones players run (most of its units foreign, bench/shapes_cr.py
# real); the copies of each in the first table, and the copies whose time
# per MB the larger ones are compared with.
FAMILIES = ("demo", "real")
COPIES = (1, 10, 50, 200)
RATIO_COPIES = 50
# Peak memory per input byte on the large grown reports, per program: the
# template and reading hold the model, -cr and -map the report's bytes too.
MEMORY_COPIES = 300
TARGET_PEAK_PER_BYTE = {"read+merge": 4.0, "template": 4.0, "-cr": 5.0, "-map": 5.0}


def family_source(build, family):
    """The report that the family grows: 1000-demo.cr, or the report shaped
    like a real one (bench/shapes_cr.py real), made once in BUILD_DIR."""
    if family == "demo":
        return SOURCE
    path = os.path.join(build, "real-1.cr")
    if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(SHAPES):
        subprocess.run([sys.executable, SHAPES, "real", "1", path], check=True)
    return path


def grown(build, copies, family="demo"):
    """The family's report grown to COPIES copies; one copy is the report itself."""
    source = family_source(build, family)
    if copies == 1:
        return source
    path = os.path.join(build, ("grown-%d.cr" if family == "demo" else "real-%d.cr") % copies)
    made = os.path.getmtime(path) if os.path.exists(path) else 0
    if made < max(os.path.getmtime(source), os.path.getmtime(GROW)):
        subprocess.run([sys.executable, GROW, source, str(copies), path], check=True)
    return path


def run_once(argv, stdout_path, stderr=None):
    """Wall, user and system seconds and peak resident bytes of one run; fails
    on a bad exit status. The child's peak begins at the benchmark's own (the
    kernel carries it over the exec), so every large input is made by a
    script in a process of its own."""
    with open(stdout_path, "wb") as out:
        start = time.perf_counter()
        child = subprocess.Popen(argv, stdout=out, stderr=stderr, stdin=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit("%s ended with status %d" % (" ".join(argv), child.returncode))
    return wall, usage.ru_utime, usage.ru_stime, usage.ru_maxrss * 1024


def measure(build, program, argv_of, inputs, runs):
    rows = []
    for family, copies, path in inputs:
        size = os.path.getsize(path)
        out = os.path.join(build, "%s-%s-%d.out" % (program, family, copies))
        samples = [run_once(argv_of(path), out) for _ in range(runs)]
        # The run of median processor time gives user and system, so that they add up.
        _, user, system, _ = sorted(samples, key=lambda s: s[1] + s[2])[len(samples) // 2]
        rows.append({"program": program, "family": family, "copies": copies, "size": size,
                     "wall": statistics.median(s[0] for s in samples), "user": user, "system": system,
                     "cpu": max(user + system, 1e-6), "peak": max(s[3] for s in samples)})
    for row in rows:
        base = next((r for r in rows if r["family"] == row["family"] and r["copies"] == RATIO_COPIES), None)
        if base and row["copies"] > RATIO_COPIES:
            row["ratio"] = (row["cpu"] / row["size"]) / (base["cpu"] / base["size"])
    return rows


def print_columns(lines):
    """The rows in columns: the first left-aligned, the others right-aligned."""
    widths = [max(len(line[i]) for line in lines) for i in range(len(lines[0]))]
    for line in lines:
        print("  ".join(cell.rjust(w) if i else cell.ljust(w) for i, (cell, w) in enumerate(zip(line, widths))))


def long_text_report(build):
    """The report with the long name and description, made once in BUILD_DIR."""
    path = os.path.join(build, "long-text.cr")
    made = os.path.getmtime(path) if os.path.exists(path) else 0
    if made < max(os.path.getmtime(LONG_SOURCE), os.path.getmtime(LONG_TEXT)):
        subprocess.run([sys.executable, LONG_TEXT, LONG_SOURCE, str(LONG_TEXT_BYTES), path], check=True)
    return path


def measure_long(build, runs):
    """One row per option on the long-text report, and one for the script
    that writes a text of 8 MB as a message and as an order cut at -wc 80."""
    path = long_text_report(build)
    pravlin = os.path.join(build, "pravlin")
    runs_of = [(option, [option, path], path) for option in LONG_OPTIONS]
    runs_of.append(("-i langtext.mc", ["-wc", "80", "-i", LONG_SCRIPT, LONG_SCRIPT_REPORT], LONG_SCRIPT_REPORT))
    rows = []
    for n, (label, arguments, source) in enumerate(runs_of):
        out = os.path.join(build, "long-text-%d.out" % n)
        samples = [run_once([pravlin, "-q", "--cfgpath", CONFIG] + arguments, out) for _ in range(runs)]
        wall, user, system, peak = sorted(samples, key=lambda s: s[1] + s[2])[len(samples) // 2]
        rows.append((label, os.path.getsize(source), wall, user + system, peak, os.path.getsize(out)))
    return rows


def print_long_table(rows, runs):
    print()
    print("long texts: a text of %d MB as a foreign unit's name and an own unit's description, and a "
          "script's text of 8 MB; median of %d run(s); target: < %g s processor time"
          % (LONG_TEXT_BYTES >> 20, runs, TARGET_LONG_SECONDS))
    head = ("run", "input MB", "output MB", "wall s", "cpu s", "peak MB", "targets")
    lines = [head]
    for option, size, wall, cpu, peak, written in rows:
        lines.append((option, "%.1f" % (size / MB), "%.1f" % (written / MB), "%.3f" % wall, "%.3f" % cpu,
                      "%.1f" % (peak / MB), "yes" if cpu < TARGET_LONG_SECONDS else "no"))
    print_columns(lines)


# The two script loops: a dictionary read by position, a text grown at its
# end. Each runs at both step counts; its time per step may grow at most by
# the ratio of TARGET_LINEARITY from the small count to the large one.
STEP_SCRIPTS = {
    "$d($i)": ("#proc OnInit\n{{\n  #dict $d\n  $i=0\n  #while $i<{n} {{\n    $d['k'+$i]=$i\n    $i=$i+1\n  }}\n"
               "  $i=0\n  $n=0\n  #while $i<$d.size {{\n    $k=$d($i)\n    $n=$n+1\n    $i=$i+1\n  }}\n"
               "  #message 'Schluessel: '+$n\n}}\n", (10000, 40000)),
    "$s=$s+'abcdefghij'": ("#proc OnInit\n{{\n  $s=''\n  $i=0\n  #while $i<{n} {{\n    $s=$s+'abcdefghij'\n"
                           "    $i=$i+1\n  }}\n  #message 'Laenge: '+length($s)\n}}\n", (20000, 80000)),
    "change($s,'x',...)": ("#proc OnInit\n{{\n  $s='x'\n  #while length($s)<{n} {{ $s=$s+$s }}\n"
                           "  $t=change($s,'x','')\n  $t=change($s,'x','yy')\n  #message 'Laenge: '+length($t)\n}}\n",
                           (262144, 1048576)),
    "$v$($i)=$s+$i": ("#proc OnInit\n{{\n  $s='0123456789012345678901234567890123456789'\n  $i=0\n"
                      "  #while $i<{n} {{ $v$($i)=$s+$i : $i=$i+1 }}\n  #message 'Variablen: '+$i\n}}\n",
                      (100000, 400000)),
}


def measure_steps(build, runs):
    """Per loop and step count: processor time, and the time per step of the
    large count against the small one's."""
    pravlin = os.path.join(build, "pravlin")
    rows = []
    for label, (text, counts) in STEP_SCRIPTS.items():
        per_step = []
        for steps in counts:
            script = os.path.join(build, "steps-%d.mc" % len(rows))
            with open(script, "w") as out:
                out.write(text.format(n=steps))
            out = os.path.join(build, "steps-%d.out" % len(rows))
            argv = [pravlin, "-q", "--cfgpath", CONFIG, "-i", script, LONG_SOURCE]
            samples = [run_once(argv, out) for _ in range(runs)]
            wall, user, system, peak = sorted(samples, key=lambda s: s[1] + s[2])[len(samples) // 2]
            per_step.append((user + system) / steps)
            ratio = per_step[-1] / per_step[0]
            rows.append((label, steps, wall, user + system, peak, ratio if len(per_step) > 1 else None))
    return rows


def print_steps_table(rows, runs):
    print()
    print("script loops on 334-42.cr, median of %d run(s); target: time per step of the large count "
          "<= %g x the small count's" % (runs, TARGET_LINEARITY))
    lines = [("loop", "steps", "wall s", "cpu s", "peak MB", "time/step ratio", "targets")]
    for label, steps, wall, cpu, peak, ratio in rows:
        lines.append((label, str(steps), "%.3f" % wall, "%.3f" % cpu, "%.1f" % (peak / MB),
                      "-" if ratio is None else "%.2f" % ratio,
                      "-" if ratio is None else ("yes" if ratio <= TARGET_LINEARITY else "no")))
    print_columns(lines)


def crafted_report(build, kind, count, how):
    """The report of the kind, made once in BUILD_DIR."""
    path = os.path.join(build, "%s-%d-%s.cr" % (kind, count, how))
    if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(CRAFTED):
        subprocess.run([sys.executable, CRAFTED, kind, str(count), how, path], check=True)
    return path


def measure_crafted(build, runs):
    """Per kind: input size and processor time of the crafted report and of
    the random one. Their messages (thousands of unknown tags) are not shown."""
    programs = {"read+merge": os.path.join(build, "pravlin-bench"), "template": os.path.join(build, "pravlin")}
    rows = []
    for kind, count, program in CRAFTED_KINDS:
        cpu = {}
        for how in ("crafted", "random"):
            path = crafted_report(build, kind, count, how)
            out = os.path.join(build, "%s-%s.out" % (kind, how))
            argv = [programs[program], "-q", "--cfgpath", CONFIG, path]
            samples = [run_once(argv, out, subprocess.DEVNULL) for _ in range(runs)]
            _, user, system, _ = sorted(samples, key=lambda s: s[1] + s[2])[len(samples) // 2]
            cpu[how] = (os.path.getsize(path), user + system)
        rows.append((kind, count, program, cpu["crafted"], cpu["random"]))
    return rows


def print_crafted_table(rows, runs):
    print()
    print("keys a report chooses, crafted to share one value of a public hash against random ones; "
          "median of %d run(s); target: crafted cpu <= %g x random cpu" % (runs, TARGET_CRAFTED))
    lines = [("keys", "count", "program", "input MB", "crafted cpu s", "random cpu s", "crafted/random", "targets")]
    for kind, count, program, crafted, randomly in rows:
        ratio = crafted[1] / max(randomly[1], 1e-6)
        lines.append((kind, str(count), program, "%.2f" % (crafted[0] / MB), "%.3f" % crafted[1],
                      "%.3f" % randomly[1], "%.2f" % ratio, "yes" if ratio <= TARGET_CRAFTED else "no"))
    print_columns(lines)


def shape_input(build, kind, count):
    """The report, or the folder of reports, of the shape, made once in BUILD_DIR."""
    path = os.path.join(build, "%s-%d%s" % (kind, count, ".cr" if kind == "schemen" else ""))
    if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(SHAPES):
        subprocess.run([sys.executable, SHAPES, kind, str(count), path], check=True)
    if kind == "schemen":
        return [path], os.path.getsize(path)
    files = sorted(os.path.join(path, name) for name in os.listdir(path))
    return files, sum(os.path.getsize(f) for f in files)


def padding(files, length):
    """Words "-q" (the switch is on already) that bring the command line of
    FILES to about LENGTH."""
    return ["-q"] * max(0, (length - sum(len(f) + 1 for f in files)) // len(" -q"))


def measure_shapes(build, runs):
    """Per shape and size: processor time, and the time per piece of the
    large size against the small one's. Every template's head line echoes the
    whole command line, so the smaller run's is made as long as the largest
    one's by words that change nothing: then each template writes as much
    in both sizes, and the ratio judges all that the run does besides."""
    programs = {"read+merge": os.path.join(build, "pravlin-bench"), "template": os.path.join(build, "pravlin")}
    rows = []
    for kind, counts, program in SHAPE_SIZES:
        inputs = [shape_input(build, kind, count) for count in counts]
        length = sum(len(f) + 1 for f in inputs[-1][0])
        per_piece = []
        for count, (files, size) in zip(counts, inputs):
            out = os.path.join(build, "%s-%d.out" % (kind, count))
            argv = [programs[program], "-q", "--cfgpath", CONFIG] + padding(files, length) + files
            samples = [run_once(argv, out, subprocess.DEVNULL) for _ in range(runs)]
            wall, user, system, peak = sorted(samples, key=lambda s: s[1] + s[2])[len(samples) // 2]
            per_piece.append((user + system) / count)
            rows.append((kind, count, program, size, os.path.getsize(out), wall, user + system, peak,
                         per_piece[-1] / per_piece[0] if len(per_piece) > 1 else None))
    return rows


def print_shapes_table(rows, runs):
    print()
    print("shapes: regions that replace their ghosts (schemen, pairs), one run on many one-unit reports "
          "(many, reports; the smaller run's command line, which every template echoes, made as long as the "
          "larger one's by repeated -q); median of %d run(s); target: time per piece of the large size "
          "<= %g x the small one's" % (runs, TARGET_LINEARITY))
    lines = [("shape", "count", "program", "input MB", "output MB", "wall s", "cpu s", "peak MB", "time/piece ratio",
              "targets")]
    for kind, count, program, size, written, wall, cpu, peak, ratio in rows:
        lines.append((kind, str(count), program, "%.2f" % (size / MB), "%.1f" % (written / MB), "%.3f" % wall,
                      "%.3f" % cpu,
                      "%.1f" % (peak / MB), "-" if ratio is None else "%.2f" % ratio,
                      "-" if ratio is None else ("yes" if ratio <= TARGET_LINEARITY else "no")))
    print_columns(lines)


def measure_memory(build):
    """Peak resident memory of each program on the large grown report of
    each family, one run each: the peak does not scatter as times do."""
    rows = []
    for family in FAMILIES:
        path = grown(build, MEMORY_COPIES, family)
        size = os.path.getsize(path)
        for program, argv in memory_programs(build, path):
            _, _, _, peak = run_once(argv, os.path.join(build, "memory.out"))
            rows.append((program, family, size, peak))
    return rows


def memory_programs(build, path):
    common = ["-q", "--cfgpath", CONFIG]
    pravlin = os.path.join(build, "pravlin")
    return (("read+merge", [os.path.join(build, "pravlin-bench")] + common + [path]),
            ("template", [pravlin] + common + [path]),
            ("-cr", [pravlin] + common + ["-cr", path]),
            ("-map", [pravlin] + common + ["-map", os.path.join(build, "memory-map.cr"), path]))


def print_memory_table(rows):
    print()
    print("peak memory on %d copies; target: peak per input byte <= %s" % (
        MEMORY_COPIES, ", ".join("%g (%s)" % (v, k) for k, v in TARGET_PEAK_PER_BYTE.items())))
    lines = [("program", "family", "input MB", "peak MB", "peak/input", "targets")]
    for program, family, size, peak in rows:
        lines.append((program, family, "%.1f" % (size / MB), "%.1f" % (peak / MB), "%.2f" % (peak / size),
                      "yes" if peak / size <= TARGET_PEAK_PER_BYTE[program] else "no"))
    print_columns(lines)


def verdict(row):
    if row["copies"] < RATIO_COPIES:
        return "-"  # the program's start weighs too much on a small input
    ok = row["size"] / MB / row["cpu"] >= TARGET_RATE[row["program"]]
    ok = ok and row["peak"] / row["size"] <= TARGET_MEMORY
    ok = ok and row.get("ratio", 1.0) <= TARGET_LINEARITY
    return "yes" if ok else "no"


def print_table(rows, runs):
    print("pravlin benchmark, median of %d run(s); MB/s and the time ratio count processor time "
          "(user + system); targets: read+merge >= %g MB/s, template >= %g MB/s, "
          "peak <= %gx input, large/small time per MB <= %g"
          % (runs, TARGET_RATE["read+merge"], TARGET_RATE["template"], TARGET_MEMORY, TARGET_LINEARITY))
    head = ("program", "family", "copies", "input MB", "wall s", "user s", "system s", "MB/s", "peak MB", "peak/input",
            "time/MB ratio", "targets")
    lines = [head]
    for r in rows:
        lines.append((r["program"], r["family"], str(r["copies"]), "%.1f" % (r["size"] / MB), "%.3f" % r["wall"],
                      "%.3f" % r["user"], "%.3f" % r["system"], "%.1f" % (r["size"] / MB / r["cpu"]),
                      "%.1f" % (r["peak"] / MB),
                      "%.2f" % (r["peak"] / r["size"]), "%.2f" % r["ratio"] if "ratio" in r else "-",
                      verdict(r)))
    print_columns(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--smoke", action="store_true")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    runs = 1 if args.smoke else args.runs
    sizes = [("demo", RATIO_COPIES)] if args.smoke else [(f, c) for f in FAMILIES for c in COPIES]
    inputs = [(family, copies, grown(build, copies, family)) for family, copies in sizes]
    bench = os.path.join(build, "pravlin-bench")
    pravlin = os.path.join(build, "pravlin")
    rows = measure(build, "read+merge", lambda p: [bench, "-q", "--cfgpath", CONFIG, p], inputs, runs)
    rows += measure(build, "template", lambda p: [pravlin, "-q", "--cfgpath", CONFIG, p], inputs, runs)
    rows += measure(build, "-cr", lambda p: [pravlin, "-q", "--cfgpath", CONFIG, "-cr", p], inputs, runs)
    map_file = os.path.join(build, "bench-map.cr")
    rows += measure(build, "-map", lambda p: [pravlin, "-q", "--cfgpath", CONFIG, "-map", map_file, p], inputs, runs)
    print_table(rows, runs)
    print_long_table(measure_long(build, runs), runs)
    print_steps_table(measure_steps(build, runs), runs)
    print_crafted_table(measure_crafted(build, runs), runs)
    if args.smoke:
        return  # the shapes and the memory table only grow what the runs above show
    print_shapes_table(measure_shapes(build, runs), runs)
    print_memory_table(measure_memory(build))


if __name__ == "__main__":
    main()
