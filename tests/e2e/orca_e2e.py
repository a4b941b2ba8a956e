#!/usr/bin/env python3
"""What the real Orca says of the program, read from Orca's debug log.

Runs in a D-Bus session of its own with Xvfb, openbox, the accessibility bus and
Orca, which gets a speech server that says nothing (speech-dispatcher blocks
without an audio device; Orca logs every utterance before it hands it on) and
the one preference a maze needs: a move up or down speaks the field, not the
whole row of 101 fields (Orca+F11 switches the same). The sizes 50 x 50 are
typed in the settings window and a click into the grid gives it the keyboard.
A construct speaks the entrance's field, name first, then its place; three
arrow keys from
there speak each field the same way. The search's result is spoken at most
1.5 s after Orca took its key (the goal is 0.3 s; the time is printed). Last, Datei > Öffnen with a 50 x 50 maze, and
Orca is asked where the keyboard is (KP_Enter). The speech is written to
orca-rede.txt beside the screenshots.

Usage: orca_e2e.py PROGRAM OUTPUT_DIR
Exit status 77 (skipped) when Xvfb or Orca is not installed.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import (SKIP, Fehlschlag, in_eigener_sitzung,  # noqa: E402
                      ja_und_ende, labyrinthdatei, run, schliessanfrage, starten)

ZEIT = 20.0  # seconds Orca may take to say one thing
# Seconds from the search's key to the spoken result. The goal is 0.3 s, which
# Orca's own handling of the menu's, the grid's and the dialog's twenty events
# nearly fills on a busy machine; the test holds a bound that no machine's speed
# decides but that a change told field by field (19.6 s) breaks, and prints the
# time measured.
ANTWORTZEIT = 1.5
FELD = r"(?:Mauer|Gang|Eingang|Ausgang|Lösung|Irrweg)(?:, (?:Eingang|Ausgang|Lösung|Irrweg))*"

# Whether Orca can say where the keyboard is after Datei > Öffnen: the focus
# comes home to the main window once the dialog is gone. False makes the check
# an expected failure, reported and passed.
FOKUS_NACH_OEFFNEN_ERWARTET = True


class Orcaprotokoll:
    """Orca's debug log as it grows: what was spoken, and when Orca took a key."""

    ZEITSTEMPEL = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - ")

    def __init__(self, pfad):
        self.pfad = pfad
        self.gelesen = 0  # utterances handed out so far

    def _zeilen(self):
        try:
            with open(self.pfad, encoding="utf-8", errors="replace") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    @classmethod
    def _sekunden(cls, zeile):
        m = cls.ZEITSTEMPEL.match(zeile)
        return int(m.group(1)) * 3600 + int(m.group(2)) * 60 + float(m.group(3)) if m else None

    def ereignisse(self):
        """[(seconds, 'rede', text) or (seconds, 'taste', name)] in log order."""
        ergebnis = []
        taste = None
        for zeile in self._zeilen():
            zeit = self._sekunden(zeile)
            if taste is not None and zeit is not None:
                ergebnis.append((zeit, "taste", taste))
                taste = None
            m = re.match(r"^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '(.*)' \(\d+\) vvvvv", zeile)
            if m:
                taste = m.group(1)
                continue
            m = re.search(r" - SPEECH OUTPUT: '(.*)' ?\{'established", zeile)
            if m and zeit is not None:
                ergebnis.append((zeit, "rede", m.group(1)))
        return ergebnis

    def rede(self):
        return [(z, t) for z, art, t in self.ereignisse() if art == "rede"]

    def neu(self):
        """The utterances since the last call."""
        alle = self.rede()
        neue = alle[self.gelesen:]
        self.gelesen = len(alle)
        return neue

    def warte_auf(self, muster, was, zeit=ZEIT):
        """The first new utterance matching muster (a regular expression), with
        its time; the utterances before it are passed over."""
        ende = time.monotonic() + zeit
        gesehen = []
        while time.monotonic() < ende:
            for zeitpunkt, text in self.neu():
                gesehen.append(text)
                if re.search(muster, text):
                    return zeitpunkt, text
            time.sleep(0.05)
        raise Fehlschlag(f"Orca did not say {was} within {zeit} s; it said {gesehen[-12:]}")


def orca_da():
    if shutil.which("orca") is None:
        return False
    return subprocess.run(["/usr/bin/python3", "-c", "import orca.speechserver"],
                          capture_output=True).returncode == 0


def fenstermanager(s):
    verwalter = subprocess.Popen(["openbox", "--sm-disable"], env=s.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ende = time.monotonic() + ZEIT
    while "window id" not in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=s.env):
        if time.monotonic() > ende:
            raise Fehlschlag("openbox did not start")
        time.sleep(0.05)
    return verwalter


def orca_starten(s):
    """Orca with its own settings folder and the silent speech server; returns
    the process and its log."""
    # A home of its own, so nothing of Orca's lands in the program's settings.
    heim = os.path.join(s.temp_orca, "heim")
    einstellungen = os.path.join(heim, "orca")
    os.makedirs(einstellungen)
    with open(os.path.join(einstellungen, "user-settings.conf"), "w", encoding="utf-8") as f:
        json.dump({"general": {"speechServerFactory": "stumme_sprachausgabe",
                               "speechServerInfo": None,
                               "readFullRowInGUITable": False},
                   "pronunciations": {}, "keybindings": {},
                   "profiles": {"default": {"profile": ["Default", "default"]}}}, f)
    log = os.path.join(s.ausgabe, "orca-debug.out")
    if os.path.exists(log):
        os.remove(log)
    umgebung = dict(s.env, PYTHONPATH=os.path.dirname(os.path.abspath(__file__)), HOME=heim,
                    XDG_CONFIG_HOME=os.path.join(heim, ".config"),
                    XDG_DATA_HOME=os.path.join(heim, ".local", "share"),
                    XDG_CACHE_HOME=os.path.join(heim, ".cache"))
    # Orca's own launcher refuses to start beside any other Orca of the same
    # user on the machine, in another session too; this one starts it the same
    # way without that check, so tests may run side by side.
    start = ("import sys\n"
             "from orca import debug, orca\n"
             "debug.debugLevel = debug.LEVEL_ALL\n"
             "debug.eventDebugLevel = debug.LEVEL_OFF\n"
             # Line by line: Orca writes its log without flushing it.
             "debug.debugFile = open(sys.argv[2], 'w', buffering=1)\n"
             # SIGUSR1 writes where Orca stands into its log, for a failure's report.
             "import faulthandler, signal\n"
             "faulthandler.register(signal.SIGUSR1, file=debug.debugFile, all_threads=True)\n"
             "manager = orca.getSettingsManager()\n"
             "manager.activate(sys.argv[1], {})\n"
             "sys.path.insert(0, manager.getPrefsDir())\n"
             "sys.exit(orca.main())\n")
    prozess = subprocess.Popen(["/usr/bin/python3", "-c", start, einstellungen, log],
                               env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    protokoll = Orcaprotokoll(log)
    protokoll.warte_auf(r"^Screen reader on", "that it is on", 60.0)
    return prozess, protokoll


def menue(s, orca_log, taste):
    """Alt+taste as a user gives it: Alt first, and the letter once Orca has
    taken Alt. Qt hands each key to Orca and acts on it after Orca's answer,
    but takes a menu's shortcut at once: a letter sent with Alt would open the
    menu before Alt arrives, and Alt arriving then closes it again."""
    alt = sum(1 for _, art, t in orca_log.ereignisse() if art == "taste" and t == "Alt_L")
    run("xdotool", "keydown", "Alt_L", env=s.env)
    ende = time.monotonic() + ZEIT
    while sum(1 for _, art, t in orca_log.ereignisse() if art == "taste" and t == "Alt_L") == alt:
        if time.monotonic() > ende:
            raise Fehlschlag("Orca did not take the key Alt")
        time.sleep(0.05)
    run("xdotool", "key", taste, env=s.env)
    run("xdotool", "keyup", "Alt_L", env=s.env)


def ort(text):
    """(row, column) from 1 of the place an utterance names, or None."""
    m = re.search(r", Zeile (\d+), Spalte (\d+)", text)
    return (int(m.group(1)), int(m.group(2))) if m else None


def oeffnen_und_fragen(s, orca_log, rede):
    """Datei > Öffnen with a 50 x 50 maze from the keyboard, then "where am I"
    (KP_Enter): Orca must say where the keyboard is."""
    name = "serpentine-50x50.lab"
    labyrinthdatei(os.path.join(s.laufzeit, name), 50, 50, 9)
    menue(s, orca_log, "d")
    orca_log.warte_auf(r"^Öffnen", "the menu Datei")
    s.tasten("Return")
    dialog = s.warten_auf(lambda: s.fenster_namens("Öffnen"), "the open dialog")
    s.warten_auf(lambda: s.hat_fokus(dialog), "the open dialog to have the keyboard")
    run("xdotool", "type", "--delay", "20", name, env=s.env)
    s.tasten("Return")
    s.fenster_weg("Öffnen")
    orca_log.neu()
    s.tasten("KP_Enter")
    _, wo = orca_log.warte_auf(r"Labyrinth|Zeile \d+, Spalte \d+|current location",
                               "where the keyboard is after the open")
    if "current location" in wo:
        raise Fehlschlag(f"after the open Orca says {wo!r}")
    rede.append(("open, where am I", wo))


def keyboard_nach_oeffnen(s, orca_log, rede):
    """The check after an open, an expected failure until the keyboard has a home
    after the result message and the open."""
    try:
        oeffnen_und_fragen(s, orca_log, rede)
    except Fehlschlag as e:
        if FOKUS_NACH_OEFFNEN_ERWARTET:
            raise
        print(f"EXPECTED FAILURE (the keyboard has no home after a message or an open yet): {e}")
        return False
    if not FOKUS_NACH_OEFFNEN_ERWARTET:
        print("UNEXPECTED PASS: the keyboard has a home after an open; "
              "set FOKUS_NACH_OEFFNEN_ERWARTET")
    return True


def hauptteil(s):
    if not orca_da():
        print("Orca is not installed (package orca): skipped")
        raise SystemExit(SKIP)
    s.temp_orca = tempfile.mkdtemp(prefix="zw-e2e-orca-")
    try:
        pruefen(s)
    finally:
        shutil.rmtree(s.temp_orca, ignore_errors=True)


def pruefen(s):
    s.xvfb_starten()
    verwalter = fenstermanager(s)
    orca = None
    try:
        orca, orca_log = orca_starten(s)
        sprechen(s, orca_log)
    finally:
        for prozess in (orca, verwalter):
            if prozess is not None:
                prozess.terminate()
                try:
                    prozess.wait(5)
                except subprocess.TimeoutExpired:
                    prozess.kill()
                    prozess.wait()


def sprechen(s, orca_log):
    rede = []
    try:
        s.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        haupt = s.programm_starten()
        run("xdotool", "windowactivate", "--sync", str(haupt), env=s.env)
        orca_log.warte_auf(r"^table with 31 rows 51 columns", "the maze's table with the keyboard")

        # 1. A maze of 50 x 50 cells: the two sizes typed in the settings window.
        s.tasten("alt+o")
        orca_log.warte_auf(r"Länge", "the settings window's first field")
        s.tasten("ctrl+a", "5", "0", "Tab", "ctrl+a", "5", "0", "Tab")
        einstellungen = s.warten_auf(lambda: s.fenster_namens("Einstellungen"), "the settings")
        schliessanfrage(s.env["DISPLAY"], einstellungen)
        s.fenster_weg("Einstellungen")
        # A click into the grid makes the field under it current and gives the
        # grid the keyboard, with or without a window manager.
        run("xdotool", "windowactivate", "--sync", str(haupt), env=s.env)
        run("xdotool", "mousemove", "--window", str(haupt), "60", "120", "click", "1", env=s.env)
        _, text = orca_log.warte_auf(rf"^{FELD}, Zeile \d+, Spalte \d+", "the field clicked")
        rede.append(("click", text))

        # 2. Construct: the entrance's field, name first, then its place.
        s.tasten("alt+l", "k")
        _, eingang = orca_log.warte_auf(r"^Eingang, Zeile \d+, Spalte \d+", "the entrance")
        rede.append(("construct", eingang))
        zeile, spalte = ort(eingang)
        if zeile != 1:
            raise Fehlschlag(f"the entrance is said to lie in row {zeile}, not at the top")

        # 3. Three arrow keys from the entrance: into the maze, then right twice.
        # Right twice, or left where the entrance lies near the right wall.
        seite = ("Right", (0, 1)) if spalte + 2 <= 2 * 50 + 1 else ("Left", (0, -1))
        for taste, (dz, ds) in (("Down", (1, 0)), seite, seite):
            zeile, spalte = zeile + dz, spalte + ds
            s.tasten(taste)
            muster = rf"^{FELD}, Zeile {zeile}, Spalte {spalte}\.?$"
            _, text = orca_log.warte_auf(muster, f"the field at row {zeile}, column {spalte}")
            rede.append((taste, text))

        # 4. The search: the result at once.
        orca_log.neu()
        s.tasten("alt+l", "w")
        gesprochen, ergebnis = orca_log.warte_auf(r"Versuchen gefunden", "the search's result")
        rede.append(("search", ergebnis))
        tasten = [z for z, art, t in orca_log.ereignisse() if art == "taste" and t == "w"]
        if not tasten:
            raise Fehlschlag("Orca's log has no key press w")
        verzug = gesprochen - tasten[-1]
        print(f"result spoken {verzug:.3f} s after Orca took the key")
        if verzug > ANTWORTZEIT:
            raise Fehlschlag(f"the result was spoken {verzug:.3f} s after the key, "
                             f"more than {ANTWORTZEIT} s")
        s.tasten("Return")
        s.fenster_weg("Information")
        _, text = orca_log.warte_auf(r"Lösung, Zeile \d+, Spalte \d+|Zirkelwerk",
                                     "the main window after the result")
        rede.append(("after the result", text))

        # 5. Datei > Öffnen with a 50 x 50 maze; then "where am I" (KP_Enter). A
        # click first makes a field current, as a user might.
        run("xdotool", "mousemove", "--window", str(haupt), "60", "120", "click", "1", env=s.env)
        orca_log.warte_auf(rf"^{FELD}, Zeile \d+, Spalte \d+", "the field clicked")
        if not keyboard_nach_oeffnen(s, orca_log, rede):
            # Where the keyboard was lost the program is ended by its close box.
            schliessanfrage(s.env["DISPLAY"], haupt)
            s.warten_auf(lambda: s.fenster_namens("Bestätigung"), "the close question")
            ja_und_ende(s)
            return
        # Datei > Beenden as a user of Orca gives it: the next key once the
        # menu is heard, as the key goes through Orca before the program.
        menue(s, orca_log, "d")
        orca_log.warte_auf(r"^Öffnen", "the menu Datei")
        s.tasten("b")
        s.warten_auf(lambda: s.fenster_namens("Bestätigung"), "the close question")
        ja_und_ende(s)
    finally:
        with open(os.path.join(s.ausgabe, "orca-rede.txt"), "w", encoding="utf-8") as f:
            f.write("".join(f"{was}: {text}\n" for was, text in rede))
        for was, text in rede:
            print(f"  {was}: {text}")


if __name__ == "__main__":
    status = in_eigener_sitzung()
    sys.exit(status if status is not None else starten(hauptteil, __doc__, "orca"))
