#pragma once
// The rule of construction in its plain form: cell by cell with checked access,
// each draw where its meaning says. Erzeugen (maze/Erzeugen.h) builds the same
// maze from the same seed, with the same draws, only faster; a change to how a
// maze is carved, its free walls or its openings is made here first, and the
// tests of Erzeugen compare both on many mazes.

#include "maze/Labyrinthdaten.h"
#include "maze/Zufall.h"

#include <cstdint>

namespace zw::regel {

// As Erzeugen: clears the maze's cells; from a random start cell carves to a random
// unvisited neighbour (up, right, down, left) and, where there is none, hunts on in
// scan order, down the column and on to the next, for a visited cell with one;
// then breite free walls, each from a random inner cell (row drawn first) to a
// random one of the directions left, down, right, up whose bit still fits on the
// running value; then the entrance and the exit.
// 1 <= breite <= 50; 1 <= laenge <= 100; with freieMauern both at least 3.
void Erzeugen(Labyrinthdaten& d, Oeffnungen& o, Zufall& zufall, std::int32_t breite,
              std::int32_t laenge, bool freieMauern, std::int32_t eingangSeite,
              std::int32_t ausgangSeite);

} // namespace zw::regel
