#!/usr/bin/python3
"""A screen reader's part for zw_leser_bench: listens to every event of the
accessibility bus, as Orca does, and on each line "lesen" on stdin reads the
name (with its place) of every cell of the maze table of the program named in argv[1],
then answers "gelesen N" with the number of cells read.

Runs on Debian's own Python, which has pyatspi (package python3-pyatspi)."""

import sys

import pyatspi
from gi.repository import GLib

programm = sys.argv[1]
gehoert = [0]


def ereignis(e):
    gehoert[0] += 1


def tabelle():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == programm:
            return pyatspi.findDescendant(a, lambda k: k is not None and
                                          k.getRoleName() == "table")
    return None


def lesen(quelle, bedingung):
    zeile = sys.stdin.readline()
    if not zeile:
        pyatspi.Registry.stop()
        return False
    knoten = tabelle()
    t = knoten.queryTable() if knoten is not None else None
    n = 0
    if t is not None:
        for y in range(t.nRows):
            for x in range(t.nColumns):
                zelle = t.getAccessibleAt(y, x)
                if zelle is not None and zelle.name:
                    n += 1
    print(f"gelesen {n}", flush=True)
    return True


pyatspi.Registry.registerEventListener(ereignis, "object:", "window:", "focus:")
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, lesen)
print("bereit", flush=True)
pyatspi.Registry.start()
