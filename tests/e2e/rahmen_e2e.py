#!/usr/bin/env python3
"""Where the real zirkelwerk puts its windows with their frames, title bar
included, on a 1366 x 768 screen under Xvfb, with openbox and without a window
manager, at the scales 1 and 2 (QT_SCALE_FACTOR).

The main window's frame is centred on the screen from the moment it is first
seen and stays there; after a size change it is centred again about the same
middle, so nothing jumps. The open and the save dialog lie with their frames
inside the screen, centred. Frames are measured in device pixels: the window
manager's frame extents around the window's own place.

Usage: rahmen_e2e.py PROGRAM OUTPUT_DIR [openbox]
Exit status 77 (skipped) when Xvfb, or openbox where asked for, is not installed.
"""

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import SKIP, Fehlschlag, beenden, run, starten  # noqa: E402

OPENBOX = len(sys.argv) > 3 and sys.argv.pop(3) == "openbox"
SCHIRM = (1366, 768)
SKALEN = ("1", "2")


def mitte(rahmen):
    x, y, w, h = rahmen
    return x + w / 2, y + h / 2


def zentriert_im_schirm(rahmen, skala, was):
    """The frame lies inside the screen with equal room on either side, give or
    take the point the centre is rounded to."""
    x, y, w, h = rahmen
    if x < 0 or y < 0 or x + w > SCHIRM[0] or y + h > SCHIRM[1]:
        raise Fehlschlag(f"{was}: frame {rahmen} reaches off the {SCHIRM} screen")
    spiel = 2 * float(skala)
    for links, rechts, achse in ((x, SCHIRM[0] - x - w, "x"), (y, SCHIRM[1] - y - h, "y")):
        if abs(links - rechts) > spiel:
            raise Fehlschlag(f"{was}: frame {rahmen} not centred in {achse}, "
                             f"{links} px before it and {rechts} after")


def gerahmt(s, fenster, was):
    return s.warten_auf(lambda: s.rahmen(fenster), f"{was} to be framed")


def hauptfenster_pruefen(s, haupt, skala):
    erst = gerahmt(s, haupt, "the main window")
    print(f"main window at start: frame {erst}")
    zentriert_im_schirm(erst, skala, "main window at start")
    s.bildschirmfoto(f"start-{skala}")

    # Still there once the settings window is up, and centred about the same
    # middle after the length goes one up and back.
    einstellungen = s.einstellungen_oeffnen()
    gerahmt(s, einstellungen, "the settings window")
    jetzt = s.rahmen(haupt)
    if jetzt != erst:
        raise Fehlschlag(f"the main window moved from {erst} to {jetzt} by itself")
    s.tasten("Up")
    gross = s.warten_auf(lambda: anders_hoch(s.rahmen(haupt), erst), "the main window to grow")
    s.tasten("Down")
    danach = s.warten_auf(lambda: anders_hoch(s.rahmen(haupt), gross),
                          "the main window to shrink again")
    print(f"main window after a size change: frame {danach}")
    zentriert_im_schirm(danach, skala, "main window after a size change")
    for a, b, achse in zip(mitte(erst), mitte(danach), "xy"):
        if abs(a - b) > 2 * float(skala):
            raise Fehlschlag(f"the main window's middle jumped in {achse} from {mitte(erst)} "
                             f"to {mitte(danach)}")
    s.bildschirmfoto(f"geaendert-{skala}")


def anders_hoch(rahmen, vorher):
    """The frame once its height is no longer that of vorher."""
    return rahmen if rahmen and rahmen[3] != vorher[3] else None


def dateidialog_pruefen(s, haupt, skala, tasten, titel):
    run("xdotool", "windowfocus", "--sync", str(haupt), env=s.env)
    s.tasten(*tasten)
    dialog = s.warten_auf(lambda: s.fenster_namens(titel), f'the dialog "{titel}"')
    rahmen = gerahmt(s, dialog, f'the dialog "{titel}"')
    print(f'"{titel}": frame {rahmen}')
    s.bildschirmfoto(f"{titel.split()[0].lower()}-{skala}")
    zentriert_im_schirm(rahmen, skala, f'"{titel}"')
    s.tasten("Escape")
    s.fenster_weg(titel)


def hauptteil_fuer(skala):
    def hauptteil(s):
        s.xvfb_starten(f"{SCHIRM[0]}x{SCHIRM[1]}x24")
        s.env["QT_SCALE_FACTOR"] = skala
        if OPENBOX:
            s.openbox_starten()
        haupt = s.programm_starten()
        hauptfenster_pruefen(s, haupt, skala)
        dateidialog_pruefen(s, haupt, skala, ("alt+d", "Return"), "Öffnen")
        dateidialog_pruefen(s, haupt, skala, ("alt+d", "Down", "Return"), "Speichern unter")
        run("xdotool", "windowfocus", "--sync", str(haupt), env=s.env)
        beenden(s)
    return hauptteil


def main():
    if OPENBOX and shutil.which("openbox") is None:
        print("openbox is not installed: skipped")
        return SKIP
    ergebnis = 0
    for skala in SKALEN:
        print(f"--- scale {skala}")
        ordner = f"rahmen-{'openbox' if OPENBOX else 'ohne'}-{skala}"
        status = starten(hauptteil_fuer(skala), __doc__, ordner)
        if status == SKIP:
            return SKIP
        ergebnis = ergebnis or status
    return ergebnis


if __name__ == "__main__":
    sys.exit(main())
