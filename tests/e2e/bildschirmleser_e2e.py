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
import time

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


class Ereignisse:
    """The events of the accessibility bus from the maze's table and its cells,
    as a screen reader gets them: type and source name, in order."""

    def __init__(self, pyatspi):
        from gi.repository import GLib
        self.kontext = GLib.MainContext.default()
        self.alle = []
        self.pyatspi = pyatspi
        pyatspi.Registry.registerEventListener(self._gehoert, "object:", "focus:")

    def _gehoert(self, e):
        try:
            rolle, name = e.source.getRoleName(), e.source.name
        except Exception:  # a cell given up meanwhile
            rolle, name = "?", ""
        self.alle.append((e.type, rolle, name))

    def anfangen(self):
        """Forgets what was heard: a command begins."""
        self.alle = []

    def bis(self, passt, was):
        """Takes events until one for which passt(type, role, name) holds, which is
        the last of the command's: the bus keeps one program's events in order.
        Returns the events of the table and its cells since anfangen up to it."""
        ende = time.monotonic() + 20
        while time.monotonic() < ende:
            while self.kontext.pending():
                self.kontext.iteration(False)
            for i, ereignis in enumerate(self.alle):
                if passt(*ereignis):
                    # A cell given up by the time its event is read counts as a cell.
                    return [x for x in self.alle[:i + 1] if x[1] in ("table", "table cell", "?")]
            time.sleep(0.02)
        raise Fehlschlag(f"no event of {was}; heard {self.alle[-10:]}")


def hoechstens_eine_runde(ereignisse, was):
    """A command tells the table and its current cell, never its cells' names."""
    namen = [e for e in ereignisse if e[0] == "object:property-change:accessible-name"]
    if namen or len(ereignisse) > 12:
        raise Fehlschlag(f"{was} sent {len(ereignisse)} events of the table, "
                         f"{len(namen)} of them names: {ereignisse[:12]}")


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
    ereignisse = Ereignisse(pyatspi)
    ereignisse.anfangen()
    s.tasten("alt+l", "k")
    # The entrance's cell gets the keyboard once the command is done.
    gehoert = ereignisse.bis(lambda art, rolle, name: art == "focus:" and rolle == "table cell"
                             and name.startswith("Eingang"), "the entrance's focus")
    hoechstens_eine_runde(gehoert, "the construct")
    warten(lambda: zahlen(tabelle.description) == [25, 15] and
           sum(zellenname(t.getAccessibleAt(0, x), x, 0) == "Eingang" for x in range(51)) == 1,
           "the maze's entrance in the table")
    # The focused, selected cell is the entrance's; its neighbour is neither.
    spalte = next(x for x in range(51) if zellenname(t.getAccessibleAt(0, x), x, 0) == "Eingang")
    zustand = t.getAccessibleAt(0, spalte).getState()
    if not (zustand.contains(pyatspi.STATE_FOCUSED) and zustand.contains(pyatspi.STATE_SELECTED)
            and t.isSelected(0, spalte)):
        raise Fehlschlag(f"the entrance's cell is not the focused, selected one: "
                         f"{zustand.getStates()}")
    nachbar = t.getAccessibleAt(1, spalte)
    if nachbar.getState().contains(pyatspi.STATE_SELECTED) or t.isSelected(1, spalte):
        raise Fehlschlag("a second cell is selected")
    # A move: the cell below gets the selection and the focus, at once.
    ereignisse.anfangen()
    s.tasten("Down")
    ereignisse.bis(lambda art, rolle, name: art == "focus:" and rolle == "table cell"
                   and name.endswith(f", Zeile 2, Spalte {spalte + 1}"), "the move's focus")
    if not (t.isSelected(1, spalte) and not t.isSelected(0, spalte)):
        raise Fehlschlag("the selection did not follow the move down")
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
    ereignisse.anfangen()
    s.tasten("alt+l", "w")
    meldung = fenster("Information")
    versuche = versuche_aus_meldung(meldung)
    s.tasten("Return")
    # The search ends with the table's new description, which counts the
    # attempts after width and length.
    gehoert = ereignisse.bis(lambda art, rolle, name: art == "object:property-change:"
                             "accessible-description" and rolle == "table", "the search's end")
    hoechstens_eine_runde(gehoert, "the search")
    warten(lambda: zahlen(tabelle.description) == [25, 15, versuche],
           f"the description with width 25, length 15 and {versuche} attempts")
    befund = namen_gegen_bildschirm(
        s, haupt, tabelle,
        lambda n: LIMONE if "Lösung" in n else BLAU if n == "Mauer" else GELB)
    if befund:
        raise Fehlschlag(f"after the search: {befund}")
    schreiben(s, "labyrinth-weg-atspi.txt",
              [f"description={tabelle.description!r}"] + tabellenzeilen(tabelle, 5))

    # The corridor size renames no field: once the path is off the grid (the first
    # change takes it away), nothing of the table is told, up to the wait time's
    # change after it.
    spin = finden(einstellungen, lambda k: k.name == "Ganghöhe" and k.getRoleName() == "spin button")
    spin.queryValue().currentValue = 11
    warten(lambda: len(zahlen(tabelle.description)) == 2, "the path to go with the new size")
    ereignisse.anfangen()
    for name, wert in (("Ganghöhe", 12), ("Wartezeit", 50)):
        finden(einstellungen, lambda k, n=name: k.name == n and k.getRoleName() == "spin button"
               ).queryValue().currentValue = wert
    gehoert = ereignisse.bis(lambda art, rolle, name: art == "object:property-change:"
                             "accessible-value" and name == "Wartezeit", "the wait time's change")
    if gehoert:
        raise Fehlschlag(f"the corridor size sent events of the table: {gehoert[:12]}")
    warten(lambda: tabelle.queryComponent().getExtents(0).width > 51 * 11,
           "the grid's fields of 12 pixels")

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
