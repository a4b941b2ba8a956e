#pragma once
// The mouse's depth-first walk over the walk grid, from the entrance field to the
// exit field, trying up, right, down, left at every field.

#include "maze/Labyrinthdaten.h"

#include <cstdint>
#include <vector>

namespace zw {

// What a field of the walk grid is to the mouse.
enum class Wegfeld : std::int32_t {
    Mauer,  // not walkable
    Frei,   // walkable and not yet visited
    Pfad,   // on the current path
    Irrweg, // visited and abandoned
};

// The walk grid, indexed [x][y] with checked access.
using Weggitter = Feldgitter<Wegfeld>;

// Sets every field of `weg` from the colours read back from the screen: free
// where the colour is the passage colour, else wall. A field the screen does not
// have (the settings may ask for more fields than the grid shows) is a wall.
void wegEinlesen(Weggitter& weg, const Farbgitter& gelesen, Farbe passage);

// Why the search cannot be watched in the chosen colours.
enum class Farbeinwand {
    Keiner,
    PfadUnsichtbar,      // the solution colour is the passage colour
    AnimationUnsichtbar, // animated, and the wrong-path colour hides a step
};
Farbeinwand suchfarbenPruefen(Farbe loesung, Farbe irrweg, Farbe passage, bool mitAnimation);
// Whether walls and passages, in these colours, look alike: then no maze can be
// seen, and construction and the colour choices say so.
bool labyrinthUnsichtbar(Farbe hintergrund, Farbe passage);

// What the walk needs from the window: the bounds, read once as the walk starts, and
// the painting of a step followed by its wait.
class Suchbegleiter {
public:
    virtual ~Suchbegleiter() = default;
    // 2 * width and 2 * length as the settings show them now.
    virtual std::int32_t grenzeX() = 0;
    virtual std::int32_t grenzeY() = 0;
    // Paints field (x, y) as path (Wegfeld::Pfad) or abandoned way (Wegfeld::Irrweg).
    virtual void schrittMalen(std::int32_t x, std::int32_t y, Wegfeld art) = 0;
    virtual void warten(std::int32_t millisekunden) = 0;
};

struct Suchzustand {
    Weggitter Weg;
    std::int32_t Versuche = 0;
    bool Gefunden = false;
    std::int32_t Wartezeit = 0;
    bool MitAnimation = false;
};

// Walks from `start` until `ziel` is reached. Every call of a step counts in
// Versuche, also one that returns at once; found fields stay Pfad, abandoned
// ones become Irrweg. Runs on an explicit stack, so the deepest walk the table
// allows needs no deep call stack. A negative wait raises Bereichsfehler at the
// first painted step, before it waits.
void Besuchen(Suchzustand& s, Suchbegleiter& begleiter, Feld start, Feld ziel);

// The number of fields the walk left as path.
std::int32_t pfadLaenge(const Weggitter& weg);
// The fields the walk left as path, x first and y within.
std::vector<Feld> pfadFelder(const Weggitter& weg);

} // namespace zw
