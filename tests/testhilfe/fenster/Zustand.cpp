/*
 * Copies the state of the main and settings windows into plain values and compares two such copies
 * group by group. The constructor reads everything in one go, so one copy made before a command
 * and one made after it can be held against each other, and unterschiede turns the result into
 * names a failing test can print.
 */
#include "Zustand.h"

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QCheckBox>

namespace zw {

Farbgitter bildschirm(const TIrrgarten& irrgarten) {
    return gitterVon(irrgarten).readBack(QPoint(2, 2));
}

// The edits are kept as their text, not as numbers, so what the user reads is what counts.
Zustand::Zustand(const TIrrgarten& i, const TEinstellungen& e)
    : daten(datenVon(i)), oeffnung(oeffnungVon(i)), breite(e.EditBreite->text()),
      laenge(e.EditLaenge->text()), gang(e.EditGang->text()), wartezeit(e.WTime->text()),
      breiteAn(e.EditBreite->isEnabled()), laengeAn(e.EditLaenge->isEnabled()),
      eingangAn(e.EingangWahl->isEnabled()), ausgangAn(e.AusgangWahl->isEnabled()),
      fmAn(e.FM->isEnabled()), fmGesetzt(e.FM->isChecked()), eingang(e.EingangWahl->itemIndex()),
      ausgang(e.AusgangWahl->itemIndex()), spalten(gitterVon(i).colCount()),
      zeilen(gitterVon(i).rowCount()), feldBreite(gitterVon(i).fieldWidth()),
      feldHoehe(gitterVon(i).fieldHeight()), gitter(gitterVon(i).size()), bild(bildschirm(i)),
      ort(i.pos()) {}

QStringList Zustand::unterschiede(const Zustand& n) const {
    QStringList u;
    // Collects instead of stopping at the first difference, so one run names all groups that
    // changed, in the order of the checks below.
    const auto pruefe = [&u](bool gleich, const char* name) {
        if (!gleich)
            u << QString::fromLatin1(name);
    };
    // The record is compared member by member, so a member added to Labyrinthdaten goes unnoticed
    // until it gets a check here.
    pruefe(daten.Zellen == n.daten.Zellen, "cells");
    pruefe(daten.Breite == n.daten.Breite && daten.Laenge == n.daten.Laenge &&
               daten.Ganghoehe == n.daten.Ganghoehe,
           "sizes of the record");
    pruefe(daten.Hintergrundfarbe == n.daten.Hintergrundfarbe &&
               daten.Pixelfarbe == n.daten.Pixelfarbe,
           "colours");
    pruefe(oeffnung == n.oeffnung, "entrance and exit");
    pruefe(breite == n.breite && laenge == n.laenge && gang == n.gang && wartezeit == n.wartezeit,
           "values of the settings");
    pruefe(breiteAn == n.breiteAn && laengeAn == n.laengeAn && eingangAn == n.eingangAn &&
               ausgangAn == n.ausgangAn && fmAn == n.fmAn && fmGesetzt == n.fmGesetzt,
           "switches of the settings");
    pruefe(eingang == n.eingang && ausgang == n.ausgang, "side choices");
    // Changing the width from 5 to 7 takes the grid from 11 to 15 columns, so this name appears
    // beside "values of the settings".
    pruefe(spalten == n.spalten && zeilen == n.zeilen, "columns and rows of the grid");
    pruefe(feldBreite == n.feldBreite && feldHoehe == n.feldHoehe, "field size");
    pruefe(gitter == n.gitter, "size of the grid");
    // Catches what only the screen shows, such as a solution path drawn or wiped while the record
    // stays the same.
    pruefe(bild == n.bild, "colours shown by the grid");
    pruefe(ort == n.ort, "place of the main window");
    return u;
}

} // namespace zw
