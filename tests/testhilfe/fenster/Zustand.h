#pragma once
// A snapshot of everything a failed command must leave as it was: the record,
// entrance and exit, the settings' values and switches, the grid with the
// colours it shows, and the place of the main window.

#include "Testumgebung.h"

#include "maze/Labyrinthdaten.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zw {

// What the grid shows, one colour per field, read two pixels right of and below
// each field's corner as the search reads it.
Farbgitter bildschirm(const TIrrgarten& irrgarten);

struct Zustand {
    Zustand(const TIrrgarten& irrgarten, const TEinstellungen& einstellungen);
    template <typename U>
    explicit Zustand(const ProgrammMit<U>& p) : Zustand(p.irrgarten, p.einstellungen) {}

    // The names of the parts that differ; empty when nothing does.
    QStringList unterschiede(const Zustand& n) const;

    Labyrinthdaten daten;
    Oeffnungen oeffnung;
    QString breite, laenge, gang, wartezeit;
    bool breiteAn, laengeAn, eingangAn, ausgangAn, fmAn, fmGesetzt;
    int eingang, ausgang;
    int spalten, zeilen, feldBreite, feldHoehe;
    QSize gitter;
    Farbgitter bild;
    QPoint ort;
};

} // namespace zw
