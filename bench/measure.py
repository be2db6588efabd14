#!/usr/bin/env python3
"""Runs the benchmarks against built binaries and prints every figure as a ratio against its target.

Usage: measure.py BIN_DIR [--runs N] [--lines N] [--large-lines N] [--work DIR] [--against OTHER_BIN_DIR]
                  [--only config]
BIN_DIR holds kestrovan-cli, core_microbench, reading_floor and (when the window is built) window_bench, next to
SystemData/. bench/run.sh builds them and calls this script.

Times are CPU times (user + system) of the measured process, taken from the kernel's account of the child.
Each of our runs is paired with a run of the reference in the same round, the order alternating from round to
round, and a figure is the median of the per-round ratios: the other work on a shared machine weighs on both
halves of a pair alike. The references stream the file through user space a megabyte at a time, as we do:
dd bs=1M copying it for generate, and reading it to /dev/null for center.
"""
import argparse
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# The targets the figures are held to.
GENERATE_CPU_RATIO = 4.0        # kestrovan-cli generate against dd bs=1M copying the same file, 1M and 5M lines
CENTER_CPU_RATIO = 3.0          # kestrovan-cli center against dd bs=1M reading the same file, 1M and 5M lines
MEMORY_MB = 8.0                 # peak memory of generate and center, whatever the template's size
LINEARITY_SPREAD = 1.25         # largest against smallest cost per line, 10k to 5M lines
WINDOW_RATIO = 2.0              # the window's Choose Template plus Generate against the CLI's generate
MAKE_POINTS_MS = 50.0           # the longest a Make Points press of 100000 points may stall the window
STARTUP_MS = 300.0              # window start-up to "Initialization successful."
TABLE_RECORDS = 10000           # records of the map edit's table, one to a line
TABLE_PER_LINE_RATIO = 1.0      # its cost per line against the bench template's, of as many lines
AGAINST_RATIO = 1.10            # generate and center against another build (--against), at most 10% slower
HOSTILE_LINE_BYTES = 1 << 20    # the hostile line: this many bytes of "setPos [" without a close
BRACKET_LINE_BYTES = 200 << 20  # one line of this many bytes of "[", read or refused
BRACKET_LINE_SECONDS = 10.0     # the longest that line may take
BRACKET_LINE_BYTES_PER_BYTE = 5.0  # peak memory per byte of that line, the line itself included
TYPING_LINES = 182000           # lines of the typing template: about 100000 positions
TYPING_KEYS = 40                # keystrokes timed
TYPING_MS = 50.0                # a keystroke with the preview redrawn: smooth typing
CONFIG_KEYS = 1000000           # distinct keys in the program configuration file of the configuration figure
CONFIG_SECONDS = 5.0            # the longest loading those keys may take
MAP_SIDE = 8192                 # pixels across the map picture read under the preview
MAP_STALL_MS = 50.0             # the longest the window may stop answering while it reads that picture
MAP_DRAG_MOVES = 200            # moves of a drag of the copy over the map, each repainted
MAP_REPAINT_MS = 16.0           # a repaint while dragging: one frame at 60 Hz


def run_measured(command, env=None, capture=False, allowed_codes=(0,)):
    """Runs a command; returns (CPU seconds, wall seconds, peak resident KB, stdout text or None).

    The CPU time comes from wait4, the kernel's account of that one child and what it waited for. The peak comes
    from /usr/bin/time around the command: a child forked from this script starts with the script's own pages,
    which wait4's peak would count."""
    with tempfile.TemporaryFile() as errors, tempfile.NamedTemporaryFile(mode="r") as peak:
        start = time.perf_counter()
        process = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak.name] + command, env=env,
                                   stdout=subprocess.PIPE if capture else subprocess.DEVNULL, stderr=errors)
        stdout = process.stdout.read() if capture else None
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        code = os.waitstatus_to_exitcode(status)
        process.returncode = code  # reaped here, so that Popen does not wait for it again
        if capture:
            process.stdout.close()
        if code not in allowed_codes:
            errors.seek(0)
            sys.exit("failed (%d): %s\n%s" % (code, " ".join(command), errors.read().decode(errors="replace")))
        peak_kb = int(peak.read().split()[-1])
    return usage.ru_utime + usage.ru_stime, wall, peak_kb, stdout.decode() if capture else None


def load():
    return "%.2f" % os.getloadavg()[0] if hasattr(os, "getloadavg") else "?"


def machine():
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = ""
    try:
        with open("/proc/meminfo") as f:
            memory = "%.1f GiB RAM" % (int(f.readline().split()[1]) / 1048576)
    except (OSError, ValueError, IndexError):
        pass
    return "%s, %d cores (nproc), %s, %s %s, load %s" % (model, os.cpu_count() or 0, memory, platform.system(),
                                                        platform.release(), load())


def verdict(ok):
    return "met" if ok else "MISSED"


def print_ratio(name, ratio, target, unit="x"):
    print("  %-44s %7.2f%s   (target at most %.2f%s: %s)" % (name, ratio, unit, target, unit,
                                                              verdict(ratio <= target)))


def make_template(work, lines, table=False):
    template = os.path.join(work, "%s%d_007.sqf" % ("table" if table else "bench", lines))
    if not os.path.exists(template):
        subprocess.run([sys.executable, os.path.join(HERE, "make_template.py"), str(lines), template] +
                       (["--table"] if table else []), check=True)
    return template


def paired(ours, reference, runs):
    """Runs ours and the reference in alternating order; returns the lists of their results and of the ratios."""
    ours(), reference()  # warm the page cache for both
    mine, theirs, ratios = [], [], []
    for i in range(runs):
        if i % 2 == 0:
            a = ours()
            b = reference()
        else:
            b = reference()
            a = ours()
        mine.append(a)
        theirs.append(b)
        ratios.append(a[0] / max(b[0], 1e-4))
    return mine, theirs, ratios


class Cli:
    def __init__(self, bin_dir, work):
        self.cli = os.path.join(bin_dir, "kestrovan-cli")
        self.out_dir = os.path.join(work, "out")
        self.copy = os.path.join(work, "copy.sqf")

    def generate(self, template):
        shutil.rmtree(self.out_dir, ignore_errors=True)
        os.mkdir(self.out_dir)
        return run_measured([self.cli, "generate", template, "--west-to-east", "5000", "--north-to-south", "2000",
                             "--output-dir", self.out_dir])

    def center(self, template):
        return run_measured([self.cli, "center", template])

    def dd_copy(self, template):
        """A streaming copy through user space, a megabyte at a time: what generate does with no parsing."""
        if os.path.exists(self.copy):
            os.remove(self.copy)
        return run_measured(["dd", "if=" + template, "of=" + self.copy, "bs=1M", "status=none"])

    def dd_read(self, template):
        """A streaming read through user space, a megabyte at a time: what center does with no parsing."""
        return run_measured(["dd", "if=" + template, "of=/dev/null", "bs=1M", "status=none"])


def bench_generate(cli, template, lines, runs):
    size_kb = os.path.getsize(template) / 1024
    mine, theirs, ratios = paired(lambda: cli.generate(template), lambda: cli.dd_copy(template), runs)
    print("generate, %d lines, template %.1f MB (%d paired runs, load %s):" % (lines, size_kb / 1024, runs, load()))
    print("  kestrovan-cli generate  CPU %7.3f s  wall %7.3f s  peak %7.1f MB" % (
        statistics.median(r[0] for r in mine), statistics.median(r[1] for r in mine),
        statistics.median(r[2] for r in mine) / 1024))
    print("  dd bs=1M copying it     CPU %7.3f s  wall %7.3f s  peak %7.1f MB" % (
        statistics.median(r[0] for r in theirs), statistics.median(r[1] for r in theirs),
        statistics.median(r[2] for r in theirs) / 1024))
    print_ratio("CPU against dd (median of the pairs)", statistics.median(ratios), GENERATE_CPU_RATIO)
    print_ratio("peak memory, MB", statistics.median(r[2] for r in mine) / 1024, MEMORY_MB, " MB")


def bench_center(cli, template, lines, runs):
    mine, theirs, ratios = paired(lambda: cli.center(template), lambda: cli.dd_read(template), runs)
    print("center, %d lines (%d paired runs, load %s):" % (lines, runs, load()))
    print("  kestrovan-cli center    CPU %7.3f s  peak %7.1f MB" % (statistics.median(r[0] for r in mine),
                                                               statistics.median(r[2] for r in mine) / 1024))
    print("  dd bs=1M reading it     CPU %7.3f s" % statistics.median(r[0] for r in theirs))
    print_ratio("CPU against dd (median of the pairs)", statistics.median(ratios), CENTER_CPU_RATIO)
    print_ratio("peak memory, MB", statistics.median(r[2] for r in mine) / 1024, MEMORY_MB, " MB")


def bench_floor(bin_dir, cli, template, lines, runs):
    """The least any reading of every line pays, against dd bs=1M reading the file, with no target: the line
    stream handing out each line, and the same reading the X and Y of each line's first array that starts with a
    number. They show how much of the ratios above is left for the scanner."""
    floor = os.path.join(bin_dir, "reading_floor")
    if not os.path.exists(floor):
        return
    print("the floor of a reading, %d lines (%d paired runs, no target):" % (lines, runs))
    for mode, what in (("lines", "line stream alone"), ("numbers", "line stream, X and Y of each line,")):
        mine, _, ratios = paired(lambda: run_measured([floor, template, mode]), lambda: cli.dd_read(template), runs)
        print("  %-44s %7.2fx   (CPU %.3f s)" % (what + " against dd", statistics.median(ratios),
                                                  statistics.median(r[0] for r in mine)))


def bench_against(cli, other, template, lines, runs):
    """generate and center against the same commands of another build, paired in one run."""
    for name in ("generate", "center"):
        mine, theirs, ratios = paired(lambda: getattr(cli, name)(template), lambda: getattr(other, name)(template),
                                      runs)
        print("%s %d lines: %.3f s CPU against %.3f s for the other build" % (
            name, lines, statistics.median(r[0] for r in mine), statistics.median(r[0] for r in theirs)))
        print_ratio("%s against the other build" % name, statistics.median(ratios), AGAINST_RATIO)


def bench_table(cli, work, runs):
    """A map edit's table of records placed by a loop, against the bench template of as many lines: each line of
    the table holds a record, and reading it must cost no more than a line of commands."""
    table = make_template(work, TABLE_RECORDS, table=True)
    commands = make_template(work, TABLE_RECORDS + 8)
    for name, run in (("generate", cli.generate), ("center", cli.center)):
        mine, theirs, ratios = paired(lambda: run(table), lambda: run(commands), runs)
        print("%s, a table of %d records: %.3f s CPU against %.3f s for the bench template of as many lines" % (
            name, TABLE_RECORDS, statistics.median(r[0] for r in mine), statistics.median(r[0] for r in theirs)))
        print_ratio("%s cost per line against the bench template" % name, statistics.median(ratios),
                    TABLE_PER_LINE_RATIO)


def bench_hostile(cli, work, runs, other=None):
    """center on one line of a megabyte of "setPos [" that never closes: every command's array is open to the end
    of the line, which a scanner that walks each array from its command would walk again for every command."""
    template = os.path.join(work, "hostile_001.sqf")
    if not os.path.exists(template):
        piece = b"setPos ["
        with open(template, "wb") as out:
            out.write(piece * (HOSTILE_LINE_BYTES // len(piece)) + b"\r\n")
    results = [cli.center(template) for _ in range(runs)]
    print("center, a 1 MB line of unclosed arrays: %.3f s CPU" % statistics.median(r[0] for r in results))
    if other is not None:
        theirs = [other.center(template) for _ in range(max(1, min(runs, 1)))]
        print("  the other build: %.3f s CPU" % statistics.median(r[0] for r in theirs))


def bench_bracket_line(cli, work):
    """center on one line of 200 MB of "[": a token for every byte, which is refused before the tokens take many
    times the line's size; time and peak memory per byte of the line."""
    template = os.path.join(work, "brackets_001.sqf")
    if not os.path.exists(template):
        with open(template, "wb") as out:
            out.write(b"[" * BRACKET_LINE_BYTES + b"\n")
    _, wall, peak_kb, _ = run_measured([cli.cli, "center", template], allowed_codes=(0, 1))
    print_ratio("center, a 200 MB line of \"[\", wall seconds", wall, BRACKET_LINE_SECONDS, " s")
    print_ratio("  its peak memory per byte of the line", peak_kb * 1024 / BRACKET_LINE_BYTES,
                BRACKET_LINE_BYTES_PER_BYTE, " bytes")


def bench_blank_lines(cli, work):
    """generate's peak memory on a 50 MB template of blank lines: dropped lines are never kept."""
    template = os.path.join(work, "blank_001.sqf")
    if not os.path.exists(template):
        with open(template, "wb") as out:
            out.write(b"\n" * (50 * 1024 * 1024))
    _, _, peak_kb, _ = cli.generate(template)
    print_ratio("peak memory, MB, 50 MB of blank lines", peak_kb / 1024, MEMORY_MB, " MB")


def bench_copies_at_points(cli, work):
    """generate --at-points writes a 1,000-line template at 1,000 points, a million lines, streamed: its peak memory
    stays that of one copy, however many copies the file holds."""
    template = os.path.join(work, "row_001.sqf")
    make_template_file = os.path.join(HERE, "make_template.py")
    if not os.path.exists(template):
        subprocess.run([sys.executable, make_template_file, "1000", template], check=True, stdout=subprocess.DEVNULL)
    points = os.path.join(work, "row_points.txt")
    with open(points, "w", newline="") as out:
        for i in range(1000):
            out.write("%.4f , %.4f\r\n" % (2000.0 + 10.0 * i, 3000.0))
    shutil.rmtree(cli.out_dir, ignore_errors=True)
    os.mkdir(cli.out_dir)
    cpu, _, peak_kb, _ = run_measured([cli.cli, "generate", template, "--at-points", points, "--output-dir",
                                       cli.out_dir])
    written = sum(os.path.getsize(os.path.join(cli.out_dir, name)) for name in os.listdir(cli.out_dir))
    print("generate --at-points, 1000 lines at 1000 points: %.3f s CPU, %d MB written, peak memory %.1f MB" % (
        cpu, written // (1024 * 1024), peak_kb / 1024.0))


def bench_config(bin_dir, work, runs, keys=CONFIG_KEYS):
    """A program configuration file of a million distinct keys, loaded by kestrovan-cli --version in a portable
    program folder of its own. Each key is looked up when it is laid over the defaults, so a lookup that walks the
    keys makes the load quadratic (10k keys 0.08 s, 160k keys 38 s before the index); a tenth of the keys shows the
    cost per key stays flat."""
    program = os.path.join(work, "config-program")
    system = os.path.join(program, "SystemData")
    os.makedirs(system, exist_ok=True)
    shutil.copy(os.path.join(bin_dir, "kestrovan-cli"), program)
    shutil.copy(os.path.join(bin_dir, "SystemData", "Kestrovan.defaults"), system)
    cli = os.path.join(program, "kestrovan-cli")
    config = os.path.join(system, "Kestrovan.cfg")
    cost = {}
    for count in (keys // 10, keys):
        with open(config, "w", newline="") as out:
            out.write("".join("[SETTING_%07d] = value %d\r\n" % (i, i) for i in range(count)))
        run_measured([cli, "--version"])  # the file into the page cache
        results = [run_measured([cli, "--version"]) for _ in range(runs)]
        cost[count] = (statistics.median(r[0] for r in results), statistics.median(r[2] for r in results) / 1024)
    small, large = keys // 10, keys
    print("the program configuration, %d distinct keys (%.1f MB; kestrovan-cli --version, median of %d runs):" % (
        large, os.path.getsize(config) / 1048576, runs))
    print("  %9d keys  CPU %7.3f s  peak %7.1f MB" % (small, cost[small][0], cost[small][1]))
    print("  %9d keys  CPU %7.3f s  peak %7.1f MB" % (large, cost[large][0], cost[large][1]))
    print_ratio("load of %d keys, s" % large, cost[large][0], CONFIG_SECONDS, " s")
    print("  %-44s %7.2fx   (no target; 1.00 is linear)" % (
        "cost per key, %d against %d" % (large, small), cost[large][0] / max(cost[small][0] * 10, 1e-4)))


def bench_linearity(cli, work, sizes, runs):
    """The cost of one more line, from the smallest template up: start-up costs fall out."""
    cost = {}
    for lines in sizes:
        template = make_template(work, lines)
        cli.generate(template)
        cost[lines] = statistics.median(cli.generate(template)[0] for _ in range(runs))
    smallest = sizes[0]
    print("linearity of generate (CPU, median of %d runs each, load %s):" % (runs, load()))
    per_line = []
    for lines in sizes:
        print("  %9d lines  %8.3f s" % (lines, cost[lines]), end="")
        if lines == smallest:
            print()
            continue
        ns = (cost[lines] - cost[smallest]) / (lines - smallest) * 1e9
        per_line.append(ns)
        print("   %6.1f ns per line beyond %d" % (ns, smallest))
    if per_line:
        print_ratio("largest / smallest cost per line", max(per_line) / min(per_line), LINEARITY_SPREAD)


def bench_micro(bin_dir, runs):
    micro = os.path.join(bin_dir, "core_microbench")
    _, _, _, out = run_measured([micro, "--benchmark_repetitions=%d" % runs,
                                 "--benchmark_report_aggregates_only=true", "--benchmark_format=json"], capture=True)
    print("microbenchmarks (median of %d repetitions):" % runs)
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            print("  %-44s %8.1f ns" % (entry["run_name"], entry["real_time"]))


def window_env(work):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "offscreen"
    runtime = os.path.join(work, "xdg-runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def bench_window(bin_dir, work, runs, cli, template):
    window = os.path.join(bin_dir, "window_bench")
    if not os.path.exists(window):
        print("window: not built (configure with KESTROVAN_BUILD_UI=ON)")
        return
    env = window_env(work)
    run_measured([window, "startup"], env=env)  # load the libraries into the page cache once
    in_process, whole = [], []
    for _ in range(runs):
        _, wall, _, out = run_measured([window, "startup"], env=env, capture=True)
        in_process.append(float(out.split()[1]))
        whole.append(wall * 1000)
    print("window start-up to \"Initialization successful.\", offscreen (median of %d runs):" % runs)
    print("  from main()                                  %7.1f ms" % statistics.median(in_process))
    print_ratio("whole process (exec to exit), ms", statistics.median(whole), STARTUP_MS, " ms")

    # The two presses against the CLI's whole generate run, paired.
    def window_run():
        _, _, _, out = run_measured([window, "template", template], env=env, capture=True)
        values = dict(line.split() for line in out.splitlines())
        return (float(values["template_cpu_ms"]) / 1000.0,)

    _, _, ratios = paired(window_run, lambda: cli.generate(template), runs)
    print("window: Choose Template plus Generate, %s (%d paired runs, load %s):" % (
        os.path.basename(template), runs, load()))
    print_ratio("CPU against kestrovan-cli generate", statistics.median(ratios), WINDOW_RATIO)

    _, _, _, out = run_measured([window, "makepoints", str(runs)], env=env, capture=True)
    presses = [float(line.split()[1]) for line in out.splitlines() if line.startswith("makepoints_ms")]
    print("Make Points, 100000 points through the dialog, offscreen (%d presses in one window):" % runs)
    print_ratio("first press, ms", presses[0], MAKE_POINTS_MS, " ms")
    print_ratio("longest press, ms", max(presses), MAKE_POINTS_MS, " ms")
    print("  %-44s %7.1f ms" % ("median press", statistics.median(presses)))
    # The comparison leaves the preview out on both sides: the list view's presses with the pane hidden.
    listview = [float(line.split()[1]) for line in out.splitlines() if line.startswith("listview_ms")]
    widget = [float(line.split()[1]) for line in out.splitlines() if line.startswith("listwidget_ms")]
    if widget and listview:
        print("  %-44s %7.1f ms   (the preview hidden)" % ("list view, median", statistics.median(listview)))
        print("  %-44s %7.1f ms   (the same lines put into a QListWidget)" % ("QListWidget, median", statistics.median(widget)))
        print_ratio("model view against QListWidget", statistics.median(listview) / statistics.median(widget), 0.5)

    # About 100000 positions: make_template.py gives a position on a little over half of its lines.
    template = os.path.join(work, "typing.sqf")
    subprocess.run([sys.executable, os.path.join(HERE, "make_template.py"), str(TYPING_LINES), template], check=True)
    _, _, _, out = run_measured([window, "typing", template, str(TYPING_KEYS)], env=env, capture=True)
    positions = [line.split()[1] for line in out.splitlines() if line.startswith("positions")]
    keys = [float(line.split()[1]) for line in out.splitlines() if line.startswith("typing_ms")]
    print("typing in West-to-East X with %s positions in the preview, turned, offscreen (%d keystrokes):" %
          (positions[0] if positions else "?", len(keys)))
    print_ratio("median keystroke, ms", statistics.median(keys), TYPING_MS, " ms")
    print("  %-44s %7.1f ms" % ("slowest keystroke", max(keys)))

    # A map picture of 8192 by 8192 pixels under the example checkpoint: read off the window's thread, then the
    # copy dragged over it.
    picture = os.path.join(work, "map8192.png")
    subprocess.run([window, "makemap", picture, str(MAP_SIDE)], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    checkpoint = os.path.join(HERE, "..", "examples", "checkpoint012.sqf")
    stalls, repaints, paints = [], [], []
    for _ in range(runs):
        _, _, _, out = run_measured([window, "map", picture, checkpoint, str(MAP_DRAG_MOVES)], env=env, capture=True)
        for line in out.splitlines():
            name, _, value = line.partition(" ")
            if name == "mapload_stall_ms":
                stalls.append(float(value))
            elif name == "drag_repaint_ms":
                repaints.append(float(value))
            elif name == "drag_paint_ms":
                paints.append(float(value))
    repaints.sort()
    print("a map picture of %d by %d pixels under the preview, offscreen (%d loads; %d drag moves each):" % (
        MAP_SIDE, MAP_SIDE, runs, MAP_DRAG_MOVES))
    print_ratio("longest stall while it is read, ms", max(stalls), MAP_STALL_MS, " ms")
    print_ratio("drag move with its repaint, median, ms", statistics.median(repaints), MAP_REPAINT_MS, " ms")
    print_ratio("drag move with its repaint, 95th percentile, ms", repaints[int(len(repaints) * 0.95)],
                MAP_REPAINT_MS, " ms")
    print("  %-44s %7.1f ms" % ("slowest drag move", repaints[-1]))
    print("  %-44s %7.1f ms" % ("the repaint alone, median", statistics.median(paints)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir")
    parser.add_argument("--runs", type=int, default=7, help="runs per figure (default 7)")
    parser.add_argument("--lines", type=int, default=1000000, help="template lines for generate (default 1000000)")
    parser.add_argument("--large-lines", type=int, default=5000000,
                        help="template lines for the large generate and the linearity (default 5000000; 0 skips)")
    parser.add_argument("--work", help="scratch directory (default: a new temporary one)")
    parser.add_argument("--against", help="the bin folder of another build (such as main's) to pair generate and "
                        "center with")
    parser.add_argument("--only", choices=["config"], help="measure this figure alone")
    args = parser.parse_args()

    print("machine: " + machine())
    work = args.work or tempfile.mkdtemp(prefix="kestrovan-bench-")
    os.makedirs(work, exist_ok=True)
    try:
        if args.only == "config":
            bench_config(args.bin_dir, work, args.runs)
            return
        cli = Cli(args.bin_dir, work)
        template = make_template(work, args.lines)
        bench_generate(cli, template, args.lines, args.runs)
        bench_center(cli, template, args.lines, args.runs)
        bench_floor(args.bin_dir, cli, template, args.lines, args.runs)
        other = Cli(args.against, work) if args.against else None
        if other is not None:
            bench_against(cli, other, template, args.lines, args.runs)
        bench_table(cli, work, args.runs)
        bench_hostile(cli, work, args.runs, other)
        bench_bracket_line(cli, work)
        bench_blank_lines(cli, work)
        bench_copies_at_points(cli, work)
        if args.large_lines > 0:
            large = make_template(work, args.large_lines)
            large_runs = max(3, args.runs // 2)
            bench_generate(cli, large, args.large_lines, large_runs)
            bench_center(cli, large, args.large_lines, large_runs)
            sizes = sorted({10000, 100000, args.lines, args.large_lines})
            bench_linearity(cli, work, sizes, large_runs)
        bench_config(args.bin_dir, work, args.runs)
        bench_micro(args.bin_dir, args.runs)
        bench_window(args.bin_dir, work, args.runs, cli, template)
        print("machine at the end: load " + load())
    finally:
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
