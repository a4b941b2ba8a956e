#pragma once
// The rule that sizes the main window to its grid.

#include <cstdint>

namespace zw {

// What the size rule adds to the grid for the window around it: across for the
// frame, and down for caption, menu and frame.
inline constexpr std::int32_t FensterzugabeBreite = 10;
inline constexpr std::int32_t FensterzugabeHoehe = 56;

// Caps of the outer size per caller.
struct Groessenkappe {
    std::int32_t breite;
    std::int32_t hoehe;
};
inline constexpr Groessenkappe KappeBreitenwahl{1020, 0};
inline constexpr Groessenkappe KappeLaengenwahl{0, 760};
inline constexpr Groessenkappe KappeGanghoehe{900, 700};
inline constexpr Groessenkappe KappeOeffnen{1020, 760};

// (feld + 1) * anzahl + zugabe, cut down to the cap. Checked arithmetic.
std::int32_t fensterMass(std::int32_t feld, std::int32_t anzahl, std::int32_t zugabe,
                         std::int32_t kappe);

} // namespace zw
