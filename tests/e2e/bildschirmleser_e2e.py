#!/usr/bin/env python3
"""The real program as a screen reader reads it, through the desktop's AT-SPI tree.

Starts a D-Bus session of its own (dbus-run-session) with the accessibility bus
of at-spi2-core, Xvfb, and the program with Qt's bridge to that bus, then reads
the tree with pyatspi as a screen reader does: the settings window is a frame
whose four spin buttons carry the values they show (25, 15, 9, 100) and their
ranges; the maze is a table of 51 x 31 cells. After a maze is constructed every
cell is named by what its field is, and the names agree with the colours on a
screenshot, field by field; after the search the path's cells are named
"Lösung" exactly where the screen shows the solution colour, and the table's
description tells the attempts the result message counted. The instructions'
text is named "Anleitung", the about box's two links are links to their
targets. The windows' trees and the first rows of the maze table are written as
text beside the screenshots.

Usage: bildschirmleser_e2e.py PROGRAM OUTPUT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import (BLAU, GELB, LIMONE, Fehlschlag, Gitter, beenden, finden,  # noqa: E402
                      in_eigener_sitzung, kinder, schliessanfrage, starten, versuche_aus_meldung,
                      warten, zahlen, zellenname)


def baum(knoten, einzug=0, zeilen=None):
    """The tree below knoten as text: role, name, description, value."""
    zeilen = [] if zeilen is None else zeilen
    teile = [knoten.getRoleName(), repr(knoten.name)]
    if knoten.description:
        teile.append(f"description={knoten.description!r}")
    try:
        wert = knoten.queryValue()
        teile.append(f"value={wert.currentValue:g} ({wert.minimumValue:g}..{wert.maximumValue:g})")
    except NotImplementedError:
        pass
    zeilen.append("  " * einzug + " ".join(teile))
    for kind in kinder(knoten):
        if kind is not None:
            baum(kind, einzug + 1, zeilen)
    return zeilen


def tabellenzeilen(tabelle, zeilen):
    """The first rows of the table, a cell's name in each column."""
    t = tabelle.queryTable()
    text = []
    for y in range(zeilen):
        namen = [t.getAccessibleAt(y, x).name for x in range(t.nColumns)]
        text.append(f"{t.getRowDescription(y)}: " + " | ".join(namen))
    return text


def schreiben(s, name, zeilen):
    with open(os.path.join(s.ausgabe, name), "w", encoding="utf-8") as f:
        f.write("\n".join(zeilen) + "\n")


def namen_gegen_bildschirm(s, haupt, tabelle, farbe_von):
    """'' when every cell's name agrees with its field's colour on a screenshot."""
    t = tabelle.queryTable()
    gitter = Gitter(s.bildschirmfoto("tabelle"), s.geometrie(haupt), 10, t.nColumns, t.nRows)
    if gitter.gx is None:
        return "no grid on the screenshot"
    for x in range(t.nColumns):
        for y in range(t.nRows):
            name = zellenname(t.getAccessibleAt(y, x), x, y)
            if gitter.feldfarbe(x, y) != farbe_von(name):
                return f"cell ({x}, {y}) is {name!r}, the screen shows {gitter.feldfarbe(x, y)}"
    return ""


def hauptteil(s):
    try:
        import pyatspi
    except ImportError:
        raise Fehlschlag("pyatspi is missing (package python3-pyatspi)")
    s.xvfb_starten()
    # Qt's bridge talks to the accessibility bus only when the desktop says a
    # screen reader is there; this session has no desktop to say it.
    s.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    haupt = s.programm_starten()
    desktop = pyatspi.Registry.getDesktop(0)
    programm = warten(lambda: next((a for a in kinder(desktop)
                                    if a is not None and a.name == "zirkelwerk"), None),
                      "the program on the accessibility bus")

    def fenster(name):
        return warten(lambda: next((k for k in kinder(programm)
                                    if k is not None and k.name == name), None), f'"{name}"')

    # 1. The settings window and its four spin buttons.
    s.tasten("alt+o")
    einstellungen = fenster("Einstellungen")
    if einstellungen.getRoleName() != "frame":
        raise Fehlschlag(f'"Einstellungen" is a {einstellungen.getRoleName()}, not a frame')
    schreiben(s, "einstellungen-atspi.txt", baum(einstellungen))
    for name, wert, kleinster, groesster in (("Breite", 25, 5, 50), ("Länge", 15, 5, 50),
                                             ("Ganghöhe", 9, 4, 24), ("Wartezeit", 100, 1, 200)):
        knopf = finden(einstellungen, lambda k: k.name == name and k.getRoleName() == "spin button")
        if knopf is None:
            raise Fehlschlag(f'no spin button "{name}"')
        v = knopf.queryValue()
        if (v.currentValue, v.minimumValue, v.maximumValue) != (wert, kleinster, groesster):
            raise Fehlschlag(f'"{name}" reports {v.currentValue} in {v.minimumValue}..'
                             f"{v.maximumValue}, shows {wert} in {kleinster}..{groesster}")

    # 2. The table at start, then a maze: its cells against the screen, where the
    # fields are still 10 pixels.
    hauptfenster = fenster("Zirkelwerk")
    tabelle = finden(hauptfenster, lambda k: k.getRoleName() == "table")
    if tabelle is None or tabelle.name != "Labyrinth":
        raise Fehlschlag(f"no table named Labyrinth in the main window: {baum(hauptfenster)}")
    t = tabelle.queryTable()
    if (t.nColumns, t.nRows) != (51, 31):
        raise Fehlschlag(f"the table has {t.nColumns} x {t.nRows} cells, not 51 x 31")
    subprocess.run(["xdotool", "windowfocus", "--sync", str(haupt)], env=s.env, check=True)
    s.tasten("alt+l", "k")
    warten(lambda: zahlen(tabelle.description) == [25, 15] and
           sum(zellenname(t.getAccessibleAt(0, x), x, 0) == "Eingang" for x in range(51)) == 1,
           "the maze's entrance in the table")
    namen = {zellenname(t.getAccessibleAt(y, x), x, y) for x in range(51) for y in range(31)}
    if namen != {"Mauer", "Gang", "Eingang", "Ausgang"}:
        raise Fehlschlag(f"the maze's cells are named {sorted(namen)}")
    befund = namen_gegen_bildschirm(s, haupt, tabelle,
                                    lambda n: BLAU if n == "Mauer" else GELB)
    if befund:
        raise Fehlschlag(f"after construct: {befund}")
    schreiben(s, "labyrinth-atspi.txt",
              [f"{tabelle.getRoleName()} {tabelle.name!r} description={tabelle.description!r} "
               f"{t.nColumns} x {t.nRows}"] + tabellenzeilen(tabelle, 5))

    # 3. The search: the result message, then the path in the table.
    s.tasten("alt+l", "w")
    meldung = fenster("Information")
    versuche = versuche_aus_meldung(meldung)
    s.tasten("Return")
    # The description counts the attempts after width and length.
    warten(lambda: zahlen(tabelle.description) == [25, 15, versuche],
           f"the description with width 25, length 15 and {versuche} attempts")
    befund = namen_gegen_bildschirm(
        s, haupt, tabelle,
        lambda n: LIMONE if "Lösung" in n else BLAU if n == "Mauer" else GELB)
    if befund:
        raise Fehlschlag(f"after the search: {befund}")
    schreiben(s, "labyrinth-weg-atspi.txt",
              [f"description={tabelle.description!r}"] + tabellenzeilen(tabelle, 5))

    # 4. The instructions' memo by its name, the about box's links by their targets.
    def modal(tasten, name, datei, pruefen):
        s.tasten(*tasten)
        knoten = fenster(name)
        schreiben(s, datei, baum(knoten))
        pruefen(knoten)
        schliessanfrage(s.env["DISPLAY"], s.warten_auf(lambda: s.fenster_namens(name), name))
        s.fenster_weg(name)

    def anleitung(knoten):
        if finden(knoten, lambda k: k.name == "Anleitung" and k.getRoleName() == "text") is None:
            raise Fehlschlag(f"no text named Anleitung: {baum(knoten)}")

    def links(knoten):
        ziele = sorted(k.description for k in [
            finden(knoten, lambda k, n=n: k.getRoleName() == "link" and k.name == n)
            for n in ("www.example.org", "maus@example.org")] if k is not None)
        if ziele != ["https://www.example.org/", "mailto:maus@example.org?subject=Probieren"]:
            raise Fehlschlag(f"the about box's links: {baum(knoten)}")

    modal(("alt+h", "t"), "Anleitung", "anleitung-atspi.txt", anleitung)
    modal(("alt+h", "i"), "Über das Programm", "info-atspi.txt", links)

    beenden(s)


if __name__ == "__main__":
    status = in_eigener_sitzung()
    sys.exit(status if status is not None else starten(hauptteil, __doc__, "bildschirmleser"))
