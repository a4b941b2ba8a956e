#!/usr/bin/env python3
"""Ends the real zirkelwerk with SIGTERM, SIGINT and SIGHUP, as a kill, Ctrl+C
and a logout do, and checks that the folder it keeps Qt's settings in for the
run is gone with it, also when Qt has written files and folders into it, and
that the program ended by that signal. Entries made while the clean-up runs go
too: the program is held by ptrace where its first reading of the folder ends,
and entries are planted then. A program started with SIGHUP ignored (nohup)
goes on ignoring it. Runs on Qt's offscreen platform: no display needed.

Usage: signale_e2e.py PROGRAM
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2ehilfe import Fehlschlag  # noqa: E402

TIMEOUT = 20.0  # seconds for the program to get ready, or to end


def signalmaske(pid, feld):
    """The signals of one line of /proc/PID/status (SigCgt, SigIgn) as a set."""
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        for zeile in f:
            if zeile.startswith(feld + ":"):
                maske = int(zeile.split()[1], 16)
                return {s for s in range(1, 65) if maske & (1 << (s - 1))}
    raise Fehlschlag(f"no {feld} in /proc/{pid}/status")


def warten_auf(bedingung, was, prozess):
    ende = time.monotonic() + TIMEOUT
    while time.monotonic() < ende:
        if prozess.poll() is not None:
            raise Fehlschlag(f"the program ended with {prozess.returncode} before {was}")
        if bedingung():
            return
        time.sleep(0.05)
    raise Fehlschlag(f"no {was} after {TIMEOUT} s")


def warten_auf_ende(prozess, was):
    try:
        prozess.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Fehlschlag(f"the program still runs {TIMEOUT} s after {was}") from None


def starten(programm, temp, hup_ignorieren=False):
    heim = os.path.join(temp, "heim")
    laufzeit = os.path.join(temp, "lauf")
    os.makedirs(heim)
    os.mkdir(laufzeit, 0o700)
    env = dict(os.environ, TMPDIR=temp, HOME=heim, XDG_RUNTIME_DIR=laufzeit,
               XDG_CONFIG_HOME=os.path.join(heim, ".config"), QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)

    def vorbereiten():
        if hup_ignorieren:
            signal.signal(signal.SIGHUP, signal.SIG_IGN)

    prozess = subprocess.Popen([programm], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, preexec_fn=vorbereiten)
    return prozess


TEMPORAERE = []  # the test's own folders, removed at its end


def neuer_ordner():
    TEMPORAERE.append(tempfile.mkdtemp(prefix="zw-signale-"))
    return TEMPORAERE[-1]


def ordner_in(temp):
    return sorted(n for n in os.listdir(temp) if n.startswith("zirkelwerk-qt-"))


def bereit(prozess, temp):
    """Once the program catches its signals its folder exists; then what Qt
    writes there is put in: its settings file and lock, and more than one
    reading of the folder can hold, some of it in folders below."""
    abgefangen = {signal.SIGTERM, signal.SIGINT}
    warten_auf(lambda: abgefangen <= signalmaske(prozess.pid, "SigCgt"),
               "handlers for SIGTERM and SIGINT", prozess)
    ordner = ordner_in(temp)
    if len(ordner) != 1:
        raise Fehlschlag(f"expected one settings folder in {temp}, found {ordner}")
    pfad = os.path.join(temp, ordner[0])
    for name in ("QtProject.conf", "QtProject.conf.lock"):
        with open(os.path.join(pfad, name), "w", encoding="utf-8") as f:
            f.write("[FileDialog]\nviewMode=Detail\n")
    unten = os.path.join(pfad, "QtProject", "tiefer")
    os.makedirs(unten)
    for i in range(300):
        with open(os.path.join(pfad if i % 2 else unten, f"eintrag-{i:03}.tmp"), "w",
                  encoding="utf-8") as f:
            f.write("x")
    os.mkdir(os.path.join(pfad, "leer"))


def beenden_mit(programm, sig):
    temp = neuer_ordner()
    prozess = starten(programm, temp)
    try:
        bereit(prozess, temp)
        os.kill(prozess.pid, sig)
        warten_auf_ende(prozess, signal.Signals(sig).name)
    finally:
        if prozess.poll() is None:
            prozess.kill()
            prozess.wait()
    if prozess.returncode != -sig:
        raise Fehlschlag(f"{signal.Signals(sig).name}: exit status {prozess.returncode}, "
                         f"not ended by the signal; {prozess.stderr.read()!r}")
    uebrig = ordner_in(temp)
    if uebrig:
        raise Fehlschlag(f"{signal.Signals(sig).name} left {uebrig} in {temp}")
    print(f"{signal.Signals(sig).name}: ended by the signal, nothing left in {temp}")


# ptrace(2): held at each system call's entry and exit, read which it is.
PTRACE_SYSCALL = 24
PTRACE_DETACH = 17
PTRACE_SEIZE = 0x4206
PTRACE_GET_SYSCALL_INFO = 0x420E
PTRACE_O_TRACESYSGOOD = 1
SYSCALL_EINTRITT, SYSCALL_AUSTRITT = 1, 2
GETDENTS64 = {"x86_64": 217, "aarch64": 61, "s390x": 220, "ppc64le": 202, "riscv64": 61}
WALL = 0x40000000


class Systemaufruf(ctypes.Structure):
    """struct ptrace_syscall_info: at an entry the call's number and its
    arguments, at an exit its result, both from byte 24 on."""
    _fields_ = [("op", ctypes.c_uint8), ("_rest", ctypes.c_uint8 * 3),
                ("arch", ctypes.c_uint32), ("ip", ctypes.c_uint64), ("sp", ctypes.c_uint64),
                ("wert", ctypes.c_int64), ("argumente", ctypes.c_uint64 * 6)]


def libc():
    c = ctypes.CDLL(None, use_errno=True)
    c.ptrace.argtypes = [ctypes.c_long, ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p]
    c.ptrace.restype = ctypes.c_long
    c.tgkill.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_int]
    return c


def ptrace(c, anfrage, pid, adresse=None, daten=None):
    if c.ptrace(anfrage, pid, adresse, daten) == -1:
        raise Fehlschlag(f"ptrace {anfrage:#x}: {os.strerror(ctypes.get_errno())}")


def pflanzen(pfad):
    """Entries as Qt could make them while the clean-up runs: files and a folder
    with a file in it."""
    for i in range(20):
        with open(os.path.join(pfad, f"spaet-{i:02}.tmp"), "w", encoding="utf-8") as f:
            f.write("x")
    os.mkdir(os.path.join(pfad, "spaet"))
    with open(os.path.join(pfad, "spaet", "QtProject.conf"), "w", encoding="utf-8") as f:
        f.write("[FileDialog]\n")


def eintraege_waehrend_des_aufraeumens(programm):
    """SIGTERM to the main thread, which then runs the clean-up traced; where its
    first reading of the settings folder comes to the end (getdents64 on the
    first folder read returns 0), new entries are planted and the program is let
    go. It must remove them too and end by the signal."""
    maschine = os.uname().machine
    if maschine not in GETDENTS64:
        raise Fehlschlag(f"no getdents64 number known for {maschine}")
    c = libc()
    temp = neuer_ordner()
    prozess = starten(programm, temp)
    status = None  # the program's end where it came while traced
    try:
        bereit(prozess, temp)
        pfad = os.path.join(temp, ordner_in(temp)[0])
        ptrace(c, PTRACE_SEIZE, prozess.pid, None, PTRACE_O_TRACESYSGOOD)
        if c.tgkill(prozess.pid, prozess.pid, signal.SIGTERM) != 0:
            raise Fehlschlag(f"tgkill: {os.strerror(ctypes.get_errno())}")
        signal_gesehen = False
        aufruf = None  # (number, first argument) of the call the program is in
        erster_ordner = None
        gepflanzt = False
        while not gepflanzt:
            _, st = os.waitpid(prozess.pid, WALL)
            if os.WIFEXITED(st) or os.WIFSIGNALED(st):
                status = st
                break
            sig = os.WSTOPSIG(st)
            weiter = 0
            if sig == signal.SIGTRAP | 0x80:
                info = Systemaufruf()
                ptrace(c, PTRACE_GET_SYSCALL_INFO, prozess.pid,
                       ctypes.c_void_p(ctypes.sizeof(info)), ctypes.byref(info))
                if info.op == SYSCALL_EINTRITT:
                    aufruf = (info.wert, info.argumente[0])
                elif (info.op == SYSCALL_AUSTRITT and signal_gesehen and aufruf
                      and aufruf[0] == GETDENTS64[maschine]):
                    if erster_ordner is None:
                        erster_ordner = aufruf[1]
                    if aufruf[1] == erster_ordner and info.wert == 0:
                        pflanzen(pfad)
                        gepflanzt = True
            elif sig == signal.SIGTERM and not signal_gesehen:
                signal_gesehen = True
                weiter = signal.SIGTERM
            elif st >> 16 == 0:
                weiter = sig  # any other signal goes on to the program
            ptrace(c, PTRACE_DETACH if gepflanzt else PTRACE_SYSCALL, prozess.pid, None, weiter)
        if not gepflanzt:
            raise Fehlschlag(f"the program ended ({status:#x}) before its reading of the "
                             "folder came to an end")
        warten_auf_ende(prozess, "SIGTERM")
    finally:
        if status is None and prozess.poll() is None:
            prozess.kill()
            prozess.wait()
    if prozess.returncode != -signal.SIGTERM:
        raise Fehlschlag(f"SIGTERM, entries planted: exit status {prozess.returncode}, "
                         f"not ended by the signal; {prozess.stderr.read()!r}")
    uebrig = ordner_in(temp)
    if uebrig:
        reste = sorted(os.listdir(os.path.join(temp, uebrig[0])))
        raise Fehlschlag(f"entries planted during the clean-up remain: {reste}")
    print("SIGTERM: entries planted where the first reading ended are gone too")


def hup_bleibt_ignoriert(programm):
    temp = neuer_ordner()
    prozess = starten(programm, temp, hup_ignorieren=True)
    try:
        bereit(prozess, temp)
        if signal.SIGHUP in signalmaske(prozess.pid, "SigCgt") or \
                signal.SIGHUP not in signalmaske(prozess.pid, "SigIgn"):
            raise Fehlschlag("SIGHUP, ignored at the start, is no longer ignored")
        os.kill(prozess.pid, signal.SIGHUP)
        # SIGTERM follows at once: of two pending signals the lower number comes
        # first, so a SIGHUP that acted would end the program with its own status.
        if prozess.poll() is not None:
            raise Fehlschlag(f"an ignored SIGHUP ended the program ({prozess.returncode})")
        os.kill(prozess.pid, signal.SIGTERM)
        warten_auf_ende(prozess, "SIGTERM")
    finally:
        if prozess.poll() is None:
            prozess.kill()
            prozess.wait()
    if prozess.returncode != -signal.SIGTERM or ordner_in(temp):
        raise Fehlschlag(f"after an ignored SIGHUP, SIGTERM: exit status "
                         f"{prozess.returncode}, left {ordner_in(temp)}")
    print("SIGHUP ignored under nohup; SIGTERM then cleaned up")


def main():
    programm = sys.argv[1]
    try:
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            beenden_mit(programm, sig)
        eintraege_waehrend_des_aufraeumens(programm)
        hup_bleibt_ignoriert(programm)
    except Fehlschlag as f:
        print(f"FAIL: {f}")
        return 1
    finally:
        for temp in TEMPORAERE:
            shutil.rmtree(temp, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
