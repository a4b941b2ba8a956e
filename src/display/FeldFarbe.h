#pragma once
// Which of the two colours of the maze record a grid field is painted in.

#include "maze/Labyrinthdaten.h"

namespace zw {

enum class Farbrolle { Hintergrund, Passage };

// The colour role of grid field (x, y), from the cell table alone. Cells always show
// as passage; a wall shows open when the cell left of or above it has the bit.
Farbrolle FeldFarbe(const Labyrinthdaten& d, std::int32_t x, std::int32_t y);

inline Farbe farbeVon(const Labyrinthdaten& d, Farbrolle rolle) {
    return rolle == Farbrolle::Passage ? d.Pixelfarbe : d.Hintergrundfarbe;
}

} // namespace zw
