#!/usr/bin/env python3
"""The keyboard after a modal window closes, through the real window.

Starts the program under Xvfb, where no window manager hands the focus on, and
only types: after "Anleitung" is closed by its close box (WM_DELETE_WINDOW),
after the save dialog, centred on the screen, is left with Esc and after "Nein"
to the save dialog's overwrite question, the next keys must reach the window
then on top. At the end "Ja" to the close question ends the program with
status 0.

Usage: fokus_e2e.py PROGRAM OUTPUT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import Fehlschlag, beenden, run, schliessanfrage, starten  # noqa: E402


def hauptteil(s):
    s.xvfb_starten()
    haupt = s.programm_starten()
    # The first keys go nowhere before the window has the keyboard.
    s.warten_auf(lambda: s.hat_fokus(haupt), "the main window to have the keyboard")

    def info_mit_tasten():
        # Alt+H, I reach the main window only when it has the keyboard; typed
        # before it has, they would be lost whatever the program did.
        s.warten_auf(lambda: s.hat_fokus(haupt), "the main window to have the keyboard back")
        s.tasten("alt+h", "i")
        info = s.warten_auf(lambda: s.fenster_namens("Über das Programm"),
                            '"Über das Programm" from the keyboard')
        schliessanfrage(s.env["DISPLAY"], info)
        s.fenster_weg("Über das Programm")

    # 1. "Anleitung" closed by its close box.
    s.tasten("alt+h", "t")
    anleitung = s.warten_auf(lambda: s.fenster_namens("Anleitung"), '"Anleitung"')
    schliessanfrage(s.env["DISPLAY"], anleitung)
    s.fenster_weg("Anleitung")
    info_mit_tasten()

    # 2. The save dialog left with Esc; "Über das Programm" closed by its close
    # box was checked in 1 as well.
    s.tasten("alt+d", "s")
    dialog = s.warten_auf(lambda: s.fenster_namens("Speichern unter"), "the save dialog")
    # Centred on the 1280 x 1024 screen; without a window manager there is no frame.
    x, y, w, h = s.geometrie(dialog)
    if abs(2 * x + w - 1280) > 2 or abs(2 * y + h - 1024) > 2:
        raise Fehlschlag(f"the save dialog is at {(x, y)} with size {(w, h)}, not centred")
    s.tasten("Escape")
    s.fenster_weg("Speichern unter")
    info_mit_tasten()

    # 3. A file saved, then saved again under the same name: "Nein" to Qt's
    # question, and Esc then closes the save dialog.
    for mal in (1, 2):
        s.tasten("alt+d", "s")
        dialog = s.warten_auf(lambda: s.fenster_namens("Speichern unter"), "the save dialog")
        s.warten_auf(lambda: s.hat_fokus(dialog), "the save dialog to have the keyboard")
        s.tasten("ctrl+a")
        run("xdotool", "type", "--delay", "20", "Test.lab", env=s.env)
        s.tasten("Return")
        if mal == 1:
            s.fenster_weg("Speichern unter")
            s.warten_auf(lambda: os.path.exists(os.path.join(s.laufzeit, "Test.lab")),
                         "Test.lab to be saved")
            continue
        s.warten_auf(lambda: [f for f in s.sichtbare_fenster() if f != dialog
                              and s.name(f) not in ("Zirkelwerk", "")],
                     "the overwrite question")
        s.bildschirmfoto("ueberschreiben-frage")
        s.tasten("n")
        s.warten_auf(lambda: [s.name(f) for f in s.sichtbare_fenster()].count(
            "Speichern unter") == 1, "the overwrite question to close")
        s.tasten("Escape")
        s.fenster_weg("Speichern unter")
    info_mit_tasten()

    # 4. Datei > Beenden from the keyboard.
    beenden(s)


if __name__ == "__main__":
    sys.exit(starten(hauptteil, __doc__, "fokus"))
