#pragma once
// The values the settings offer for the maze and the search, and the value each
// starts with.

#include "maze/Labyrinthdaten.h"

#include <algorithm>
#include <cstdint>

namespace zw {

struct Einstellbereich {
    std::int32_t kleinster;
    std::int32_t groesster;
    std::int32_t start;
    constexpr std::int32_t begrenzt(std::int32_t wert) const {
        return std::clamp(wert, kleinster, groesster);
    }
};

// Width and length in cells; no wider maze fits into the cell table.
inline constexpr Einstellbereich BreiteBereich{5, TabelleSpalten, 25};
inline constexpr Einstellbereich LaengeBereich{5, 50, 15};
// Field size in pixels.
inline constexpr Einstellbereich GanghoeheBereich{4, 24, 9};
// Wait after each painted step of an animated search, in milliseconds.
inline constexpr Einstellbereich WartezeitBereich{1, 200, 100};

} // namespace zw
