#!/usr/bin/env python3
"""Runs window_bench and rules_bench under a private Xvfb and prints one table.

Every window figure is set against a bare Qt window of the same size, measured
in the same run, so that a busy machine moves both sides alike.
"""
import os
import shutil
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
    return os.path.join(BIN, "bare_window" if what in ("bare", "text", "slide", "tile") else "window_bench")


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


START_RUNS = 5


def started_once(env, argv, cwd):
    """(ms to the window mapped, ms to the first frame, start time) of one
    start, watched from outside by start_watch."""
    time.sleep(SETTLE)
    out = subprocess.run([os.path.join(BIN, "start_watch")] + argv, env=env, cwd=cwd, check=True,
                         capture_output=True, text=True)
    mapped, frame, t0 = out.stdout.split()
    return float(mapped), float(frame), float(t0)


def player_starts(env, home):
    """Medians of the real program started as a player starts it (its own
    path, from the home folder, no arguments) and of the bare window with its
    line of text, started the same way, their runs taken in turns."""
    runs = {"bare": [], "pilora": []}
    argv = {"bare": [program("text"), "show", "text", "0"], "pilora": [os.path.join(BIN, "pilora")]}
    for _ in range(START_RUNS):
        for what in runs:
            runs[what].append(started_once(env, argv[what], home))
    return {what: (statistics.median(r[0] for r in times), statistics.median(r[1] for r in times))
            for what, times in runs.items()}


def start_trace(env, home):
    """Where the time goes before the window shows: one start of the real
    program under strace, its milestones read from the files it opens, set
    beside the moments X saw its window mapped and drawn. strace slows every
    call it sees, so the figures are larger than untraced."""
    if not shutil.which("strace"):
        return ["(no strace: no trace of the start)"]
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "start.strace")
        mapped, frame, t0 = started_once(
            env, ["strace", "-f", "-ttt", "-qq", "-e", "trace=openat,execve", "-o", log,
                  os.path.join(BIN, "pilora")], home)
        with open(log, errors="replace") as f:
            lines = f.read().splitlines()
    events = []  # (seconds, thread, path)
    main_thread = None
    for line in lines:
        parts = line.split(None, 2)
        if len(parts) < 3 or "ENOENT" in parts[2] or "resumed>" in parts[2]:
            continue
        call = parts[2]
        if call.startswith("execve(") and os.path.join(BIN, "pilora") in call:
            main_thread = parts[0]
        quoted = call.split('"')
        if len(quoted) >= 2 and main_thread:
            events.append((float(parts[1]), parts[0], quoted[1]))
    if not events:
        return ["(strace saw nothing: no trace of the start)"]

    def first(test, thread=None):
        return next((t for t, th, path in events if test(path) and (thread is None or th == thread)), None)

    def last_before(test, limit, thread=None):
        found = [t for t, th, path in events
                 if test(path) and t <= limit and (thread is None or th == thread)]
        return found[-1] if found else None

    start = events[0][0]
    map_at = t0 + mapped / 1000
    is_library = lambda p: ("/qt6/plugins/" not in p and ".so" in os.path.basename(p)) or p == "/etc/ld.so.cache"
    plugin = lambda kind: (lambda p: "/qt6/plugins/" + kind + "/" in p)
    is_font_file = lambda p: p.lower().endswith((".ttf", ".otf", ".ttc", ".pfb", ".pcf.gz"))
    is_font_setting = lambda p: "fontconfig" in p or p.startswith("/etc/fonts")
    milestones = [
        ("the program's libraries loaded", last_before(is_library, first(plugin("platforms")) or map_at,
                                                      main_thread)),
        ("Qt's platform plugin (X) found", first(plugin("platforms"))),
        ("fontconfig's settings read", last_before(is_font_setting, map_at, main_thread)),
        ("first font file opened", first(is_font_file)),
        ("last font file opened before the window", last_before(is_font_file, map_at)),
        ("image plugins loaded (pictures, on a worker)", first(plugin("imageformats"))),
        ("a picture file read from disk", first(lambda p: p.lower().endswith((".jpg", ".png")))),
        ("the audio library opened (sound)", first(lambda p: "libSDL2" in p)),
        ("the soundfont opened", first(lambda p: p.endswith(".sf2"))),
        ("the window mapped (X)", map_at),
        ("the first frame drawn (X)", t0 + frame / 1000),
    ]
    out = []
    for name, at in sorted(((n, a) for n, a in milestones if a is not None), key=lambda m: m[1]):
        out.append(f"  {(at - start) * 1000:7.1f} ms  {name}")
    out.insert(0, f"  {0.0:7.1f} ms  the program started (under strace, every call slower)")
    return out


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


# The figures before this work, for the goals that say "at or below today's".
MUSIC_CPU_BEFORE = {"idle": 1.12, "play": 1.52}
# Turns of the game and its bare window for each CPU figure of motion.
CPU_TURNS = 5


def intro_after_first_frame(env):
    """Median ms from the first frame to the intro's first sound (SDL's disk driver)."""
    times = []
    for _ in range(5):
        time.sleep(SETTLE)
        with tempfile.NamedTemporaryFile(suffix=".raw") as audio:
            disk = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=audio.name)
            out = subprocess.run([program("pilora"), "intro", audio.name, "0"], env=disk, cwd=BIN,
                                 check=True, capture_output=True, text=True)
            times.append(float(out.stdout.split()[0]))
    return statistics.median(times)


def wine_ticks():
    """The Windows ticks under Wine (tick_bench.exe, 20 s), or nothing without Wine."""
    exe = os.path.join(os.path.dirname(BIN), "..", "build-bench-windows", "bin", "tick_bench.exe")
    if not (os.path.exists(exe) and shutil.which("wine") and shutil.which("xvfb-run")):
        return []
    with tempfile.TemporaryDirectory() as prefix:
        env = dict(os.environ, WINEPREFIX=prefix, WINEDLLOVERRIDES="mscoree,mshtml=", WINEDEBUG="-all")
        subprocess.run(["wineboot", "-i"], env=env, capture_output=True, timeout=300)
        out = subprocess.run(["xvfb-run", "-a", "wine", exe, "20"], env=env, capture_output=True,
                             text=True, timeout=300)
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
    rows = []
    trace = []
    for line in out.stdout.splitlines():
        parts = line.split()
        if len(parts) >= 9 and parts[0] in ("fall", "blink", "scroll"):
            rows.append((parts[0], float(parts[4]), float(parts[8])))
    return rows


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
        # Every ratio is set against a bare Qt window of the same size with one
        # line of the board's Japanese text: what any Qt program with a first
        # text pays, measured in the same run.
        # The real program as a player starts it, watched from outside: what
        # the player waits for, loading and all.
        home = tempfile.mkdtemp(prefix="pilora-bench-home-")
        starts = player_starts(env, home)
        (bare_map, bare_frame), (game_map, game_frame) = starts["bare"], starts["pilora"]
        row("window mapped, started as a player starts it (median of %d)" % START_RUNS,
            f"{game_map:.1f}", f"{bare_map:.1f}", "ms", "<= 1.15 x text window",
            game_map <= 1.15 * bare_map)
        row("  its first frame on screen", f"{game_frame:.1f}", f"{bare_frame:.1f}", "ms",
            "for the record", None)
        trace = start_trace(env, home)
        shutil.rmtree(home, ignore_errors=True)
        bare_ms, text_ms, game_ms = first_frames(env)
        row("first frame seen inside the program (median of %d)" % RUNS, f"{game_ms:.1f}",
            f"{text_ms:.1f}", "ms", "for the record", None)
        row("  a bare window without text", f"{bare_ms:.1f}", "", "ms", "for the record", None)
        intro_ms = intro_after_first_frame(env)
        row("intro's first sound after the first frame (median of 5)", f"{intro_ms:.0f}", "", "ms",
            "<= 150 ms", intro_ms <= 150)

        # One start's peak differs from the next by up to half a MiB, in the
        # bare window as in the game: each peak is the median of three starts,
        # the two windows taken in turns.
        text_peaks, silent_peaks = [], []
        for _ in range(3):
            text_peaks.append(bench(env, "memory", "text", 0)[0])
            silent_peaks.append(bench(silent, "memory", "pilora", 0)[0])
        text_peak = statistics.median(text_peaks)
        silent_peak = statistics.median(silent_peaks)
        # The audio device's own threads and the songs' synthesisers leave the
        # resident size a little different from run to run: the median of three.
        game_mems = [bench(env, "memory", "pilora", 1000) for _ in range(3)]
        game_peak = statistics.median(m[0] for m in game_mems)
        game_mem = sorted(game_mems, key=lambda m: m[4] - m[2])[1]
        row("peak resident memory after start, no audio device (median of 3)",
            f"{silent_peak / 1024:.1f}", f"{text_peak / 1024:.1f}", "MiB", "<= 1.25 x text window",
            silent_peak <= 1.25 * text_peak)
        audio = game_peak - silent_peak
        row("  what the audio stack adds to it", f"{audio / 1024:.1f}", "", "MiB", "<= 8 MiB",
            audio <= 8 * 1024)
        row("peak resident memory after start, with audio (median of 3)", f"{game_peak / 1024:.1f}",
            f"{text_peak / 1024:.1f}", "MiB", "for the record", None)
        warm_up = game_mem[2] - game_mem[1]
        growth = game_mem[4] - game_mem[2]
        row("resident memory, first 100 Resets (caches warm)", f"{warm_up / 1024:+.1f}", "", "MiB",
            "for the record", None)
        row("resident memory growth, Resets 100 to 1,000 (median of 3)", f"{growth / 1024:+.1f}", "0", "MiB",
            "no growth (< 1 MiB)", growth < 1024)
        row("peak resident memory after 1,000 Resets", f"{game_mem[3] / 1024:.1f}",
            f"{text_peak / 1024:.1f}", "MiB", "for the record", None)

        # The window's own CPU, without an audio device; then with the music
        # synthesised by FluidSynth on the audio thread. A fall and the win
        # animation are each set beside a bare window moving a box of the same
        # size at the same pace (a tile's, the banner's): what animating at that
        # rate costs any Qt window here.
        bare_cpu = bench(env, "cpu", "bare", 5)[0]
        idle = bench(silent, "cpu", "idle", 10)[0]
        row("CPU waiting before the first click", f"{idle:.2f}", f"{bare_cpu:.2f}", "% core", "0 %",
            idle <= 0.1)
        idle_music = bench(env, "cpu", "idle", 10)[0]
        row("  the same with the music playing", f"{idle_music:.2f}", f"{bare_cpu:.2f}", "% core",
            f"<= {MUSIC_CPU_BEFORE['idle']} % (before)", idle_music <= MUSIC_CPU_BEFORE["idle"])
        # Each goal's limit, from the bare window's median.
        for label, what, bare, seconds, goal, limit_of in (
                ("in play, a tile falling", "play", "tile", 3, "< 1 %", lambda _floor: 1),
                ("in the win animation", "win", "slide", 10, "<= 1.25 x the bare slide",
                 lambda floor: 1.25 * floor)):
            # In turns: a machine that slows down or speeds up over the minutes
            # moves both alike.
            games, bares = [], []
            for _ in range(CPU_TURNS):
                bares.append(bench(env, "cpu", bare, seconds)[0])
                games.append(bench(silent, "cpu", what, seconds)[0])
            game_cpu, bare_move = statistics.median(games), statistics.median(bares)
            row(f"CPU {label} (median of {CPU_TURNS}, in turns)", f"{game_cpu:.2f}", f"{bare_move:.2f}",
                "% core", goal, game_cpu <= limit_of(bare_move))
            row(f"  its {CPU_TURNS} turns, lowest to highest", " ".join(f"{c:.2f}" for c in sorted(games)),
                " ".join(f"{c:.2f}" for c in sorted(bares)), "% core", "for the record", None)
            if what == "win":
                from_click = statistics.median(bench(silent, "cpu", "win-start", seconds)[0] for _ in range(3))
                row("  the same from the last click, the emptied board included", f"{from_click:.2f}",
                    f"{bare_move:.2f}", "% core", "for the record", None)
            with_music = bench(env, "cpu", what, seconds)[0]
            before = MUSIC_CPU_BEFORE.get(what)
            row("  the same with the music playing", f"{with_music:.2f}", f"{bare_move:.2f}", "% core",
                f"<= {before} % (before)" if before else "for the record",
                with_music <= before if before else None)
        frame_us = statistics.median(bench(silent, "frames", "win", 1500)[0] for _ in range(3))
        row("  one frame of the win animation, back to back", f"{frame_us:.0f}", "", "us",
            "for the record", None)

        fall = bench(env, "timing", "fall", 70)
        scroll = bench(env, "timing", "scroll", 200)
        row("fall tick period, mean of 70 (a falling apex)", f"{fall[0]:.2f}", "50", "ms", "within 1 %", abs(fall[0] - 50) <= 0.5)
        row("fall tick lateness, 99th percentile", f"{fall[1]:.2f}", "0", "ms", "< 5 ms", fall[1] < 5)
        row("scroll tick period, mean of 200", f"{scroll[0]:.2f}", "30", "ms", "within 1 %",
            abs(scroll[0] - 30) <= 0.3)
        row("scroll tick lateness, 99th percentile", f"{scroll[1]:.2f}", "0", "ms", "< 5 ms", scroll[1] < 5)
    finally:
        xvfb.terminate()
        xvfb.wait()

    for name, mean, p99 in wine_ticks():
        row(f"Windows (Wine) {name} tick: mean period / p99 lateness", f"{mean:.3f} / {p99:.2f}", "",
            "ms", "for the record", None)

    import json
    # The rules' own steps, and the board's share of each animation step (the
    # session's work and its painting decisions, without Qt or X).
    for program, label in (("rules_bench", "rules: "), ("board_bench", "board: ")):
        with tempfile.NamedTemporaryFile(suffix=".json") as out:
            subprocess.run([os.path.join(BIN, program), "--benchmark_out=" + out.name,
                            "--benchmark_out_format=json", "--benchmark_min_time=0.2"],
                           check=True, capture_output=True)
            for b in json.load(open(out.name))["benchmarks"]:
                rows.append((b["name"].replace("BM_", label), f"{b['cpu_time']:.0f}", "",
                             b["time_unit"], "for the record", ""))

    print(f"pilora benchmarks on {machine()}")
    header = ("figure", "pilora", "baseline", "unit", "goal", "met")
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("{:<%d}" % w for w in widths)
    print(line.format(*header))
    print(line.format(*("-" * w for w in widths)))
    for r in rows:
        print(line.format(*r))
    print()
    print("Where the time goes before the window shows (one start of pilora, traced):")
    for t in trace:
        print(t)
    return 0 if all(r[5] in ("yes", "") for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
