#!/usr/bin/env python3
"""Times the game's start-up: from the process start to the frame on which the main menu takes
over ("game state: Map"), on a fresh data folder each run, and prints the median of the runs.
The splash waits 1.2 s of real time on purpose before it loads the game scene (0.1 s before the
logo springs up, 1.1 s after); the figure "less waits" takes them out. Headless runs step their
clock without waiting, so for them the two figures are the same work.

Usage: scripts/startup_time.py [--runs N] [--headless] BINARY
In the window, set SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy where there is no screen.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

SPLASH_WAITS = 1.2
READY_LINE = "game state: Map"


def one_run(binary, headless):
    with tempfile.TemporaryDirectory() as folder:
        command = [binary, "--data-dir", folder, "--frames", "100000"]
        if headless:
            command.insert(1, "--headless")
        start = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            for line in process.stderr:
                if READY_LINE in line:
                    return time.monotonic() - start
        finally:
            process.kill()
            process.wait()
    sys.exit(f"{binary} ended before its main menu showed")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--headless", action="store_true")
    parser.add_argument("binary")
    args = parser.parse_args()
    one_run(args.binary, args.headless)  # warm the file cache
    times = sorted(one_run(args.binary, args.headless) for _ in range(args.runs))
    waits = 0 if args.headless else SPLASH_WAITS
    median = statistics.median(times)
    print(f"{args.binary} ({'headless' if args.headless else 'window'}, {args.runs} runs): "
          f"to the first interactive frame median {median:.3f} s (min {times[0]:.3f}, max {times[-1]:.3f}); "
          f"less the splash's waits {median - waits:.3f} s")


if __name__ == "__main__":
    main()
