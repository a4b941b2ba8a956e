#!/usr/bin/env python3
"""The close question pauses the search, through the real window.

Starts the program under Xvfb, with no window manager or with openbox, opens a
comb-shaped maze from a file (a long search, the same in every run) with the
settings window open beside it, turns the animation on and searches. First
undisturbed: the result message and the path are kept. Then the same search with
a close request (WM_DELETE_WINDOW, as a close box sends) while the mouse walks:
the question comes at once, the mouse stands still while it is open, and after
"Nein" (Esc) the search goes on to the same result message and the same path on
screen, pixel for pixel. A third search has Alt+H T typed while it runs: nothing
opens during it, nothing after its result, and the same keys then open
"Anleitung". Finally, in a second run with the settings window open, "Ja" and
"OK" to a close request during a long search of a constructed maze, with a
second request while the question shows, end the program with status 0 within a
second.

Usage: suchpause_e2e.py PROGRAM OUTPUT_DIR [openbox]
Exit status 77 (skipped) when Xvfb, or openbox where asked for, is not installed.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import (LIMONE, ROT, SKIP, Fehlschlag, datei_schreiben, ja_und_ende,  # noqa: E402
                      run, schliessanfrage, starten)

OPENBOX = len(sys.argv) > 3 and sys.argv.pop(3) == "openbox"
SUCHDAUER = 120.0  # seconds a search of the 25 x 15 maze may take at a short wait
ENDEZEIT = 1.0  # seconds within which the program ends after the last "OK"

# Places in the settings window's client area (its layout is fixed).
ANIMATION = (24, 208)
WARTEZEIT = (200, 208)


def kammdatei(pfad, breite, laenge):
    """Writes a maze file of a comb: a corridor along the top row, a tooth down from
    every one of its cells, the entrance above the first cell and the exit below the
    first tooth. Trying right before down, the mouse runs along the corridor first
    and walks into every other tooth and out again: a long search, the same in every
    run, with abandoned steps from the first tooth on."""
    zellen = {}
    for c in range(1, breite + 1):
        for r in range(1, laenge + 1):
            bits = (1 if r > 1 else 0) | (4 if r < laenge else 0)
            if r == 1:
                bits |= (2 if c < breite else 0) | (8 if c > 1 else 0)
            zellen[(c, r)] = bits
    zellen[(1, 1)] |= 1  # the entrance, above cell (1, 1)
    zellen[(1, laenge)] |= 4  # the exit, below cell (1, laenge)
    datei_schreiben(pfad, [1, 1, 1, laenge, breite, laenge, 9, 0, 2], zellen)  # top, bottom


def ausschnitt(bild, rechteck):
    """The raw pixels inside rechteck (x, y, w, h), row by row."""
    x0, y0, w, h = rechteck
    return b"".join(bild.pixel[((y0 + y) * bild.breite + x0) * 3:
                               ((y0 + y) * bild.breite + x0 + w) * 3] for y in range(h))


class Bedienung:
    """What a person does, with or without a window manager to hand the keyboard on."""

    def __init__(self, s):
        self.s = s

    def aktivieren(self, fenster):
        art = "windowactivate" if OPENBOX else "windowfocus"
        run("xdotool", art, "--sync", str(fenster), env=self.s.env)

    def klick(self, fenster, punkt):
        run("xdotool", "mousemove", "--window", str(fenster), str(punkt[0]), str(punkt[1]),
            "click", "1", env=self.s.env)

    def fenster(self, name, zeit=None):
        s = self.s
        if zeit is None:
            return s.warten_auf(lambda: s.fenster_namens(name), f'"{name}"')
        ende = time.monotonic() + zeit
        while time.monotonic() < ende:
            if s.prozess.poll() is not None:
                raise Fehlschlag(f'the program ended while waiting for "{name}"')
            f = s.fenster_namens(name)
            if f:
                return f
            time.sleep(0.1)
        raise Fehlschlag(f'timed out waiting for "{name}"')

    def weg(self, name):
        self.s.warten_auf(lambda: self.s.fenster_namens(name) is None, f'"{name}" to close')

    def vorbereiten(self, wartezeit=None, kamm=False):
        """Constructs a 25 x 15 maze, or opens the comb of that size after it, opens
        the settings window beside it, turns the animation on and types the wait;
        the keyboard is back with the main window."""
        s = self.s
        haupt = s.programm_starten()
        self.aktivieren(haupt)
        # Konstruieren also sets the colours a maze opened from a file is drawn in.
        s.tasten("alt+l", "k")
        if kamm:
            kammdatei(os.path.join(s.laufzeit, "kamm.lab"), 25, 15)
            s.tasten("alt+d", "odiaeresis")
            dialog = self.fenster("Öffnen")
            s.warten_auf(lambda: s.hat_fokus(dialog), "the open dialog to have the keyboard")
            run("xdotool", "type", "--delay", "20", "kamm.lab", env=s.env)
            s.tasten("Return")
            self.weg("Öffnen")
            s.fokus_zurueck(haupt)
        s.tasten("alt+o")
        einstellungen = self.fenster("Einstellungen")
        self.aktivieren(einstellungen)
        self.klick(einstellungen, ANIMATION)
        if wartezeit is not None:
            self.klick(einstellungen, WARTEZEIT)
            s.tasten("End", "shift+Home", *str(wartezeit))
        # Over to the main window: the typed wait stands.
        self.aktivieren(haupt)
        return haupt

    def suche_beginnt(self, haupt, farbe=ROT):
        """Starts the search and waits for its first steps in farbe: abandoned ones,
        which no earlier search leaves on the grid, or on a fresh grid any."""
        s = self.s
        s.tasten("alt+l", "w")
        fenster = s.geometrie(haupt)
        s.warte_auf_bild("suche", fenster, lambda bild, farben: farben.get(farbe, 0) > 0,
                         "the mouse's steps")
        return fenster

    def ergebnis(self, haupt, name):
        """Waits for the result message; keeps it and, once it is answered, the path
        on screen, as raw pixels, once two screenshots in a row agree."""
        s = self.s
        meldung = self.fenster("Information", SUCHDAUER)
        bereich = s.geometrie(meldung)
        text = ausschnitt(s.bildschirmfoto(f"{name}-meldung"), bereich)
        s.tasten("Return")
        self.weg("Information")
        s.fokus_zurueck(haupt)
        fenster = s.geometrie(haupt)
        gesehen = []

        def ruhig(bild, farben):
            pfad = ausschnitt(bild, fenster)
            gleich = gesehen == [pfad]
            gesehen[:] = [pfad]
            return gleich

        s.warte_auf_bild(f"{name}-pfad", fenster, ruhig, "the path to stand still on screen")
        return bereich, text, fenster, gesehen[0]


def fragen_und_nein(s, b, haupt):
    """1 and 2: the undisturbed search, then the same one paused by the question."""
    b.suche_beginnt(haupt)
    ungestoert = b.ergebnis(haupt, "ungestoert")

    fenster = b.suche_beginnt(haupt)
    angefragt = time.monotonic()
    schliessanfrage(s.env["DISPLAY"], haupt)
    b.fenster("Bestätigung")
    print(f"close question {time.monotonic() - angefragt:.2f} s after the request")
    vorher = ausschnitt(s.bildschirmfoto("frage"), fenster)
    time.sleep(0.5)
    if ausschnitt(s.bildschirmfoto("frage-spaeter"), fenster) != vorher:
        raise Fehlschlag("the mouse went on while the close question was open")
    if s.fenster_namens("Information"):
        raise Fehlschlag("a result message came with the close question")
    s.tasten("Escape")
    b.weg("Bestätigung")
    gestoert = b.ergebnis(haupt, "nach-nein")
    if gestoert[0] != ungestoert[0] or gestoert[1] != ungestoert[1]:
        raise Fehlschlag("after Nein the result message is not the undisturbed one "
                         f"(at {gestoert[0]}, undisturbed at {ungestoert[0]})")
    if gestoert[2] != ungestoert[2] or gestoert[3] != ungestoert[3]:
        raise Fehlschlag("after Nein the path on screen is not the undisturbed one")


def tasten_in_der_suche(s, b, haupt):
    """3: Alt+H T typed during a search act neither then nor after it."""
    b.suche_beginnt(haupt)
    s.tasten("alt+h", "t")
    eigene = set(s.sichtbare_fenster())
    ende = time.monotonic() + SUCHDAUER
    while True:
        neu = [s.name(f) for f in set(s.sichtbare_fenster()) - eigene]
        if "Information" in neu:
            break
        if neu:
            raise Fehlschlag(f"during the search a window opened: {neu} (a menu has no name)")
        if time.monotonic() > ende:
            s.bildschirmfoto("haengt")
            raise Fehlschlag("the search did not end")
        time.sleep(0.1)
    s.bildschirmfoto("tasten-meldung")
    s.tasten("Return")
    b.weg("Information")
    s.fokus_zurueck(haupt)
    # Alt+H alone, typed now, opens the menu (named, if at all, after the program)
    # once every earlier key has been taken in: by then a window the keys of the
    # search opened is there.
    s.warten_auf(lambda: s.hat_fokus(haupt), "the main window to have the keyboard")
    s.tasten("alt+h")

    def menue_offen():
        neu = [s.name(f) for f in set(s.sichtbare_fenster()) - eigene]
        if [n for n in neu if n not in ("", "zirkelwerk")]:
            raise Fehlschlag(f"after the search the keys typed during it opened a window: {neu}")
        return bool(neu)

    s.warten_auf(menue_offen, "the help menu")
    s.tasten("Escape")
    s.warten_auf(lambda: set(s.sichtbare_fenster()) == eigene, "the help menu to close")
    if set(s.sichtbare_fenster()) != eigene:
        raise Fehlschlag("after the search the keys typed during it opened a window")
    # The same keys now open the instructions.
    s.tasten("alt+h", "t")
    anleitung = b.fenster("Anleitung")
    s.bildschirmfoto("anleitung")
    schliessanfrage(s.env["DISPLAY"], anleitung)
    b.weg("Anleitung")
    s.fokus_zurueck(haupt)


def ja_waehrend_der_suche(s, b):
    """4: "Ja" and "OK" during a long search end the program within a second."""
    haupt = b.vorbereiten()  # a wait of 100 ms: the search takes minutes
    b.suche_beginnt(haupt, LIMONE)
    schliessanfrage(s.env["DISPLAY"], haupt)
    b.fenster("Bestätigung")
    # A second request while the question shows asks nothing more.
    schliessanfrage(s.env["DISPLAY"], haupt)
    time.sleep(0.5)
    fragen = [f for f in s.sichtbare_fenster() if s.name(f) == "Bestätigung"]
    if len(fragen) != 1:
        raise Fehlschlag(f"{len(fragen)} close questions after the second request")
    s.tasten("Return")
    b.fenster("Warnung")
    s.bildschirmfoto("warnung")
    ok = time.monotonic()
    s.tasten("Return")
    try:
        status = s.prozess.wait(10)
    except subprocess.TimeoutExpired:
        raise Fehlschlag("the program did not end after OK")
    dauer = time.monotonic() - ok
    print(f"the program ended {dauer:.2f} s after OK, status {status}")
    if status != 0:
        raise Fehlschlag(f"the program ended with status {status}")
    if dauer > ENDEZEIT:
        raise Fehlschlag(f"the program took {dauer:.2f} s to end after OK")


def hauptteil(s):
    s.xvfb_starten()
    if OPENBOX:
        s.openbox_starten()
    b = Bedienung(s)
    haupt = b.vorbereiten(wartezeit=2, kamm=True)
    fragen_und_nein(s, b, haupt)
    tasten_in_der_suche(s, b, haupt)
    schliessanfrage(s.env["DISPLAY"], haupt)
    b.fenster("Bestätigung")
    ja_und_ende(s)
    ja_waehrend_der_suche(s, b)


if __name__ == "__main__":
    if OPENBOX and shutil.which("openbox") is None:
        print("openbox is not installed: skipped")
        sys.exit(SKIP)
    # A folder of its own: the other end-to-end tests clear their screenshots.
    sys.exit(starten(hauptteil, __doc__, "suchpause-openbox" if OPENBOX else "suchpause"))
