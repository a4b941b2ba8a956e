/*
 * Captures what the main window and the settings window hold at one moment and names what differs
 * between two such captures. The constructor reads the record, the openings and the controls;
 * unterschiede compares two of these objects group by group and returns the names of the groups
 * that differ. An empty list means that everything compared is equal.
 */
#include "Zustand.h"

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QCheckBox>

namespace zw {

Zustand::Zustand(const TIrrgarten& i, const TEinstellungen& e)
    : daten(i.Daten), oeffnung(i.Oeffnung), breite(e.EditBreite->text()),
      laenge(e.EditLaenge->text()), gang(e.EditGang->text()), wartezeit(e.WTime->text()),
      breiteAn(e.EditBreite->isEnabled()), laengeAn(e.EditLaenge->isEnabled()),
      eingangAn(e.EingangWahl->isEnabled()), ausgangAn(e.AusgangWahl->isEnabled()),
      fmAn(e.FM->isEnabled()), fmGesetzt(e.FM->isChecked()), eingang(e.EingangWahl->itemIndex()),
      ausgang(e.AusgangWahl->itemIndex()), spalten(i.Ausgabe->colCount()),
      zeilen(i.Ausgabe->rowCount()), feldBreite(i.Ausgabe->fieldWidth()),
      feldHoehe(i.Ausgabe->fieldHeight()), gitter(i.Ausgabe->size()), ort(i.pos()) {}

QStringList Zustand::unterschiede(const Zustand& n) const {
    QStringList u;
    // Appends the name only on a mismatch, so the list keeps the order of the checks below.
    // fromLatin1 takes each byte as one character, which is why the names stay plain ASCII
    // (Groessen, without an umlaut).
    const auto pruefe = [&u](bool gleich, const char* name) {
        if (!gleich)
            u << QString::fromLatin1(name);
    };
    pruefe(daten.Zellen == n.daten.Zellen, "Zellen");
    // Related fields share one entry: if Breite and Laenge both change, the list gets this name
    // once.
    pruefe(daten.Breite == n.daten.Breite && daten.Laenge == n.daten.Laenge &&
               daten.Ganghoehe == n.daten.Ganghoehe,
           "Groessen des Datensatzes");
    pruefe(daten.Hintergrundfarbe == n.daten.Hintergrundfarbe &&
               daten.Pixelfarbe == n.daten.Pixelfarbe,
           "Farben");
    pruefe(oeffnung == n.oeffnung, "Eingang und Ausgang");
    pruefe(breite == n.breite && laenge == n.laenge && gang == n.gang && wartezeit == n.wartezeit,
           "Werte der Einstellungen");
    pruefe(breiteAn == n.breiteAn && laengeAn == n.laengeAn && eingangAn == n.eingangAn &&
               ausgangAn == n.ausgangAn && fmAn == n.fmAn && fmGesetzt == n.fmGesetzt,
           "Schalter der Einstellungen");
    pruefe(eingang == n.eingang && ausgang == n.ausgang, "Seitenwahl");
    pruefe(spalten == n.spalten && zeilen == n.zeilen, "Spalten und Zeilen des Gitters");
    pruefe(feldBreite == n.feldBreite && feldHoehe == n.feldHoehe, "Feldgroesse");
    pruefe(gitter == n.gitter, "Groesse des Gitters");
    pruefe(ort == n.ort, "Ort des Hauptfensters");
    return u;
}

} // namespace zw
