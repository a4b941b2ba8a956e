#!/usr/bin/env python3
"""A close request during a long animated search, through the real window.

Starts the program under Xvfb, turns the animation on in the settings window,
constructs a maze and starts the search, and while the mouse walks sends the
main window what a window manager's close box sends (WM_DELETE_WINDOW). The
close question must come at once and no result message; "Nein" leaves the steps
painted so far and the search stopped; a second close request and "Ja" end the
program with status 0.

Usage: suche_schliessen_e2e.py PROGRAM OUTPUT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""

import ctypes
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fenster_e2e import (BLAU, GELB, LIMONE, Fehlschlag, anteil, ja_und_ende,  # noqa: E402
                         run, starten)

ROT = (0xFF, 0x00, 0x00)  # wrong-path colour the settings offer at start
ANTWORTZEIT = 2.0  # seconds within which the question must follow the request


def schliessanfrage(anzeige, fenster):
    """Sends the window the close box's request, as a window manager does."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class XClientMessageEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]

    anschluss = x11.XOpenDisplay(anzeige.encode())
    if not anschluss:
        raise Fehlschlag(f"cannot open display {anzeige}")
    ereignis = XEvent()
    ereignis.xclient.type = 33  # ClientMessage
    ereignis.xclient.window = fenster
    ereignis.xclient.message_type = x11.XInternAtom(anschluss, b"WM_PROTOCOLS", 0)
    ereignis.xclient.format = 32
    ereignis.xclient.data[0] = x11.XInternAtom(anschluss, b"WM_DELETE_WINDOW", 0)
    ereignis.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(anschluss, fenster, 0, 0, ctypes.byref(ereignis))
    x11.XFlush(anschluss)
    x11.XCloseDisplay(anschluss)


def schritte(farben):
    """Pixels painted as steps of the mouse: path and abandoned way."""
    return farben.get(LIMONE, 0), farben.get(ROT, 0)


def hauptteil(s):
    s.xvfb_starten()
    haupt = s.programm_starten()

    # Optionen: the animation on, by a click on its check box; the wait stays at
    # 100 ms, so the search of the 25 x 15 maze takes minutes.
    s.tasten("alt+o")
    einstellungen = s.warten_auf(lambda: s.fenster_namens("Einstellungen"),
                                 "the settings window")
    ex, ey, _, _ = s.geometrie(einstellungen)
    run("xdotool", "mousemove", "--sync", str(ex + 24), str(ey + 208), "click", "1", env=s.env)
    run("xdotool", "windowfocus", "--sync", str(haupt), env=s.env)

    s.tasten("alt+l", "k")
    fenster = s.geometrie(haupt)
    s.warte_auf_bild("konstruiert", fenster,
                     lambda bild, farben: anteil(farben, BLAU) > 0.2 and anteil(farben, GELB) > 0.1,
                     "a blue and yellow maze after Konstruieren")
    fenster = s.geometrie(haupt)

    # The search walks: steps appear, and more of them a moment later.
    s.tasten("alt+l", "w")
    erstes = s.warte_auf_bild("suche", fenster,
                              lambda bild, farben: farben.get(ROT, 0) > 0,
                              "the mouse's steps, abandoned ones in red, during the search")
    vorher = schritte(erstes.zaehlen(fenster))
    s.warte_auf_bild("suche-weiter", fenster,
                     lambda bild, farben: schritte(farben) != vorher,
                     "the search to move on")

    # The close box's request during the search: the question at once, no result.
    angefragt = time.monotonic()
    schliessanfrage(s.env["DISPLAY"], haupt)
    s.warten_auf(lambda: s.fenster_namens("Bestätigung"), "the close question during the search")
    dauer = time.monotonic() - angefragt
    print(f"close question {dauer:.2f} s after the request")
    if dauer > ANTWORTZEIT:
        raise Fehlschlag(f"the close question took {dauer:.2f} s")
    s.bildschirmfoto("frage")
    if s.fenster_namens("Information"):
        raise Fehlschlag("a result message came with the close question")

    # "Nein" (Esc): the window stays, the steps so far stay, the search goes no further.
    s.tasten("Escape")
    s.warten_auf(lambda: s.fenster_namens("Bestätigung") is None, "the question to close on Esc")
    s.fokus_zurueck(haupt)
    nachher = s.bildschirmfoto("nein")
    time.sleep(1.0)
    spaeter = s.bildschirmfoto("nein-spaeter")
    gemalt = schritte(nachher.zaehlen(fenster))
    if gemalt[0] == 0:
        raise Fehlschlag("the steps of the search are gone after Nein")
    if schritte(spaeter.zaehlen(fenster)) != gemalt or spaeter.pixel != nachher.pixel:
        raise Fehlschlag("the search went on after Nein")
    if s.fenster_namens("Information"):
        raise Fehlschlag("a result message came after Nein")

    # Closing again: the question, "Ja", the notice, and the program ends with 0.
    schliessanfrage(s.env["DISPLAY"], haupt)
    s.warten_auf(lambda: s.fenster_namens("Bestätigung"), "the close question")
    ja_und_ende(s)


if __name__ == "__main__":
    # A folder of its own: the other end-to-end test clears its screenshots.
    sys.exit(starten(hauptteil, __doc__, "suche-schliessen"))
