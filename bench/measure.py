#!/usr/bin/env python3
"""Runs the benchmarks against built binaries and prints the median of several runs of each figure.

Usage: measure.py BIN_DIR [--runs N] [--lines N] [--work DIR]
BIN_DIR holds kestrovan-cli, core_microbench and (when the window is built) window_bench, next to
SystemData/. bench/run.sh builds them and calls this script.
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
GENERATE_TIME_RATIO = 3.0     # kestrovan-cli generate against cp of the same file
GENERATE_MEMORY_RATIO = 3.0   # peak memory against the template's size
STARTUP_MS = 300.0            # window start-up to "Initialization successful."
TYPING_LINES = 182000         # lines of the typing template: about 100000 positions
TYPING_KEYS = 40              # keystrokes timed
TYPING_MS = 50.0              # a keystroke with the preview redrawn: smooth typing


def run_measured(command, env=None, capture=False):
    """Runs a command; returns (wall seconds, peak resident KB, stdout text or None).

    The peak comes from /usr/bin/time, which starts the command from its own small process."""
    with tempfile.NamedTemporaryFile(mode="r", suffix=".time") as report:
        start = time.perf_counter()
        result = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, env=env,
                                stdout=subprocess.PIPE if capture else subprocess.DEVNULL, stderr=subprocess.PIPE)
        wall = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit("failed (%d): %s\n%s" % (result.returncode, " ".join(command), result.stderr.decode()))
        peak = int(report.read().split()[-1])
    return wall, peak, result.stdout.decode() if capture else None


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
    load = "load %.2f" % os.getloadavg()[0] if hasattr(os, "getloadavg") else ""
    return "%s, %d cores (nproc), %s, %s %s, %s" % (model, os.cpu_count() or 0, memory, platform.system(),
                                                    platform.release(), load)


def verdict(ok):
    return "met" if ok else "MISSED"


def bench_generate(bin_dir, work, runs, lines):
    template = os.path.join(work, "bench007.sqf")
    subprocess.run([sys.executable, os.path.join(HERE, "make_template.py"), str(lines), template], check=True)
    size_kb = os.path.getsize(template) / 1024
    cli = os.path.join(bin_dir, "kestrovan-cli")
    out_dir = os.path.join(work, "out")
    copy = os.path.join(work, "copy.sqf")

    def generate():
        shutil.rmtree(out_dir, ignore_errors=True)
        os.mkdir(out_dir)
        return run_measured([cli, "generate", template, "--west-to-east", "5000", "--north-to-south", "2000",
                             "--output-dir", out_dir])

    def cp():
        if os.path.exists(copy):
            os.remove(copy)
        return run_measured(["cp", template, copy])

    generate(), cp()  # warm the page cache for both
    gen_runs, cp_runs = [], []
    for _ in range(runs):
        gen_runs.append(generate())
        cp_runs.append(cp())
    gen_wall = statistics.median(r[0] for r in gen_runs)
    gen_peak = statistics.median(r[1] for r in gen_runs)
    cp_wall = statistics.median(r[0] for r in cp_runs)
    cp_peak = statistics.median(r[1] for r in cp_runs)
    time_ratio = gen_wall / cp_wall
    memory_ratio = gen_peak / size_kb
    print("generate, %d lines, template %.1f MB (median of %d runs):" % (lines, size_kb / 1024, runs))
    print("  kestrovan-cli generate  %8.3f s  peak %8.1f MB" % (gen_wall, gen_peak / 1024))
    print("  cp of the same file     %8.3f s  peak %8.1f MB" % (cp_wall, cp_peak / 1024))
    print("  time ratio to cp        %8.1fx   (target < %.0fx: %s)" % (time_ratio, GENERATE_TIME_RATIO,
                                                                     verdict(time_ratio < GENERATE_TIME_RATIO)))
    print("  peak memory / template  %8.2fx   (target < %.0fx: %s)" % (memory_ratio, GENERATE_MEMORY_RATIO,
                                                                     verdict(memory_ratio < GENERATE_MEMORY_RATIO)))


def bench_micro(bin_dir, runs):
    micro = os.path.join(bin_dir, "core_microbench")
    _, _, out = run_measured([micro, "--benchmark_repetitions=%d" % runs, "--benchmark_report_aggregates_only=true",
                              "--benchmark_format=json"], capture=True)
    print("microbenchmarks (median of %d repetitions):" % runs)
    for entry in json.loads(out)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            print("  %-36s %8.1f ns" % (entry["run_name"], entry["real_time"]))


def window_env(work):
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "offscreen"
    runtime = os.path.join(work, "xdg-runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def bench_window(bin_dir, work, runs):
    window = os.path.join(bin_dir, "window_bench")
    if not os.path.exists(window):
        print("window: not built (configure with KESTROVAN_BUILD_UI=ON)")
        return
    env = window_env(work)
    run_measured([window, "startup"], env=env)  # load the libraries into the page cache once
    in_process, whole = [], []
    for _ in range(runs):
        wall, _, out = run_measured([window, "startup"], env=env, capture=True)
        in_process.append(float(out.split()[1]))
        whole.append(wall * 1000)
    startup = statistics.median(whole)
    print("window start-up to \"Initialization successful.\", offscreen (median of %d runs):" % runs)
    print("  from main()             %8.1f ms" % statistics.median(in_process))
    print("  whole process (exec to exit) %5.1f ms   (target < %.0f ms: %s)" % (startup, STARTUP_MS,
                                                                           verdict(startup < STARTUP_MS)))

    _, _, out = run_measured([window, "makepoints", str(runs)], env=env, capture=True)
    presses = [float(line.split()[1]) for line in out.splitlines() if line.startswith("makepoints_ms")]
    print("Make Points, 100000 points through the dialog, offscreen (%d presses in one window):" % runs)
    print("  first press             %8.1f ms" % presses[0])
    print("  median press            %8.1f ms" % statistics.median(presses))

    # About 100000 positions: make_template.py gives a position on a little over half of its lines.
    template = os.path.join(work, "typing.sqf")
    subprocess.run([sys.executable, os.path.join(HERE, "make_template.py"), str(TYPING_LINES), template], check=True)
    _, _, out = run_measured([window, "typing", template, str(TYPING_KEYS)], env=env, capture=True)
    positions = [line.split()[1] for line in out.splitlines() if line.startswith("positions")]
    keys = [float(line.split()[1]) for line in out.splitlines() if line.startswith("typing_ms")]
    print("typing in West-to-East X with %s positions in the preview, turned, offscreen (%d keystrokes):" %
          (positions[0] if positions else "?", len(keys)))
    print("  median keystroke        %8.1f ms   (target < %.0f ms: %s)" % (
        statistics.median(keys), TYPING_MS, verdict(statistics.median(keys) < TYPING_MS)))
    print("  slowest keystroke       %8.1f ms" % max(keys))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bin_dir")
    parser.add_argument("--runs", type=int, default=7, help="runs per figure (default 7)")
    parser.add_argument("--lines", type=int, default=1000000, help="template lines for generate (default 1000000)")
    parser.add_argument("--work", help="scratch directory (default: a new temporary one)")
    args = parser.parse_args()

    print("machine: " + machine())
    work = args.work or tempfile.mkdtemp(prefix="kestrovan-bench-")
    os.makedirs(work, exist_ok=True)
    try:
        bench_generate(args.bin_dir, work, args.runs, args.lines)
        bench_micro(args.bin_dir, args.runs)
        bench_window(args.bin_dir, work, args.runs)
    finally:
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
