#!/usr/bin/env python3
"""Runs a Qt test program on an Xvfb of its own, 1366 x 768 at 24 bits, with
Qt's xcb platform; the environment (QT_SCALE_FACTOR among it) is passed on.
Exits with the program's status.

Usage: aufxvfb.py PROGRAM [ARGUMENTS...]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from e2ehilfe import Fehlschlag, xvfb_starten  # noqa: E402


def main():
    try:
        xvfb, anzeige = xvfb_starten("1366x768x24")
    except Fehlschlag as f:
        print(f"FAIL: {f}")
        return 1
    try:
        env = dict(os.environ, DISPLAY=anzeige, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        return subprocess.call(sys.argv[1:], env=env)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
