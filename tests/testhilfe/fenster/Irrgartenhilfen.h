#pragma once
// What the main window's tests share: the seed-1 maze, the colours the field
// colour rule gives, colours and steps counted, the search's result text, a file
// of a given header, saving and opening through the menu, and a saved file read
// back.

#include "Testumgebung.h"

#include "maze/Labyrinthdaten.h"
#include "mazefile/Labyrinthdatei.h"
#include "search/Wegsuche.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zw {

// Every byte of a cell after "new".
inline constexpr Zelle NeuWert = 0x0F0F0F0F;

// How many fields show the colour f.
int anzahl(const Farbgitter& bild, Farbe f);
// The colours the field colour rule gives the record's cells, laid out as bildschirm().
Farbgitter nachRegel(const TIrrgarten& i);
// The result message of a search that found the exit.
QString gefunden(int versuche);

// Width and length in the settings window, as the user sets them.
void groesse(Programm& p, int breite, int laenge);
// The maze of seed 1 with 5 x 5 cells, entrance at the top, exit at the bottom,
// in blue and yellow.
void saatEinsLabyrinth(Programm& p);

// A header with the given values and every cell 5 (open right and down).
Labyrinthbild bildMit(Dateikopf kopf);
// "Speichern" and "Öffnen" through the menu, the dialog answered with datei.
void speichern(Programm& p, const QString& datei);
void oeffnen(Programm& p, const QString& datei);
// The image a saved file holds; none unless it has exactly 20036 bytes.
std::optional<Labyrinthbild> gespeichertesBild(const QString& datei);

// The fields of the walk grid on the path and on abandoned ways.
struct Wegzaehlung {
    int pfad = 0;
    int irrweg = 0;
};
Wegzaehlung zaehle(const Weggitter& weg);

// A walk with fixed bounds that paints nothing, for the expected counts.
class Stillsuche : public Suchbegleiter {
public:
    Stillsuche(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}
    std::int32_t grenzeX() override { return x_; }
    std::int32_t grenzeY() override { return y_; }
    void schrittMalen(std::int32_t, std::int32_t, Wegfeld) override {}
    void warten(std::int32_t) override {}

private:
    std::int32_t x_, y_;
};

} // namespace zw
