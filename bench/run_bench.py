#!/usr/bin/env python3
"""Runs window_bench and rules_bench under a private Xvfb and prints one table.

Every window figure is set against a bare Qt window of the same size, measured
in the same run, so that a busy machine moves both sides alike.
"""
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-bench/bin")
RUNS = 15
SETTLE = 0.3   # seconds between starts


def start_xvfb():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-dpi", "96", "-nolisten", "tcp"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        display = f.readline().strip()
    return xvfb, ":" + display


def program(what):
    # The baselines are their own program, linking nothing but Qt.
    return os.path.join(BIN, "bare_window" if what in ("bare", "text") else "window_bench")


def bench(env, mode, what, number):
    out = subprocess.run([program(what), mode, what, str(number)], env=env, cwd=BIN,
                         check=True, capture_output=True, text=True)
    return [float(x) for x in out.stdout.split()]


def first_frame_once(env, what):
    # The X server is left to finish with the previous program first: a start
    # that overlaps its teardown is slower, and more so for a short start.
    time.sleep(SETTLE)
    t0 = time.time_ns()
    out = subprocess.run([program(what), "first-frame", what, str(t0)], env=env,
                         cwd=BIN, check=True, capture_output=True, text=True)
    return float(out.stdout.split()[0])


def first_frames(env):
    """Medians for the bare window, the window with a line of text and pilora,
    their runs taken in turns."""
    times = {"bare": [], "text": [], "pilora": []}
    for _ in range(RUNS):
        for what in times:
            times[what].append(first_frame_once(env, what))
    return (statistics.median(times["bare"]), statistics.median(times["text"]),
            statistics.median(times["pilora"]))


def machine():
    model = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{model}, {os.cpu_count()} cores, {platform.system()} {platform.release()}"


def main():
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    # No audio device: the sound player stays silent, and what is left is the window.
    silent = dict(env, SDL_AUDIODRIVER="none")
    rows = []

    def row(name, value, baseline, unit, goal, ok):
        rows.append((name, value, baseline, unit, goal, "" if ok is None else "yes" if ok else "NO"))

    try:
        bare_ms, text_ms, game_ms = first_frames(env)
        row("start-up to first frame (median of %d)" % RUNS, f"{game_ms:.1f}", f"{bare_ms:.1f}", "ms",
            "<= 1.5 x bare", game_ms <= 1.5 * bare_ms)
        row("  a bare window with one line of Japanese text", f"{text_ms:.1f}", f"{bare_ms:.1f}", "ms",
            "for the record", None)

        bare_mem = bench(env, "memory", "bare", 0)
        game_mem = bench(env, "memory", "pilora", 1000)
        row("peak resident memory after start", f"{game_mem[0] / 1024:.1f}", f"{bare_mem[0] / 1024:.1f}", "MiB",
            "<= 1.5 x bare", game_mem[0] <= 1.5 * bare_mem[0])
        warm_up = game_mem[2] - game_mem[1]
        growth = game_mem[4] - game_mem[2]
        row("resident memory, first 100 Resets (caches warm)", f"{warm_up / 1024:+.1f}", "", "MiB",
            "for the record", None)
        row("resident memory growth, Resets 100 to 1,000", f"{growth / 1024:+.1f}", "0", "MiB",
            "no growth (< 1 MiB)", growth < 1024)
        row("peak resident memory after 1,000 Resets", f"{game_mem[3] / 1024:.1f}", f"{bare_mem[0] / 1024:.1f}",
            "MiB", "<= 1.5 x bare", game_mem[3] <= 1.5 * bare_mem[0])
        silent_mem = bench(silent, "memory", "pilora", 0)
        row("  the same start without an audio device", f"{silent_mem[0] / 1024:.1f}", f"{bare_mem[0] / 1024:.1f}",
            "MiB", "for the record", None)
        text_mem = bench(env, "memory", "text", 0)
        row("  a bare window with one line of Japanese text", f"{text_mem[0] / 1024:.1f}",
            f"{bare_mem[0] / 1024:.1f}", "MiB", "for the record", None)

        # The window's own CPU, without an audio device; then with the music
        # synthesised by FluidSynth on the audio thread, for the record.
        bare_cpu = bench(env, "cpu", "bare", 5)[0]
        for label, what, seconds, goal, limit in (("waiting before the first click", "idle", 10, "0 %", 0.1),
                                                  ("in play, a tile falling", "play", 3, "< 1 %", 1),
                                                  ("in the win animation", "win", 10, "< 3 %", 3)):
            window_only = bench(silent, "cpu", what, seconds)[0]
            row(f"CPU {label}", f"{window_only:.2f}", f"{bare_cpu:.2f}", "% core", goal, window_only < limit)
            with_music = bench(env, "cpu", what, seconds)[0]
            row("  the same with the music playing", f"{with_music:.2f}", f"{bare_cpu:.2f}", "% core",
                "for the record", None)

        fall = bench(env, "timing", "fall", 200)
        scroll = bench(env, "timing", "scroll", 200)
        row("fall tick period, mean of 200", f"{fall[0]:.2f}", "50", "ms", "within 1 %", abs(fall[0] - 50) <= 0.5)
        row("fall tick lateness, 99th percentile", f"{fall[1]:.2f}", "0", "ms", "< 5 ms", fall[1] < 5)
        row("scroll tick period, mean of 200", f"{scroll[0]:.2f}", "30", "ms", "within 1 %",
            abs(scroll[0] - 30) <= 0.3)
        row("scroll tick lateness, 99th percentile", f"{scroll[1]:.2f}", "0", "ms", "< 5 ms", scroll[1] < 5)
    finally:
        xvfb.terminate()
        xvfb.wait()

    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([os.path.join(BIN, "rules_bench"), "--benchmark_out=" + out.name,
                        "--benchmark_out_format=json", "--benchmark_min_time=0.2"],
                       check=True, capture_output=True)
        import json
        for b in json.load(open(out.name))["benchmarks"]:
            rows.append((b["name"].replace("BM_", "rules: "), f"{b['cpu_time']:.0f}", "", b["time_unit"],
                         "for the record", ""))

    print(f"pilora benchmarks on {machine()}")
    header = ("figure", "pilora", "baseline", "unit", "goal", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*header))
    print(line.format(*("-" * w for w in widths)))
    for r in rows:
        print(line.format(*r))
    return 0 if all(r[5] in ("yes", "") for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
