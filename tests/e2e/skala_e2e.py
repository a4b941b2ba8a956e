#!/usr/bin/env python3
"""The real zirkelwerk at the screen scales 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR)
on a 1366 x 768 screen under Xvfb, checked on screenshots in device pixels.

At each scale: the main window and the settings window lie inside the screen to
its last pixel; the seed-1 maze opened from a file shows every field in sight
in the colour the maze's rule gives, every grid line equally wide (one point in
whole device pixels: 1 below scale 2, 2 at 2) and the fields within one pixel
of each other; its search leaves the 33-field path; then with animation, in a
larger maze scrolled by an odd number of fields each way, the mouse's steps
appear on passage fields only, so none is drawn at its unscrolled place (a cell
moved by an odd number of fields each way lands on a post). The result message's
count of attempts is read as a screen reader reads it, through the AT-SPI tree
of a D-Bus session of the test's own.

Usage: skala_e2e.py PROGRAM OUTPUT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import (BLAU, GELB, LIMONE, ROT, SILBER, SKIP, TIMEOUT, Fehlschlag,  # noqa: E402
                      datei_schreiben, durchgang, kinder, run, starten,
                      versuche_aus_meldung, warten)
SCHIRM = (1366, 768)
SKALEN = ("1", "1.25", "1.5", "2")

# The maze seed 1 builds at 5 x 5 without free walls: rows from the top, in each
# row the columns from the left; entrance cell (2, 1) at the top, exit cell
# (5, 5) at the bottom.
SAAT_EINS = ((4, 7, 10, 10, 12),
             (5, 5, 6, 12, 5),
             (7, 9, 5, 3, 9),
             (5, 6, 9, 2, 12),
             (1, 3, 10, 10, 13))


def saat_eins_datei(pfad, gang):
    zellen = {(c + 1, r + 1): v for r, zeile in enumerate(SAAT_EINS) for c, v in enumerate(zeile)}
    datei_schreiben(pfad, [2, 1, 5, 5, 5, 5, gang, 0, 2], zellen)
    return zellen


def irrgarten_datei(pfad, breite, laenge, gang):
    """Writes a perfect maze of breite x laenge cells, carved depth first from a
    fixed seed, entered at the top of cell (1, 1) and left at the bottom of the
    last cell; returns its cells."""
    zufall = random.Random(17)
    schritte = {1: (0, -1, 4), 2: (1, 0, 8), 4: (0, 1, 1), 8: (-1, 0, 2)}
    zellen = {(c, r): 0 for c in range(1, breite + 1) for r in range(1, laenge + 1)}
    besucht = {(1, 1)}
    stapel = [(1, 1)]
    while stapel:
        c, r = stapel[-1]
        frei = [(bit, (c + dx, r + dy), gegen) for bit, (dx, dy, gegen) in schritte.items()
                if (c + dx, r + dy) in zellen and (c + dx, r + dy) not in besucht]
        if not frei:
            stapel.pop()
            continue
        bit, nachbar, gegen = zufall.choice(frei)
        zellen[(c, r)] |= bit
        zellen[nachbar] |= gegen
        besucht.add(nachbar)
        stapel.append(nachbar)
    zellen[(1, 1)] |= 1
    zellen[(breite, laenge)] |= 4
    datei_schreiben(pfad, [1, 1, breite, laenge, breite, laenge, gang, 0, 2], zellen)
    return zellen


def linienbreite(skala):
    return max(1, int(float(skala) + 1e-6))


def laeufe(farben):
    """Runs of one colour: [colour, start, length]."""
    ergebnis = []
    for i, f in enumerate(farben):
        if ergebnis and ergebnis[-1][0] == f:
            ergebnis[-1][2] += 1
        else:
            ergebnis.append([f, i, 1])
    return ergebnis


class Geraetegitter:
    """The grid of the main window in device pixels: the visible fields found
    from the silver lines, each with its one colour."""

    def __init__(self, bild, fenster, skala, bis_x=None):
        self.bild, self.skala = bild, skala
        x, y, w, h = fenster
        self.x0, self.x1, self.y0, self.y1 = x, x + w, y, y + h
        # The settings window stays open beside or over the main window.
        if bis_x is not None and self.x0 < bis_x < self.x1:
            self.x1 = bis_x
        self.befund = ""

    def zeile(self, py):
        return [self.bild.farbe(px, py) for px in range(self.x0, self.x1)]

    def spalte(self, px):
        return [self.bild.farbe(px, py) for py in range(self.y0, self.y1)]

    def linien(self, pixel):
        """The grid lines crossed along a row or column through fields: silver
        runs between runs of maze colours, as (start, length), and the fields
        between them as (start, length, colour); None where it is no grid."""
        maze = (BLAU, GELB, LIMONE, ROT)
        teile = laeufe(pixel)
        # The grid's stretch: from the first maze run to the last with the line
        # after it (a scroll bar's shading can hold the lines' grey as well).
        innen = [i for i, l in enumerate(teile) if l[0] in maze]
        if not innen:
            return None
        letzter = innen[-1]
        if letzter + 1 < len(teile) and teile[letzter + 1][0] == SILBER:
            letzter += 1
        teile = teile[innen[0]:letzter + 1]
        if any(l[0] not in maze + (SILBER,) for l in teile):
            return None
        linien = [(l[1], l[2]) for l in teile if l[0] == SILBER]
        felder = [(l[1], l[2], l[0]) for l in teile if l[0] != SILBER]
        return linien, felder

    def pruefe_achse(self, pixel, wo):
        """Lines equally wide, whole fields within a pixel of each other, runs
        alternating; returns the whole fields' colours in order, or None."""
        gefunden = self.linien(pixel)
        if gefunden is None:
            self.befund = f"{wo}: no grid"
            return None
        linien, felder = gefunden
        breite = linienbreite(self.skala)
        falsch = [l for l in linien if l[1] != breite]
        if len(linien) < 3 or falsch:
            self.befund = f"{wo}: {len(linien)} lines, widths {sorted({l[1] for l in linien})}"
            return None
        # Whole fields: each ends where a line begins and is as long as those
        # between two lines; a field cut by the viewport's edge is shorter.
        zwischen = sorted(f[1] for f in felder if linien[0][0] < f[0] < linien[-1][0])
        if not zwischen:
            self.befund = f"{wo}: no field between two lines"
            return None
        typisch = zwischen[len(zwischen) // 2]
        anfaenge = {l[0] for l in linien}
        ganze = [f for f in felder if f[0] + f[1] in anfaenge and f[1] >= typisch - 1]
        laengen = [f[1] for f in ganze]
        if max(laengen) - min(laengen) > 1:
            self.befund = f"{wo}: field widths {sorted(set(laengen))}"
            return None
        return ganze, linien

    def felder(self):
        """{(i, j): colour} of every whole field in sight, i across, j down, from
        the first whole field; None when a row or column breaks the rules."""
        # A row through the fields, in the window's lower half.
        quer = None
        for mitte_y in range((self.y0 + self.y1 * 3) // 4, self.y1, 3):
            quer = self.pruefe_achse(self.zeile(mitte_y), f"row {mitte_y}")
            if quer is not None:
                break
        if quer is None:
            return None
        spalten, _ = quer
        mitte_x = self.x0 + spalten[len(spalten) // 2][0] + spalten[len(spalten) // 2][1] // 2
        hoch = self.pruefe_achse(self.spalte(mitte_x), f"column {mitte_x}")
        if hoch is None:
            return None
        zeilen, _ = hoch
        ergebnis = {}
        for j, (zy, zh, _) in enumerate(zeilen):
            py = self.y0 + zy + zh // 2
            z = self.pruefe_achse(self.zeile(py), f"row {py}")
            if z is None:
                return None
            ganze, _ = z
            if [f[0] for f in ganze] != [f[0] for f in spalten] or [f[1] for f in ganze] != [
                    f[1] for f in spalten]:
                self.befund = f"row {py}: fields not below those of row {mitte_y}"
                return None
            for i, f in enumerate(ganze):
                ergebnis[(i, j)] = f[2]
        for i, (sx, sw, _) in enumerate(spalten):
            px = self.x0 + sx + sw // 2
            if self.pruefe_achse(self.spalte(px), f"column {px}") is None:
                return None
        return ergebnis


def warte_auf_felder(s, name, haupt, skala, pruefung, was, bis_x=None):
    """Screenshots until the main window's grid keeps the rules and
    pruefung(fields) holds; returns the fields."""
    gefunden = []

    def versuch(bild, farben):
        g = Geraetegitter(bild, s.geometrie(haupt), skala, bis_x)
        felder = g.felder()
        if felder is None:
            s.befund = g.befund
            return False
        gefunden[:] = [felder]
        befund = pruefung(felder)
        s.befund = befund
        return not befund

    s.warte_auf_bild(name, (0, 0, 1, 1), versuch, was)
    return gefunden[0]


def drin(s, fenster):
    x, y, w, h = s.geometrie(fenster)
    return x >= 0 and y >= 0 and x + w <= SCHIRM[0] and y + h <= SCHIRM[1]


def im_schirm(s, fenster, was):
    x, y, w, h = s.geometrie(fenster)
    if not drin(s, fenster):
        raise Fehlschlag(f"{was} at {(x, y)}, {w} x {h} pixels, is not inside the "
                         f"{SCHIRM[0]} x {SCHIRM[1]} screen")


def oeffnen(s, haupt, name):
    s.tasten("alt+d", "odiaeresis")
    dialog = s.warten_auf(lambda: s.fenster_namens("Öffnen"), "the open dialog")
    s.warten_auf(lambda: s.hat_fokus(dialog), "the open dialog to have the keyboard")
    run("xdotool", "type", "--delay", "20", name, env=s.env)
    s.tasten("Return")
    s.warten_auf(lambda: s.fenster_namens("Öffnen") is None, "the open dialog to close")
    s.fokus_zurueck(haupt)


def auf_dem_bus(s):
    """The program's node on the accessibility bus; the run of an earlier scale
    may still be listed there, gone."""
    import pyatspi

    def dieses(a):
        try:
            return a is not None and a.name == "zirkelwerk" and a.get_process_id() == s.prozess.pid
        except Exception:  # a program that has ended
            return False

    # The desktop asked anew each time: the bus's registry may still be starting.
    return warten(lambda: next((a for a in kinder(pyatspi.Registry.getDesktop(0)) if dieses(a)),
                               None), "the program on the accessibility bus")


def versuche_der_meldung(s, programm):
    """The attempts the result message counts, read from the AT-SPI tree."""
    meldung = warten(lambda: next((k for k in kinder(programm)
                                   if k is not None and k.name == "Information"), None),
                     "the result message on the accessibility bus")
    return versuche_aus_meldung(meldung)


def eine_skala(s, skala):
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        raise Fehlschlag("pyatspi is missing (package python3-pyatspi)")
    s.xvfb_starten(f"{SCHIRM[0]}x{SCHIRM[1]}x24")
    s.env["QT_SCALE_FACTOR"] = skala
    # Qt's bridge talks to the accessibility bus only when a desktop says a
    # screen reader is there; this session has no desktop to say it.
    s.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    f = float(skala)
    haupt = s.programm_starten()
    programm = auf_dem_bus(s)
    im_schirm(s, haupt, "the main window")

    # The settings window at its place or moved into the screen, wholly on it.
    s.tasten("alt+o")
    einstellungen = s.warten_auf(lambda: s.fenster_namens("Einstellungen"),
                                 "the settings window")
    # The program may move it into the screen after it shows.
    s.warten_auf(lambda: drin(s, einstellungen), "the settings window inside the screen")
    im_schirm(s, einstellungen, "the settings window")
    s.bildschirmfoto(f"skala-{skala}-einstellungen")
    run("xdotool", "windowfocus", "--sync", str(haupt), env=s.env)
    s.tasten("alt+l", "k")  # takes the settings' colours: blue walls, yellow passages

    # The seed-1 maze: every field as its rule says, in even lines.
    zellen = saat_eins_datei(os.path.join(s.laufzeit, "saat1.lab"), 9)
    oeffnen(s, haupt, "saat1.lab")
    im_schirm(s, haupt, "the main window with the seed-1 maze")

    def nach_regel(felder, pfad=0):
        soll = {(i, j): GELB if durchgang(zellen, i, j) else BLAU
                for i in range(11) for j in range(11)}
        if set(felder) != set(soll):
            return f"{len(felder)} whole fields in sight, not 11 x 11"
        limone = [k for k, v in felder.items() if v == LIMONE]
        anders = [k for k, v in felder.items() if v != LIMONE and v != soll[k]]
        auf_mauern = [k for k in limone if soll[k] != GELB]
        if anders or auf_mauern or len(limone) != pfad:
            return (f"{len(limone)} path fields, {anders[:5]} not as the rule says, "
                    f"{auf_mauern[:5]} on walls")
        return ""

    warte_auf_felder(s, f"skala-{skala}-saat1", haupt, skala, nach_regel,
                     f"the seed-1 maze as its rule says at scale {skala}")

    # Its search: the result message with its 145 attempts, then the 33-field path.
    s.tasten("alt+l", "w")
    s.warten_auf(lambda: s.fenster_namens("Information"), "the result message")
    meldung = s.fenster_namens("Information")
    im_schirm(s, meldung, "the result message")
    versuche = versuche_der_meldung(s, programm)
    if versuche != 145:
        raise Fehlschlag(f"the result message at scale {skala} counts {versuche} attempts, not 145")
    s.tasten("Return")
    s.warten_auf(lambda: s.fenster_namens("Information") is None, "the message to close")
    s.fokus_zurueck(haupt)
    warte_auf_felder(s, f"skala-{skala}-saat1-weg", haupt, skala,
                     lambda felder: nach_regel(felder, 33),
                     f"the 33-field path of the seed-1 maze at scale {skala}")

    # Animation on, a wait of 5 ms: the check box and the wait's spin edit at
    # their places in the settings window (points (16, 200) and (179, 197)).
    ex, ey, _, _ = s.geometrie(einstellungen)
    run("xdotool", "mousemove", "--sync", str(ex + round(24 * f)), str(ey + round(208 * f)),
        "click", "1", env=s.env)
    run("xdotool", "mousemove", "--sync", str(ex + round(195 * f)), str(ey + round(208 * f)),
        "click", "1", env=s.env)
    s.tasten("ctrl+a")
    run("xdotool", "type", "5", env=s.env)
    s.tasten("Tab")
    run("xdotool", "windowfocus", "--sync", str(haupt), env=s.env)

    # A maze the cap cuts both ways, scrolled by a wheel step down and across.
    breite = 25
    gross = irrgarten_datei(os.path.join(s.laufzeit, "gross.lab"), breite, breite, 24)
    oeffnen(s, haupt, "gross.lab")
    im_schirm(s, haupt, "the main window with the large maze")
    x, y, w, h = s.geometrie(haupt)
    # The open scrolled the entrance, the current field, into sight: first back
    # to the top-left corner, wheel steps up and to the left.
    run("xdotool", "mousemove", "--sync", str(x + w // 2), str(y + h // 2), "click",
        "--repeat", "10", "4", env=s.env)
    run("xdotool", "click", "--repeat", "10", "6", env=s.env)
    versatz = []

    def passend(felder, regel):
        return [(ox, oy) for ox in range(0, 12) for oy in range(0, 12)
                if all(regel.get((i + ox, j + oy)) == v for (i, j), v in felder.items())]

    def abgerollt(soll):
        # A wheel step turned before the large maze is in its place, or before the
        # step before it is done, would be lost or taken for the other.
        def pruefung(felder):
            regel = {(i, j): GELB if durchgang(gross, i, j) else BLAU
                     for i in range(2 * breite + 1) for j in range(2 * breite + 1)}
            orte = passend(felder, regel)
            return "" if soll(orte) else f"the fields in sight fit the places {orte[:4]}"
        return pruefung

    warte_auf_felder(s, f"skala-{skala}-gross", haupt, skala,
                     abgerollt(lambda orte: (0, 0) in orte),
                     f"the large maze unscrolled at scale {skala}", ex)
    run("xdotool", "click", "5", env=s.env)
    warte_auf_felder(s, f"skala-{skala}-runter", haupt, skala,
                     abgerollt(lambda orte: (0, 0) not in orte
                               and any(ox == 0 and oy > 0 for ox, oy in orte)),
                     f"the large maze scrolled down at scale {skala}", ex)
    run("xdotool", "click", "7", env=s.env)

    def verschoben(felder):
        regel = {(i, j): GELB if durchgang(gross, i, j) else BLAU
                 for i in range(2 * breite + 1) for j in range(2 * breite + 1)}
        passend = [(ox, oy) for ox in range(1, 12) for oy in range(1, 12)
                   if all(regel.get((i + ox, j + oy)) == v for (i, j), v in felder.items())]
        if len(passend) != 1:
            return f"the fields in sight fit {len(passend)} places of the maze"
        ox, oy = passend[0]
        if ox % 2 == 0 or oy % 2 == 0:
            return f"scrolled by {passend[0]} fields, not an odd number each way"
        versatz[:] = [(ox, oy, regel)]
        return ""

    warte_auf_felder(s, f"skala-{skala}-gerollt", haupt, skala, verschoben,
                     f"the large maze scrolled by an odd number of fields at scale {skala}", ex)
    ox, oy, regel = versatz[0]
    s.tasten("alt+l", "w")
    # While the mouse walks: every step on a passage field of the maze.
    schritte = 0
    ende = time.monotonic() + TIMEOUT
    while schritte < 5 and time.monotonic() < ende:
        time.sleep(0.5)
        bild = s.bildschirmfoto(f"skala-{skala}-animation")
        g = Geraetegitter(bild, s.geometrie(haupt), skala, ex)
        felder = g.felder()
        if felder is None:
            raise Fehlschlag(f"during the animated search at scale {skala}: {g.befund}")
        markiert = {(i + ox, j + oy): v for (i, j), v in felder.items() if v in (LIMONE, ROT)}
        falsch = [k for k in markiert if regel[k] != GELB]
        anders = [(i + ox, j + oy) for (i, j), v in felder.items()
                  if v not in (LIMONE, ROT) and v != regel[(i + ox, j + oy)]]
        if falsch or anders:
            raise Fehlschlag(f"animated steps at scale {skala}: on walls {falsch[:5]}, "
                             f"fields not as the rule says {anders[:5]}")
        schritte = len(markiert)
    if schritte < 5:
        raise Fehlschlag(f"the animated search showed {schritte} steps in sight at scale {skala}")
    print(f"scale {skala}: {schritte} steps in sight, scrolled by {(ox, oy)}")


def hauptteil_fuer(skala):
    def hauptteil(s):
        eine_skala(s, skala)
    return hauptteil


def main():
    """Each scale in a D-Bus session of its own: the accessibility bus ends with
    the X server it was started for."""
    skala = os.environ.get("ZW_E2E_SKALA")
    if skala:
        return starten(hauptteil_fuer(skala), __doc__, f"skala-{skala}")
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed: skipped")
        return SKIP
    if shutil.which("dbus-run-session") is None:
        raise SystemExit("dbus-run-session is missing (package dbus)")
    ergebnisse = []
    for skala in SKALEN:
        print(f"== scale {skala}", flush=True)
        # The accessibility bus keeps its socket in XDG_RUNTIME_DIR, else in the
        # home folder, where another test's bus would meet it.
        laufzeit = tempfile.mkdtemp(prefix="zw-e2e-atspi-")
        try:
            ergebnisse.append(subprocess.call(
                ["dbus-run-session", "--", sys.executable, *sys.argv],
                env=dict(os.environ, ZW_E2E_SKALA=skala, XDG_RUNTIME_DIR=laufzeit)))
        finally:
            shutil.rmtree(laufzeit, ignore_errors=True)
    return 0 if all(e == 0 for e in ergebnisse) else 1


if __name__ == "__main__":
    sys.exit(main())
