#!/usr/bin/env python3
"""The keyboard always has a home: after every window that had it closes, a
control of an active window has the keyboard, as a screen reader sees it.

Starts the program under Xvfb, with no window manager or with openbox, in a
D-Bus session of its own with the accessibility bus, and only types. After
each step the AT-SPI tree must have exactly one active window of the program,
the expected one, and in it a focused object, the expected one:
"Anleitung" and "Über das Programm" closed by their close boxes (in the about
box Tab goes from the credit to the links), the save dialog after saving a file,
the open dialog after opening it again, the question before overwriting it
(its text a plain label, as a reader speaks it with the alert), the save dialog
after "Nein" to it, the "Blindfisch" message that a colour box brought up (the
keyboard goes back to that box in the settings window) and the settings window
closed by its close box. At the end "Ja" to the close question ends the program
with status 0.

Usage: tastaturheim_e2e.py PROGRAM OUTPUT_DIR [openbox]
Exit status 77 (skipped) when Xvfb, or openbox where asked for, is not installed.
"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import (SKIP, Fehlschlag, beenden, in_eigener_sitzung, kinder,  # noqa: E402
                      run, schliessanfrage, starten, warten)

OPENBOX = sys.argv[3:] == ["openbox"]


def fokussiert(knoten, pyatspi, tiefe=12):
    """The focused object below knoten; a table's cells are not searched, the
    table itself counts."""
    if tiefe == 0:
        return None
    for kind in kinder(knoten):
        if kind is None:
            continue
        if kind.getState().contains(pyatspi.STATE_FOCUSED):
            return kind
        if kind.getRole() != pyatspi.ROLE_TABLE:
            gefunden = fokussiert(kind, pyatspi, tiefe - 1)
            if gefunden is not None:
                return gefunden
    return None


def hauptteil(s):
    try:
        import pyatspi
    except ImportError:
        raise Fehlschlag("pyatspi is missing (package python3-pyatspi)")
    s.xvfb_starten()
    if OPENBOX:
        s.openbox_starten()
    s.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    haupt = s.programm_starten()
    s.warten_auf(lambda: s.hat_fokus(haupt), "the main window to have the keyboard")
    desktop = pyatspi.Registry.getDesktop(0)
    programm = warten(lambda: next((a for a in kinder(desktop)
                                    if a is not None and a.name == "zirkelwerk"), None),
                      "the program on the accessibility bus")

    def heim():
        """(active window, focused object) as the tree tells them."""
        aktiv = [k for k in kinder(programm)
                 if k is not None and k.getState().contains(pyatspi.STATE_ACTIVE)]
        if len(aktiv) != 1:
            return None
        fokus = fokussiert(aktiv[0], pyatspi)
        return (aktiv[0], fokus) if fokus is not None else None

    def zuhause(schritt, fenster, rolle, name):
        """Waits until the window named fenster is the one active window and
        its focused object has the role and name."""
        gesehen = []

        def da():
            ergebnis = heim()
            gesehen[:] = [ergebnis]
            if ergebnis is None:
                return False
            f, o = ergebnis
            return f.name == fenster and o.getRoleName() == rolle and o.name == name
        try:
            warten(da, f"{schritt}: {rolle} {name!r} focused in {fenster!r}")
        except Fehlschlag as e:
            befund = gesehen[0] if gesehen else None
            raise Fehlschlag(f"{e}; the tree has "
                             + (f"{befund[1].getRoleName()} {befund[1].name!r} in "
                                f"{befund[0].name!r}" if befund else
                                "no single active window with a focused object"))
        print(f"{schritt}: {rolle} {name!r} focused in {fenster!r}")

    def tabelle(schritt):
        zuhause(schritt, "Zirkelwerk", "table", "Labyrinth")

    def oben(name):
        fenster = s.warten_auf(lambda: s.fenster_namens(name), f'"{name}"')
        s.warten_auf(lambda: s.hat_fokus(fenster), f'"{name}" to have the keyboard')
        return fenster

    tabelle("at start")
    s.tasten("alt+l", "k")

    # The information windows, closed by their close boxes; in the about box
    # Tab goes from the credit to the links.
    s.tasten("alt+h", "t")
    schliessanfrage(s.env["DISPLAY"], oben("Anleitung"))
    s.fenster_weg("Anleitung")
    tabelle('after "Anleitung"')
    s.tasten("alt+h", "i")
    info = oben("Über das Programm")
    zuhause("about box", "Über das Programm", "link", "© 2005 Zirkelwerk-Team")
    s.tasten("Tab")
    zuhause("about box", "Über das Programm", "link", "www.example.org")
    s.bildschirmfoto("info-tab")
    schliessanfrage(s.env["DISPLAY"], info)
    s.fenster_weg("Über das Programm")
    tabelle('after "Über das Programm"')

    # A file saved, then opened again.
    for tasten, titel, was in ((("alt+d", "s"), "Speichern unter", "saving"),
                               (("alt+d", "odiaeresis"), "Öffnen", "opening")):
        s.tasten(*tasten)
        oben(titel)
        s.tasten("ctrl+a")
        run("xdotool", "type", "--delay", "20", "Heim.lab", env=s.env)
        s.tasten("Return")
        s.fenster_weg(titel)
        s.warten_auf(lambda: os.path.exists(os.path.join(s.laufzeit, "Heim.lab")),
                     "Heim.lab to be saved")
        tabelle(f"after {was}")

    # The same name saved again: Qt's question before it overwrites is read
    # in full, its text an unrelated label that a reader speaks with the alert;
    # "Nein" goes back to the dialog's name field, Esc to the grid.
    s.tasten("alt+d", "s")
    oben("Speichern unter")
    s.tasten("ctrl+a")
    run("xdotool", "type", "--delay", "20", "Heim.lab", env=s.env)
    s.tasten("Return")
    zuhause("overwrite question", "Speichern unter", "push button", "Nein")
    frage = next(k for k in kinder(programm) if k is not None and k.getRoleName() == "alert")
    texte = [k for k in kinder(frage) if k is not None and k.getRoleName() == "label"]
    if ([k.name for k in texte] != ["Die Datei Heim.lab existiert bereits.\n"
                                    "Soll sie überschrieben werden?"]
            or texte[0].getRelationSet()
            or not texte[0].getState().contains(pyatspi.STATE_SHOWING)):
        raise Fehlschlag("the overwrite question's text is not a plain label that is shown: "
                         f"{[(k.name, k.getRelationSet()) for k in texte]}")
    s.tasten("n")
    zuhause("after Nein", "Speichern unter", "text", "Dateiname:")
    s.tasten("Escape")
    s.fenster_weg("Speichern unter")
    tabelle("after the save dialog")

    # The background colour set to the passage colour from the keyboard: the
    # message, and the keyboard back in the colour box.
    s.tasten("alt+o")
    oben("Einstellungen")
    zuhause("settings window", "Einstellungen", "spin button", "Ganghöhe")
    s.tasten("Tab")
    zuhause("settings window", "Einstellungen", "combo box", "Hintergrund")
    s.tasten("Up")
    oben("Fehler")
    s.tasten("Return")
    s.fenster_weg("Fehler")
    zuhause('after "Blindfisch"', "Einstellungen", "combo box", "Hintergrund")

    # The settings window closed by its close box.
    schliessanfrage(s.env["DISPLAY"], oben("Einstellungen"))
    s.fenster_weg("Einstellungen")
    tabelle("after the settings window")
    beenden(s)


if __name__ == "__main__":
    if OPENBOX and shutil.which("openbox") is None:
        print("openbox is not installed: skipped")
        sys.exit(SKIP)
    status = in_eigener_sitzung()
    if status is not None:
        sys.exit(status)
    del sys.argv[3:]
    sys.exit(starten(hauptteil, __doc__, "tastaturheim-openbox" if OPENBOX else "tastaturheim"))
