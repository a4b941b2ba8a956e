#!/usr/bin/env python3
"""Drives the real zirkelwerk in an X window, the way a person uses it.

Starts Xvfb on a free display, starts the program, works its menu with the
access keys, and checks on screenshots what a person would see: the black
start grid with its grey lines, the blue and yellow maze after construct, the
result message, the lime path after the search; then quits through the close
question and expects exit status 0.

Usage: fenster_e2e.py PROGRAM OUTPUT_DIR
Exit status 77 (skipped) when Xvfb is not installed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TIMEOUT = 10.0  # seconds to wait for any one thing to appear on screen

SCHWARZ = (0x00, 0x00, 0x00)
SILBER = (0xC0, 0xC0, 0xC0)  # the grid lines
BLAU = (0x00, 0x00, 0xFF)  # background colour the settings offer at start
GELB = (0xFF, 0xFF, 0x00)  # passage colour the settings offer at start
LIMONE = (0x00, 0xFF, 0x00)  # solution colour the settings offer at start
FELD_SCHRITT = 11  # 10-pixel fields and a 1-pixel line at start
START_SPALTEN, START_ZEILEN = 51, 31


class Fehlschlag(Exception):
    pass


def run(*args, env):
    return subprocess.run(args, env=env, check=True, capture_output=True,
                          encoding="utf-8", errors="replace").stdout


class Bild:
    """A screenshot as raw RGB pixels, read from ImageMagick's PPM output."""

    def __init__(self, pfad, env):
        daten = subprocess.run(["convert", pfad, "-depth", "8", "ppm:-"], env=env,
                               check=True, capture_output=True).stdout
        felder = []
        pos = 0
        while len(felder) < 4:  # magic, width, height, maxval; comments are not written
            while daten[pos:pos + 1].isspace():
                pos += 1
            ende = pos
            while not daten[ende:ende + 1].isspace():
                ende += 1
            felder.append(daten[pos:ende])
            pos = ende
        if felder[0] != b"P6" or felder[3] != b"255":
            raise Fehlschlag(f"unexpected screenshot format {felder!r}")
        self.breite, self.hoehe = int(felder[1]), int(felder[2])
        self.pixel = daten[pos + 1:]

    def farbe(self, x, y):
        i = (y * self.breite + x) * 3
        return tuple(self.pixel[i:i + 3])

    def zaehlen(self, rechteck):
        """Pixels of each colour inside rechteck (x, y, w, h)."""
        x0, y0, w, h = rechteck
        anzahl = {}
        for y in range(y0, y0 + h):
            zeile = self.pixel[(y * self.breite + x0) * 3:(y * self.breite + x0 + w) * 3]
            for i in range(0, len(zeile), 3):
                f = tuple(zeile[i:i + 3])
                anzahl[f] = anzahl.get(f, 0) + 1
        return anzahl


class Sitzung:
    def __init__(self, programm, ausgabe):
        self.programm = programm
        self.ausgabe = ausgabe
        self.xvfb = None
        self.prozess = None
        self.bilder = []
        self.laufzeit = tempfile.mkdtemp(prefix="zw-e2e-")
        os.chmod(self.laufzeit, 0o700)
        self.env = None
        self.befund = ""  # what the last check found, for the failure message

    # ---- X server and program ----

    def xvfb_starten(self):
        lesen, schreiben = os.pipe()
        # -displayfd: the server picks a free display itself and tells us which.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(schreiben), "-noreset", "-nolisten", "tcp",
             "-screen", "0", "1280x1024x24"],
            pass_fds=(schreiben,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(schreiben)
        text = b""
        ende = time.monotonic() + TIMEOUT
        while not text.endswith(b"\n"):
            if time.monotonic() > ende or self.xvfb.poll() is not None:
                raise Fehlschlag("Xvfb did not start")
            stueck = os.read(lesen, 16)
            if not stueck:
                break
            text += stueck
        os.close(lesen)
        anzeige = ":" + text.decode().strip()
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        self.env.update(DISPLAY=anzeige, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.laufzeit,
                        LANG="C.UTF-8")
        print(f"Xvfb on display {anzeige}")

    def programm_starten(self):
        self.prozess = subprocess.Popen([self.programm], env=self.env, cwd=self.laufzeit)
        hauptfenster = self.warten_auf(lambda: self.fenster_namens("Zirkelwerk"),
                                       "the main window to show")
        return hauptfenster

    def aufraeumen(self):
        if self.prozess and self.prozess.poll() is None:
            self.prozess.kill()
            self.prozess.wait()
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        shutil.rmtree(self.laufzeit, ignore_errors=True)

    # ---- windows ----

    def sichtbare_fenster(self):
        # By process id: Qt 6 sets only _NET_WM_NAME, which xdotool's --name does not read.
        ergebnis = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(self.prozess.pid)],
            env=self.env, capture_output=True, text=True)
        return [int(z) for z in ergebnis.stdout.split()]

    def name(self, fenster):
        text = run("xprop", "-id", str(fenster), "_NET_WM_NAME", env=self.env)
        # _NET_WM_NAME(UTF8_STRING) = "Zirkelwerk"
        return text.partition("=")[2].strip().strip('"') if "=" in text else ""

    def fenster_namens(self, name):
        for f in self.sichtbare_fenster():
            if self.name(f) == name:
                return f
        return None

    def geometrie(self, fenster):
        werte = {}
        for zeile in run("xdotool", "getwindowgeometry", "--shell", str(fenster),
                         env=self.env).split():
            k, _, v = zeile.partition("=")
            werte[k] = int(v)
        return werte["X"], werte["Y"], werte["WIDTH"], werte["HEIGHT"]

    def warten_auf(self, bedingung, was):
        ende = time.monotonic() + TIMEOUT
        while True:
            if self.prozess.poll() is not None:
                raise Fehlschlag(f"the program ended (status {self.prozess.returncode}) "
                                 f"while waiting for {was}")
            ergebnis = bedingung()
            if ergebnis:
                return ergebnis
            if time.monotonic() > ende:
                raise Fehlschlag(f"timed out waiting for {was}")
            time.sleep(0.05)

    def fokus_zurueck(self, fenster):
        """Gives the keyboard back to fenster after a dialog closed, as a window
        manager would; without one X leaves the focus on the root window."""
        fokus = int(run("xdotool", "getwindowfocus", env=self.env).strip() or 0)
        if fokus not in self.sichtbare_fenster():
            run("xdotool", "windowfocus", "--sync", str(fenster), env=self.env)

    def tasten(self, *tasten):
        for t in tasten:
            run("xdotool", "key", "--delay", "50", t, env=self.env)

    # ---- screenshots ----

    def bildschirmfoto(self, name):
        pfad = os.path.join(self.ausgabe, f"e2e-{len(self.bilder) + 1}-{name}.png")
        run("import", "-window", "root", pfad, env=self.env)
        self.bilder.append(pfad)
        return Bild(pfad, self.env)

    def warte_auf_bild(self, name, rechteck, pruefung, was):
        """Takes screenshots until pruefung(bild, farben) holds; the last one stays."""
        letzte = []
        self.befund = ""

        def versuch():
            bild = self.bildschirmfoto(name)
            farben = bild.zaehlen(rechteck)
            letzte[:] = [farben]
            if pruefung(bild, farben):
                return bild
            os.remove(self.bilder.pop())
            return None

        try:
            return self.warten_auf(versuch, was)
        except Fehlschlag:
            self.bildschirmfoto(name)  # keep what the screen showed for a person
            raise Fehlschlag(f"{was}; colours seen: {haeufigste(letzte[0]) if letzte else '-'}"
                             + (f"; {self.befund}" if self.befund else ""))


def haeufigste(farben, n=6):
    gesamt = sum(farben.values()) or 1
    teile = sorted(farben.items(), key=lambda kv: -kv[1])[:n]
    return ", ".join(f"#{r:02X}{g:02X}{b:02X} {100 * a / gesamt:.1f}%" for (r, g, b), a in teile)


def anteil(farben, farbe):
    return farben.get(farbe, 0) / max(1, sum(farben.values()))


def gitter_ursprung(bild, fenster):
    """Screen position of field (0, 0): the first black or silver pixel below the
    menu, then left along that row."""
    x, y, w, h = fenster
    spalte = x + w // 3
    for py in range(y, y + h):
        if bild.farbe(spalte, py) in (SCHWARZ, SILBER):
            px = spalte
            while px > x and bild.farbe(px - 1, py) in (SCHWARZ, SILBER):
                px -= 1
            return px, py
    return None


def silber_anzahl(bild, punkte):
    return sum(1 for p in punkte if bild.farbe(*p) == SILBER)


def hauptteil(s):
    s.xvfb_starten()
    haupt = s.programm_starten()
    fenster = s.geometrie(haupt)
    print(f"main window {haupt:#x} at {fenster}")

    # 1. At start: a black grid of 51 x 31 fields, all in view, with a silver line
    # after every field.
    def startgitter(bild, farben):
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

    start = s.warte_auf_bild("start", fenster, startgitter,
                             "a black grid of 51 x 31 fields in view with silver lines at start")
    gx, gy = gitter_ursprung(start, fenster)

    # 2. Labyrinth > Konstruieren: the maze in blue and yellow, no black field left.
    s.tasten("alt+l", "k")

    def labyrinth(bild, farben):
        return (anteil(farben, BLAU) > 0.2 and anteil(farben, GELB) > 0.2
                and anteil(farben, SILBER) > 0.1 and anteil(farben, SCHWARZ) < 0.01)

    s.warte_auf_bild("konstruiert", fenster, labyrinth,
                     "a blue and yellow maze after Konstruieren")

    # 3. Labyrinth > Wegsuche: the result message at the main window's bottom-left.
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

    # 4. The path in lime on the blue and yellow maze, from the entrance in the top
    # border to the exit in the bottom border (the sides the settings offer).
    def lime_in_feldzeile(bild, zeile):
        oben = gy + zeile * FELD_SCHRITT
        return bild.zaehlen((gx, oben, START_SPALTEN * FELD_SCHRITT, FELD_SCHRITT - 1)).get(
            LIMONE, 0) >= (FELD_SCHRITT - 1) ** 2

    def pfad(bild, farben):
        return (farben.get(LIMONE, 0) >= 20 * 100 and anteil(farben, BLAU) > 0.2
                and anteil(farben, GELB) > 0.1 and lime_in_feldzeile(bild, 0)
                and lime_in_feldzeile(bild, START_ZEILEN - 1))

    s.warte_auf_bild("weg", fenster, pfad,
                     "the lime path from the top border to the bottom border after Wegsuche")

    # 5. Datei > Beenden: the question, then the notice, then the program ends with 0.
    s.tasten("alt+d", "b")
    s.warten_auf(lambda: s.fenster_namens("Bestätigung"), "the close question")
    s.bildschirmfoto("frage")
    s.tasten("Return")
    s.warten_auf(lambda: s.fenster_namens("Warnung"), "the notice after Ja")
    s.bildschirmfoto("warnung")
    s.tasten("Return")
    try:
        status = s.prozess.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Fehlschlag("the program did not end after the close question")
    if status != 0:
        raise Fehlschlag(f"the program ended with status {status}")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed: skipped")
        return SKIP
    programm, ausgabe = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(ausgabe, exist_ok=True)
    for alt in os.listdir(ausgabe):
        if alt.startswith("e2e-") and alt.endswith(".png"):
            os.remove(os.path.join(ausgabe, alt))
    s = Sitzung(programm, ausgabe)
    try:
        hauptteil(s)
        ergebnis = 0
    except (Fehlschlag, subprocess.CalledProcessError) as e:
        print(f"FAILED: {e}")
        ergebnis = 1
    finally:
        s.aufraeumen()
        for pfad in s.bilder:
            print(f"screenshot: {pfad}")
    return ergebnis


if __name__ == "__main__":
    sys.exit(main())
