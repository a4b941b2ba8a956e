/*
 * Operates the program for the tests through its settings controls and menu items, and turns what
 * it shows or saves into values that can be compared. Dialog answers are queued in p.umgebung
 * before the menu item runs.
 */
#include "Irrgartenhilfen.h"

#include "Dateihilfen.h"

#include "display/FeldFarbe.h"
#include "display/Texte.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/SpinEdit.h"

#include <algorithm>
#include <span>

namespace zw {

int anzahl(const Farbgitter& bild, Farbe f) {
    return static_cast<int>(std::count(bild.begin(), bild.end(), f));
}

// Computes each colour from the record, not from the painted grid, which supplies only the column
// and row counts.
Farbgitter nachRegel(const TIrrgarten& i) {
    Farbgitter bild(gitterVon(i).colCount(), gitterVon(i).rowCount());
    for (int x = 0; x < bild.spalten(); ++x)
        for (int y = 0; y < bild.zeilen(); ++y)
            bild.at(x, y) = farbeVon(datenVon(i), FeldFarbe(datenVon(i), x, y));
    return bild;
}

QString gefunden(int versuche) {
    return QString::fromUtf8(texte::Gefunden).arg(versuche);
}

void groesse(Programm& p, int breite, int laenge) {
    p.einstellungen.EditBreite->setValue(breite);
    p.einstellungen.EditLaenge->setValue(laenge);
}

void saatEinsLabyrinth(Programm& p) {
    groesse(p, 5, 5);
    p.menuepunkt(u"Konstruieren").trigger();
}

Labyrinthbild bildMit(Dateikopf kopf) {
    Labyrinthbild bild;
    bild.kopf = kopf;
    bild.zellen.fill(5);
    return bild;
}

void speichern(Programm& p, const QString& datei) {
    // trigger() runs the menu action at once, so the answer has to be queued before it.
    p.umgebung.dialogAntworten.push_back(datei);
    p.menuepunkt(u"Speichern").trigger();
}

void oeffnen(Programm& p, const QString& datei) {
    p.umgebung.dialogAntworten.push_back(datei);
    p.menuepunkt(u"Öffnen").trigger();
}

std::optional<Labyrinthbild> gespeichertesBild(const QString& datei) {
    const QByteArray bytes = leseAlles(datei);
    // leseAlles returns no bytes for an unreadable file, so that case ends here too; past this
    // check the span can take its fixed 20036 bytes.
    if (bytes.size() != 20036)
        return std::nullopt;
    return dekodieren(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), 20036));
}

Wegzaehlung zaehle(const Weggitter& weg) {
    Wegzaehlung z;
    for (int x = 0; x < weg.spalten(); ++x)
        for (int y = 0; y < weg.zeilen(); ++y) {
            // A true comparison adds 1, so a field raises at most one of the two counts.
            z.pfad += weg.at(x, y) == Wegfeld::Pfad;
            z.irrweg += weg.at(x, y) == Wegfeld::Irrweg;
        }
    return z;
}

} // namespace zw
