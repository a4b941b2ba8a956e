/*
 * Fills the cell table bytewise and maps border openings to grid fields, where cell (c, r) lies at
 * (2c - 1, 2r - 1).
 */
#include "maze/Labyrinthdaten.h"

#include <cstring>

namespace zw {

void fuelleBytes(Labyrinthdaten& d, std::uint8_t wert) {
    // Works per byte: 15 makes each cell 0x0F0F0F0F, not 15.
    std::memset(d.Zellen.data(), wert, sizeof d.Zellen);
}

std::optional<Feld> randfeld(std::int32_t seite, std::int32_t c, std::int32_t r,
                             std::int32_t breite, std::int32_t laenge) {
    switch (seite) {
    case Oben:
        return Feld{minus(mal(2, c), 1), 0};
    case Rechts:
        // Row 7 with breite 10 gives (20, 13).
        return Feld{mal(2, breite), minus(mal(2, r), 1)};
    case Unten:
        return Feld{minus(mal(2, c), 1), mal(2, laenge)};
    case Links:
        return Feld{0, minus(mal(2, r), 1)};
    default:
        return std::nullopt;
    }
}

} // namespace zw
