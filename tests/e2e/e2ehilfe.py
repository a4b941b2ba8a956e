"""What the end-to-end tests share: an Xvfb of their own, the program started
in it with a home and a temporary folder of its own, its windows found by process
id, keys typed, screenshots read back as pixels, the grid found on them field by
field, maze files written, the close box's request sent as a window manager
sends it, and the end through the close question.

The tests import it from their own folder: each script puts that folder first
on sys.path.
"""

import ctypes
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
# Seconds to wait for any one thing to appear on screen. Each wait ends as soon as its
# thing is there; the bound only has to outlast a sanitizer build on a busy machine.
TIMEOUT = 45.0

SCHWARZ = (0x00, 0x00, 0x00)
SILBER = (0xC0, 0xC0, 0xC0)  # the grid lines
BLAU = (0x00, 0x00, 0xFF)  # background colour the settings offer at start
GELB = (0xFF, 0xFF, 0x00)  # passage colour the settings offer at start
LIMONE = (0x00, 0xFF, 0x00)  # solution colour the settings offer at start
ROT = (0xFF, 0x00, 0x00)  # wrong-path colour the settings offer at start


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


def xvfb_starten(schirm):
    """An Xvfb of its own with one screen of the given size and depth: the
    server and its display's name."""
    lesen, schreiben = os.pipe()
    # -displayfd: the server picks a free display itself and tells us which.
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(schreiben), "-noreset", "-nolisten", "tcp",
         "-screen", "0", schirm],
        pass_fds=(schreiben,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(schreiben)
    text = b""
    ende = time.monotonic() + TIMEOUT
    while not text.endswith(b"\n"):
        if time.monotonic() > ende or xvfb.poll() is not None:
            raise Fehlschlag("Xvfb did not start")
        stueck = os.read(lesen, 16)
        if not stueck:
            break
        text += stueck
    os.close(lesen)
    return xvfb, ":" + text.decode().strip()


class Sitzung:
    def __init__(self, programm, ausgabe):
        self.programm = programm
        self.ausgabe = ausgabe
        self.xvfb = None
        self.verwalter = None
        self.prozess = None
        self.bilder = []
        self.laufzeit = tempfile.mkdtemp(prefix="zw-e2e-")
        os.chmod(self.laufzeit, 0o700)
        # The program's home, with a configuration left by an earlier run, and
        # its temporary folder.
        self.heim = tempfile.mkdtemp(prefix="zw-e2e-heim-")
        self.konfig = os.path.join(self.heim, ".config")
        self.temp = tempfile.mkdtemp(prefix="zw-e2e-tmp-")
        frueher = os.path.join(self.heim, "frueher")
        os.makedirs(self.konfig)
        os.makedirs(frueher)
        with open(os.path.join(self.konfig, "QtProject.conf"), "w", encoding="utf-8") as f:
            f.write(f"[FileDialog]\nhistory=file://{frueher}\nlastVisited=file://{frueher}\n"
                    f"shortcuts=file://{frueher}\nviewMode=List\n")
        self.konfig_vorher = inhalt(self.konfig)
        self.env = None
        self.befund = ""  # what the last check found, for the failure message

    # ---- X server and program ----

    def xvfb_starten(self, schirm="1280x1024x24"):
        self.xvfb, anzeige = xvfb_starten(schirm)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        self.env.update(DISPLAY=anzeige, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.laufzeit,
                        LANG="C.UTF-8", HOME=self.heim, XDG_CONFIG_HOME=self.konfig)
        print(f"Xvfb on display {anzeige}")

    def openbox_starten(self):
        """A window manager on the Xvfb, as on a desktop: openbox, once it has
        taken the screen."""
        self.verwalter = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ende = time.monotonic() + TIMEOUT
        while "window id" not in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", env=self.env):
            if time.monotonic() > ende or self.verwalter.poll() is not None:
                raise Fehlschlag("openbox did not take the screen")
            time.sleep(0.05)

    def programm_starten(self):
        self.prozess = subprocess.Popen([self.programm], env=dict(self.env, TMPDIR=self.temp),
                                        cwd=self.laufzeit)
        hauptfenster = self.warten_auf(lambda: self.fenster_namens("Zirkelwerk"),
                                       "the main window to show")
        return hauptfenster

    def aufraeumen(self):
        if self.prozess and self.prozess.poll() is None:
            self.prozess.kill()
            self.prozess.wait()
        if self.verwalter:
            self.verwalter.terminate()
            self.verwalter.wait()
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        for ordner in (self.laufzeit, self.heim, self.temp):
            shutil.rmtree(ordner, ignore_errors=True)

    # ---- windows ----

    def sichtbare_fenster(self):
        # By process id: Qt 6 sets only _NET_WM_NAME, which xdotool's --name does not read.
        ergebnis = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(self.prozess.pid)],
            env=self.env, capture_output=True, text=True)
        return [int(z) for z in ergebnis.stdout.split()]

    def name(self, fenster):
        # A window can go between the search for it and this question.
        ergebnis = subprocess.run(["xprop", "-id", str(fenster), "_NET_WM_NAME"], env=self.env,
                                  capture_output=True, encoding="utf-8", errors="replace")
        text = ergebnis.stdout if ergebnis.returncode == 0 else ""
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

    def rahmen(self, fenster):
        """The window's outer frame on the screen, title bar included, as
        (x, y, w, h) in device pixels; the window itself without a window manager.
        None while a window manager has not framed it yet."""
        info = run("xwininfo", "-id", str(fenster), env=self.env)

        def wert(name):
            return int(re.search(name + r":\s+(-?\d+)", info).group(1))

        x, y = wert("Absolute upper-left X"), wert("Absolute upper-left Y")
        w, h = wert("Width"), wert("Height")
        if not self.verwalter:
            return x, y, w, h
        # _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
        text = run("xprop", "-id", str(fenster), "_NET_FRAME_EXTENTS", env=self.env)
        if "=" not in text:
            return None
        links, rechts, oben, unten = (int(v) for v in text.partition("=")[2].split(","))
        return x - links, y - oben, w + links + rechts, h + oben + unten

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

    def fenster_weg(self, name):
        self.warten_auf(lambda: self.fenster_namens(name) is None, f'"{name}" to close')

    def einstellungen_oeffnen(self):
        """Optionen from the keyboard; returns the settings window."""
        self.tasten("alt+o")
        return self.warten_auf(lambda: self.fenster_namens("Einstellungen"),
                               "the settings window")

    def fokus_zurueck(self, fenster):
        """Gives the keyboard back to fenster after a dialog closed, as a window
        manager would; without one X leaves the focus on the root window."""
        fokus = int(run("xdotool", "getwindowfocus", env=self.env).strip() or 0)
        if fokus not in self.sichtbare_fenster():
            run("xdotool", "windowfocus", "--sync", str(fenster), env=self.env)

    def hat_fokus(self, fenster):
        """Whether fenster has the keyboard; a dialog that is mapped but not yet
        focused would let the first typed keys go elsewhere."""
        # Before any window has it, X has no focus window, and xdotool fails.
        ergebnis = subprocess.run(["xdotool", "getwindowfocus"], env=self.env,
                                  capture_output=True, text=True)
        return ergebnis.returncode == 0 and int(ergebnis.stdout.strip() or 0) == fenster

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


def warte_auf_gitter(s, name, haupt, feld, spalten, zeilen, soll, was):
    """Takes screenshots until the main window shows the whole grid as soll says
    (see Gitter.pruefen) with the four menu captions in one row; returns the grid."""
    gefunden = []

    def pruefung(bild, farben):
        fenster = s.geometrie(haupt)
        gitter = Gitter(bild, fenster, feld, spalten, zeilen)
        befund, gesehen = gitter.pruefen(soll)
        if not befund:
            woerter = menue_woerter(bild, fenster, gitter.gy)
            if len(woerter) != 4:
                befund = f"menu bar shows {len(woerter)} captions at {woerter}, not 4"
        s.befund = f"window {fenster}, grid at {(gitter.gx, gitter.gy)}: {befund or 'ok'}"
        gefunden[:] = [gitter, gesehen]
        return not befund

    # The whole screen: the window may have moved and changed its size.
    s.warte_auf_bild(name, (0, 0, 1, 1), pruefung, was)
    return gefunden


def inhalt(ordner):
    """Every entry below ordner with its bytes (None for a folder)."""
    eintraege = {}
    for wurzel, ordnernamen, dateinamen in os.walk(ordner):
        for n in ordnernamen:
            eintraege[os.path.relpath(os.path.join(wurzel, n), ordner)] = None
        for n in dateinamen:
            with open(os.path.join(wurzel, n), "rb") as f:
                eintraege[os.path.relpath(os.path.join(wurzel, n), ordner)] = f.read()
    return eintraege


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


# ---- mazes as the program draws them ----

def serpentine(breite, laenge):
    """A maze file's cells (column, row from 1) for a serpentine through every row,
    entered at the top of cell (1, 1), left at the bottom of the last row's end;
    breite >= 4."""
    zellen = {}
    for r in range(1, laenge + 1):
        for c in range(1, breite + 1):
            bits = 0
            if c < breite:
                bits |= 2  # right
            if c > 1:
                bits |= 8  # left
            zellen[(c, r)] = bits
        ende = breite if r % 2 else 1
        if r < laenge:
            zellen[(ende, r)] |= 4  # down
            zellen[(ende, r + 1)] = zellen.get((ende, r + 1), 0) | 1
    zellen[(1, 1)] |= 1
    ausgang = breite if laenge % 2 else 1
    zellen[(ausgang, laenge)] |= 4
    # A second hole in the bottom border makes its row unlike any other.
    zellen[(breite // 2, laenge)] |= 4
    return zellen, ausgang


def datei_schreiben(pfad, kopf, zellen):
    """Writes a 20036-byte maze file: the nine header values, then the table with
    the cells (column, row from 1) given and 0 elsewhere."""
    tabelle = [0] * (50 * 100)
    for (c, r), v in zellen.items():
        tabelle[(c - 1) * 100 + (r - 1)] = v
    with open(pfad, "wb") as f:
        f.write(struct.pack("<9i", *kopf) + struct.pack("<5000i", *tabelle))


def labyrinthdatei(pfad, breite, laenge, gang):
    """Writes a maze file with the serpentine; returns its cells."""
    zellen, ausgang = serpentine(breite, laenge)
    # Entrance at the top, exit at the bottom.
    datei_schreiben(pfad, [1, 1, ausgang, laenge, breite, laenge, gang, 0, 2], zellen)
    return zellen


def durchgang(zellen, x, y):
    """Whether grid field (x, y) shows as passage, for cell values 0 to 15."""
    def v(c, r):
        return zellen.get((c, r), 0)
    if x == 0:
        return y % 2 == 1 and v(1, (y + 1) // 2) > 7
    if y == 0:
        return x % 2 == 1 and bool(v((x + 1) // 2, 1) & 1)
    if y % 2 == 1:
        return x % 2 == 1 or bool(v(x // 2, (y + 1) // 2) & 2)
    return x % 2 == 1 and bool(v((x + 1) // 2, y // 2) & 4)


class Gitter:
    """The grid of the main window as found on a screenshot: field (0, 0) at
    (gx, gy), fields of `feld` pixels and a line after each."""

    def __init__(self, bild, fenster, feld, spalten, zeilen):
        self.bild, self.fenster = bild, fenster
        self.feld, self.schritt = feld, feld + 1
        self.spalten, self.zeilen = spalten, zeilen
        self.gx = self.gy = None
        x, y, w, h = fenster
        # Field (0, 0) is a post, always in the background colour.
        spalte = x + 1 + feld // 2
        for py in range(y, y + h):
            if bild.farbe(spalte, py) == BLAU:
                px = spalte
                while px > x and bild.farbe(px - 1, py) == BLAU:
                    px -= 1
                self.gx, self.gy = px, py
                break

    def feldfarbe(self, fx, fy):
        """The one colour of field (fx, fy), or None when it is not uniform or not
        wholly inside the window."""
        x, y, w, h = self.fenster
        links, oben = self.gx + fx * self.schritt, self.gy + fy * self.schritt
        if links + self.feld > x + w or oben + self.feld > y + h:
            return None
        b = self.bild
        farbe = b.farbe(links, oben)
        reihe = bytes(farbe) * self.feld
        for py in range(oben, oben + self.feld):
            i = (py * b.breite + links) * 3
            if b.pixel[i:i + 3 * self.feld] != reihe:
                return None
        return farbe

    def pruefen(self, soll):
        """'' when every field shows soll(fx, fy) (or blue or yellow where soll is
        None), a silver line after it, and nothing but the grid's own colour beyond
        the fields; else what differs. Returns the colours seen, too."""
        if self.gx is None:
            return "no grid found", {}
        x, y, w, h = self.fenster
        gesehen = {}
        for fx in range(self.spalten):
            for fy in range(self.zeilen):
                f = self.feldfarbe(fx, fy)
                erwartet = soll(fx, fy) if soll else None
                if f is None or (erwartet is None and f not in (BLAU, GELB)) or (
                        erwartet is not None and f != erwartet):
                    return f"field {(fx, fy)} shows {f}, not {erwartet or 'blue or yellow'}", gesehen
                gesehen[(fx, fy)] = f
                rechts = self.gx + fx * self.schritt + self.feld
                unten = self.gy + fy * self.schritt + self.feld
                mitte = self.feld // 2
                if (self.bild.farbe(rechts, unten - 1 - mitte) != SILBER
                        or self.bild.farbe(rechts - 1 - mitte, unten) != SILBER):
                    return f"no silver line after field {(fx, fy)}", gesehen
        # Beyond the fields, up to the frame, only the grid's own colour: no scroll
        # bar, nothing covered.
        rand_x = self.gx + self.spalten * self.schritt
        rand_y = self.gy + self.zeilen * self.schritt
        for px in range(rand_x, x + w - 2):
            for py in (self.gy, rand_y - 2):
                if self.bild.farbe(px, py) != BLAU:
                    return f"{self.bild.farbe(px, py)} right of the fields at {(px, py)}", gesehen
        for py in range(rand_y, y + h - 2):
            for px in (self.gx, rand_x - 2):
                if self.bild.farbe(px, py) != BLAU:
                    return f"{self.bild.farbe(px, py)} below the fields at {(px, py)}", gesehen
        return "", gesehen


def menue_woerter(bild, fenster, gy):
    """Column spans of dark text in the menu bar's row, one per caption."""
    x, y, w, h = fenster
    dunkel = [any(sum(bild.farbe(px, py)) < 0x180 for py in range(y, gy - 3))
              for px in range(x, x + w)]
    woerter, anfang, luecke = [], None, 0
    for i, d in enumerate(dunkel + [False] * 8):
        if d:
            if anfang is None:
                anfang = i
            luecke = 0
        elif anfang is not None:
            luecke += 1
            if luecke >= 6:
                woerter.append((x + anfang, x + i - luecke))
                anfang = None
    return woerter


def beenden(s):
    """Datei > Beenden from the keyboard, "Ja" to the question, and the end."""
    s.tasten("alt+d", "b")
    s.warten_auf(lambda: s.fenster_namens("Bestätigung"), "the close question")
    ja_und_ende(s)


def ja_und_ende(s):
    """The close question is up: "Ja", then the notice, and the program ends with 0."""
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

    # Nothing of the earlier run's configuration changed, nothing added; the run's
    # own settings are gone.
    nachher = inhalt(s.konfig)
    if nachher != s.konfig_vorher:
        raise Fehlschlag(f"the configuration folder changed: {sorted(nachher)} "
                         f"{nachher.get('QtProject.conf')!r}")
    if os.listdir(s.temp):
        raise Fehlschlag(f"left in the temporary folder: {inhalt(s.temp)}")


def starten(hauptteil, hilfe, unterordner=""):
    """Runs hauptteil(Sitzung) with PROGRAM OUTPUT_DIR from the command line; the
    screenshots go to OUTPUT_DIR/unterordner. Returns the exit status."""
    if len(sys.argv) != 3:
        print(hilfe)
        return 2
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed: skipped")
        return SKIP
    programm = os.path.abspath(sys.argv[1])
    ausgabe = os.path.join(os.path.abspath(sys.argv[2]), unterordner)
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


def schliessanfrage(anzeige, fenster):
    """Sends the window the close box's request, as a window manager does."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class XClientMessageEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]

    anschluss = x11.XOpenDisplay(anzeige.encode())
    if not anschluss:
        raise Fehlschlag(f"cannot open display {anzeige}")
    ereignis = XEvent()
    ereignis.xclient.type = 33  # ClientMessage
    ereignis.xclient.window = fenster
    ereignis.xclient.message_type = x11.XInternAtom(anschluss, b"WM_PROTOCOLS", 0)
    ereignis.xclient.format = 32
    ereignis.xclient.data[0] = x11.XInternAtom(anschluss, b"WM_DELETE_WINDOW", 0)
    ereignis.xclient.data[1] = 0  # CurrentTime
    x11.XSendEvent(anschluss, fenster, 0, 0, ctypes.byref(ereignis))
    x11.XFlush(anschluss)
    x11.XCloseDisplay(anschluss)


# ---- the accessibility tree (pyatspi) ----

def in_eigener_sitzung():
    """Runs this script again inside a D-Bus session of its own, so the
    accessibility bus and its registry belong to this test alone; returns its
    exit status, or None inside that session."""
    if os.environ.get("ZW_E2E_EIGENE_SITZUNG") == "1":
        return None
    if shutil.which("Xvfb") is None:
        print("Xvfb is not installed: skipped")
        return SKIP
    if shutil.which("dbus-run-session") is None:
        raise SystemExit("dbus-run-session is missing (package dbus)")
    # The accessibility bus keeps its socket in XDG_RUNTIME_DIR, else in the home
    # folder, where another test's bus would meet it.
    laufzeit = tempfile.mkdtemp(prefix="zw-e2e-atspi-")
    try:
        umgebung = dict(os.environ, ZW_E2E_EIGENE_SITZUNG="1", XDG_RUNTIME_DIR=laufzeit)
        return subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv],
                               env=umgebung)
    finally:
        shutil.rmtree(laufzeit, ignore_errors=True)


def zellenname(zelle, x, y):
    """What a cell of the maze table says its field is, without the place its
    name tells after it; the whole name marked when that place is not (x, y)."""
    ort = f", Zeile {y + 1}, Spalte {x + 1}"
    name = zelle.name
    return name[:-len(ort)] if name.endswith(ort) else f"misplaced: {name}"


def warten(bedingung, was):
    """Asks bedingung until it gives something; errors count as nothing yet."""
    ende = time.monotonic() + TIMEOUT
    while True:
        try:
            ergebnis = bedingung()
        except Exception:  # the tree is still being built
            ergebnis = None
        if ergebnis:
            return ergebnis
        if time.monotonic() > ende:
            raise Fehlschlag(f"timed out waiting for {was}")
        time.sleep(0.1)


def kinder(knoten):
    return [knoten.getChildAtIndex(i) for i in range(knoten.childCount)]


def finden(knoten, passt, tiefe=8):
    """The first node below knoten, breadth first, for which passt holds."""
    ebene = [knoten]
    for _ in range(tiefe):
        naechste = []
        for k in ebene:
            for kind in kinder(k):
                if kind is None:
                    continue
                if passt(kind):
                    return kind
                naechste.append(kind)
        ebene = naechste
    return None


def zahlen(text):
    """The whole numbers in a text, in their order."""
    return [int(z) for z in re.findall(r"\d+", text or "")]


def versuche_aus_meldung(meldung):
    """The attempts the result message counts: the number in its text, whatever
    its words, once the message shows it."""
    text = warten(lambda: finden(meldung, lambda k: k.getRoleName() != "push button" and
                                 len(zahlen(k.name)) == 1),
                  "the result message's text")
    return zahlen(text.name)[0]
