#pragma once
// Construction of a random perfect maze, with optional free walls and the two
// openings in the outer border.

#include "maze/Labyrinthdaten.h"
#include "maze/Zufall.h"

namespace zw {

// Carves a perfect maze of breite x laenge cells into the table, knocks breite extra
// holes into inner walls when freieMauern is set, and opens entrance and exit on
// the given sides (a side outside 0..3 leaves its opening and fields as they are).
// Cells outside the maze's size keep their values. The random draws happen in a
// fixed order, so one seed always builds the same maze.
// 1 <= breite <= 50; 1 <= laenge <= 100; with freieMauern both at least 3.
void Erzeugen(Labyrinthdaten& d, Oeffnungen& o, Zufall& zufall, std::int32_t breite,
              std::int32_t laenge, bool freieMauern, std::int32_t eingangSeite,
              std::int32_t ausgangSeite);

} // namespace zw
