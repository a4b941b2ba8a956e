#!/usr/bin/env python3
"""Drives the real zirkelwerk in an X window, the way a person uses it.

Starts Xvfb on a free display, starts the program, works its menu with the
access keys, and checks on screenshots what a person would see: the black
start grid with its grey lines; after the corridor size is changed in the
settings window and a maze constructed, every field of the 25 x 15 maze in
blue or yellow with nothing covered and all four menu captions in one row; the
result message below the window, the lime path; then mazes of other sizes
opened from files, every field as the file says, one cut across by the cap
with its bottom border in sight above the one scroll bar, and one cut on both
sides where both bars appear and the bottom border can be scrolled into view;
then quits through the close question and expects exit status 0. The program
runs with a home folder of its own whose configuration holds what Qt's file
dialog left in an earlier run: the program must neither change nor add anything
there, and the temporary folder it keeps Qt's settings in for the run must be
gone when it has ended.

Usage: fenster_e2e.py PROGRAM OUTPUT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import (BLAU, GELB, LIMONE, SCHWARZ, SILBER, Fehlschlag, Gitter,  # noqa: E402
                      anteil, beenden, durchgang, gitter_ursprung, haeufigste, inhalt,
                      labyrinthdatei, run, silber_anzahl, starten, warte_auf_gitter)

FELD_SCHRITT = 11  # 10-pixel fields and a 1-pixel line at start
START_SPALTEN, START_ZEILEN = 51, 31

# The mazes opened from files: width, length, corridor size. The last two are cut
# by the size rule's cap, across only and on both sides.
DATEIEN = ((25, 15, 9), (5, 5, 9), (50, 50, 4), (10, 10, 24), (50, 15, 10), (50, 50, 9))


def startgitter(s, haupt):
    """At start: a black grid of 51 x 31 fields, all in view, with a silver line
    after every field."""
    fenster = s.geometrie(haupt)

    def pruefung(bild, farben):
        if anteil(farben, SCHWARZ) < 0.5 or anteil(farben, SILBER) < 0.1:
            return False
        ursprung = gitter_ursprung(bild, fenster)
        if ursprung is None:
            return False
        gx, gy = ursprung
        x, y, w, h = fenster
        linien = (silber_anzahl(bild, [(px, gy + 4) for px in range(x, x + w)]),
                  silber_anzahl(bild, [(gx + 4, py) for py in range(y, y + h)]))
        s.befund = f"grid at {(gx, gy)} with {linien[0]} vertical, {linien[1]} horizontal lines"
        return (linien == (START_SPALTEN, START_ZEILEN)
                and all(bild.farbe(gx + FELD_SCHRITT * i - 1, gy + 4) == SILBER
                        for i in range(1, START_SPALTEN + 1)))

    s.warte_auf_bild("start", fenster, pruefung,
                     "a black grid of 51 x 31 fields in view with silver lines at start")


def ganghoehe_hin_und_zurueck(s, haupt):
    """Optionen, then the corridor size from 9 to 10 and back to 9 in its spin
    edit: the main window takes the settings' 25 x 15 cells at 9 pixels."""
    einstellungen = s.einstellungen_oeffnen()
    ex, ey, _, _ = s.geometrie(einstellungen)
    if (ex, ey) != (935, 157):
        raise Fehlschlag(f"the settings window is at {(ex, ey)}, not at (935, 157)")
    run("xdotool", "mousemove", "--sync", str(ex + 80), str(ey + 170), "click", "1", env=s.env)
    s.tasten("Up", "Down")
    run("xdotool", "windowfocus", "--sync", str(haupt), env=s.env)


def konstruieren(s, haupt):
    """Labyrinth > Konstruieren: every field in sight and blue or yellow as a
    perfect maze, entered in the top border and left in the bottom border.
    Returns the colour of each field, the entrance and the exit field."""
    s.tasten("alt+l", "k")
    _, gesehen = warte_auf_gitter(s, "konstruiert-25x15-9", haupt, 9, 51, 31, None,
                                  "the whole 25 x 15 maze at 9 pixels after Konstruieren")
    gelb = [f for f, farbe in gesehen.items() if farbe == GELB]
    oben = [f for f in gelb if f[1] == 0]
    unten = [f for f in gelb if f[1] == 30]
    seiten = [f for f in gelb if f[0] in (0, 50)]
    pfosten = [f for f in gelb if f[0] % 2 == 0 and f[1] % 2 == 0]
    if (len(gelb), len(oben), len(unten), seiten, pfosten) != (2 * 25 * 15 + 1, 1, 1, [], []):
        raise Fehlschlag(f"not a perfect maze with one entrance and one exit: {len(gelb)} "
                         f"passage fields, {oben} at the top, {unten} at the bottom, "
                         f"{seiten} at the sides, {pfosten} on posts")
    return gesehen, oben[0], unten[0]


def fundmeldung(s, haupt):
    """Labyrinth > Wegsuche: the result message at the main window's bottom-left,
    beside the maze still unmarked; Enter closes it."""
    fenster = s.geometrie(haupt)
    s.tasten("alt+l", "w")
    meldung = s.warten_auf(lambda: s.fenster_namens("Information"), "the result message")
    mx, my, mw, mh = s.geometrie(meldung)
    if (mx, my) != (fenster[0], fenster[1] + fenster[3]):
        raise Fehlschlag(f"the result message is at {(mx, my)}, not below the main "
                         f"window's bottom-left corner {(fenster[0], fenster[1] + fenster[3])}")

    def mit_meldung(bild, farben):
        # The message has a light face; until its OK is pressed no path is painted.
        hell = sum(a for f, a in bild.zaehlen((mx, my, mw, mh)).items() if min(f) >= 0xE0)
        return (hell > 0.5 * mw * mh and farben.get(LIMONE, 0) == 0
                and anteil(farben, BLAU) > 0.2 and anteil(farben, GELB) > 0.2)

    s.warte_auf_bild("meldung", fenster, mit_meldung,
                     "the result message beside the unmarked maze")
    s.tasten("Return")
    s.warten_auf(lambda: s.fenster_namens("Information") is None,
                 "the result message to close on Enter")
    s.fokus_zurueck(haupt)


def pfad(s, haupt, gesehen, eingang, ausgang):
    """The path in lime on passages of the maze, from the entrance in the top
    border to the exit in the bottom border, and every other field as constructed."""
    def pruefung(bild, farben):
        g = Gitter(bild, s.geometrie(haupt), 9, 51, 31)
        if g.gx is None:
            return False
        felder = {(fx, fy): g.feldfarbe(fx, fy) for fx in range(51) for fy in range(31)}
        limone = [f for f, farbe in felder.items() if farbe == LIMONE]
        anders = [f for f, farbe in felder.items() if farbe not in (LIMONE, gesehen[f])]
        auf_mauern = [f for f in limone if gesehen[f] != GELB]
        ein, aus = felder[eingang], felder[ausgang]
        s.befund = (f"entrance {ein}, exit {aus}, {len(limone)} lime fields, "
                    f"changed {anders[:6]}, lime on walls {auf_mauern[:6]}")
        return (ein == LIMONE and aus == LIMONE and len(limone) >= 20 and not anders
                and not auf_mauern)

    s.warte_auf_bild("weg-25x15-9", s.geometrie(haupt), pruefung,
                     "the lime path from the top border to the bottom border after Wegsuche")


def oeffnen(s, haupt, breite, laenge, gang):
    """Datei > Öffnen with a serpentine of the given sizes; returns its cells."""
    name = f"serpentine-{breite}x{laenge}-{gang}.lab"
    zellen = labyrinthdatei(os.path.join(s.laufzeit, name), breite, laenge, gang)
    s.tasten("alt+d", "odiaeresis")
    dialog = s.warten_auf(lambda: s.fenster_namens("Öffnen"), "the open dialog")
    s.warten_auf(lambda: s.hat_fokus(dialog), "the open dialog to have the keyboard")
    if breite == 25:
        # The folder is listed by a thread of its own: the shot for a person once
        # two in a row agree.
        bereich = s.geometrie(dialog)
        vorige = []

        def ruhig(bild, farben):
            gleich = vorige == [farben]
            vorige[:] = [farben]
            return gleich

        s.warte_auf_bild("oeffnen-dialog", bereich, ruhig, "the open dialog to stand still")
    run("xdotool", "type", "--delay", "20", name, env=s.env)
    s.tasten("Return")
    s.fenster_weg("Öffnen")
    s.fokus_zurueck(haupt)
    # The dialog's state went to the run's own folder.
    s.warten_auf(lambda: [n for n in inhalt(s.temp) if n.endswith("/QtProject.conf")],
                 "Qt's settings of the run in the program's temporary folder")
    return zellen


def soll_farbe(zellen):
    """The colour of grid field (fx, fy) as the file's cells draw it."""
    return lambda fx, fy: GELB if durchgang(zellen, fx, fy) else BLAU


def ganz_in_sicht(s, haupt, zellen, gang, spalten, zeilen, groesse):
    """The whole maze in sight, every field as its file says."""
    warte_auf_gitter(s, f"geoeffnet-{groesse}", haupt, gang, spalten, zeilen, soll_farbe(zellen),
                     f"the whole {groesse} maze from its file")


def nur_quer_gekappt(s, haupt, zellen, gang, spalten, zeilen, groesse):
    """Only the width is cut: a bar across and none down, and above the bar the
    whole bottom border as its file says, without scrolling."""
    soll = soll_farbe(zellen)

    def pruefung(bild, farben):
        x, y, w, h = s.geometrie(haupt)
        maze = (BLAU, GELB)
        unten = [bild.farbe(px, y + h - 6) for px in range(x + 30, x + 300)]
        rechts = [bild.farbe(x + w - 6, py) for py in range(y + h - 200, y + h - 30)]
        g = Gitter(bild, (x, y, w, h), gang, spalten, zeilen)
        if g.gx is None:
            return False
        felder = [g.feldfarbe(fx, zeilen - 1) for fx in range(spalten)
                  if g.gx + fx * g.schritt + gang < x + w]
        s.befund = (f"bottom row {felder[:12]}, "
                    f"right strip {haeufigste(dict.fromkeys(rechts, 1))}")
        return (not any(f in maze for f in unten) and any(f in maze for f in rechts)
                and len(felder) > 10
                and felder == [soll(fx, zeilen - 1) for fx in range(len(felder))])

    s.warte_auf_bild(f"nur-breite-gekappt-{groesse}", (0, 0, 1, 1), pruefung,
                     f"the {groesse} maze cut across only, its bottom border in sight")


def beidseitig_gekappt(s, haupt, zellen, gang, spalten, zeilen, groesse):
    """Cut by the cap on both sides: both scroll bars, and scrolled down, the
    bottom border with the exit comes into view."""
    soll = soll_farbe(zellen)

    def mit_balken(bild, farben):
        x, y, w, h = s.geometrie(haupt)
        unten = [bild.farbe(px, y + h - 6) for px in range(x + 30, x + 300)]
        rechts = [bild.farbe(x + w - 6, py) for py in range(y + h - 200, y + h - 30)]
        maze = (BLAU, GELB)
        s.befund = f"bottom strip {haeufigste(dict.fromkeys(unten, 1))}"
        return (w > 1000 and not any(f in maze for f in unten)
                and not any(f in maze for f in rechts))

    s.warte_auf_bild(f"gekappt-{groesse}", (0, 0, 1, 1), mit_balken,
                     f"scroll bars on the {groesse} maze cut by the cap")
    x, y, w, h = s.geometrie(haupt)
    run("xdotool", "mousemove", "--sync", str(x + 100), str(y + 200), "click", "--repeat",
        "150", "--delay", "5", "5", env=s.env)

    def unterer_rand(bild, farben):
        x, y, w, h = s.geometrie(haupt)
        # The last silver line of the grid, just above the horizontal bar.
        py = y + h - 3
        while py > y and bild.farbe(x + 50, py) != SILBER:
            py -= 1
        g = Gitter(bild, (x, y, w, h), gang, spalten, zeilen)
        mitte = gang // 2
        felder = [bild.farbe(g.gx + fx * g.schritt + mitte, py - 1 - mitte)
                  for fx in range(spalten) if g.gx + fx * g.schritt + gang < x + w - 30]
        s.befund = f"bottom row at {py}: {felder[:12]}"
        return (len(felder) > 10
                and felder == [soll(fx, zeilen - 1) for fx in range(len(felder))])

    s.warte_auf_bild(f"gekappt-{groesse}-unten", (0, 0, 1, 1), unterer_rand,
                     f"the bottom border of the {groesse} maze scrolled into view")


def dateien_oeffnen(s, haupt):
    """Datei > Öffnen with mazes of other sizes: each is in sight whole, every
    field as its file says; where the cap cuts, scroll bars appear."""
    for breite, laenge, gang in DATEIEN:
        zellen = oeffnen(s, haupt, breite, laenge, gang)
        spalten, zeilen = 2 * breite + 1, 2 * laenge + 1
        quer = (gang + 1) * spalten + 10 > 1020
        hoch = (gang + 1) * zeilen + 56 > 760
        pruefen = (beidseitig_gekappt if hoch else nur_quer_gekappt) if quer or hoch \
            else ganz_in_sicht
        pruefen(s, haupt, zellen, gang, spalten, zeilen, f"{breite}x{laenge}-{gang}")


def hauptteil(s):
    s.xvfb_starten()
    haupt = s.programm_starten()
    print(f"main window {haupt:#x} at {s.geometrie(haupt)}")
    startgitter(s, haupt)
    ganghoehe_hin_und_zurueck(s, haupt)
    gesehen, eingang, ausgang = konstruieren(s, haupt)
    fundmeldung(s, haupt)
    pfad(s, haupt, gesehen, eingang, ausgang)
    dateien_oeffnen(s, haupt)
    beenden(s)


if __name__ == "__main__":
    sys.exit(starten(hauptteil, __doc__))
