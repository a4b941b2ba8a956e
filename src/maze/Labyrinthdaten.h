#pragma once
// The maze record: the cell table with its openings, the sizes, the two drawing
// colours, and beside it the entrance and the exit.

#include "maze/Feldgitter.h"
#include "maze/Laufzeitfehler.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zw {

using Zelle = std::int32_t;
// RGB colour value: red in the low byte, then green, then blue; top byte 0.
using Farbe = std::uint32_t;
// One colour per grid field, as the screen shows them.
using Farbgitter = Feldgitter<Farbe>;

inline constexpr std::int32_t TabelleSpalten = 50;
inline constexpr std::int32_t TabelleZeilen = 100;
inline constexpr std::int32_t TabelleZellen = TabelleSpalten * TabelleZeilen;

// The record the windows and the construction work on. Nothing stores it as it
// lies in memory: saving and opening copy its fields to and from the file image
// (mazefile), whose bytes are the file's.
struct Labyrinthdaten {
    // Column after column: cell (c, r) is element (c - 1) * 100 + (r - 1).
    std::array<Zelle, TabelleZellen> Zellen{};
    std::int32_t Laenge = 0;
    std::int32_t Breite = 0;
    std::int32_t Ganghoehe = 0;
    Farbe Hintergrundfarbe = 0;
    Farbe Pixelfarbe = 0;
};

// Entrance and exit: their cells, and the border fields in front of them.
struct Oeffnungen {
    std::int32_t EingangSpalte = 0;
    std::int32_t EingangZeile = 0;
    std::int32_t AusgangSpalte = 0;
    std::int32_t AusgangZeile = 0;
    std::int32_t EingangX = 0;
    std::int32_t EingangY = 0;
    std::int32_t AusgangX = 0;
    std::int32_t AusgangY = 0;
    bool operator==(const Oeffnungen&) const = default;
};

// Checked cell access. 1 <= c <= 50; 1 <= r <= 100, else Bereichsfehler.
inline std::int32_t zellIndex(std::int32_t c, std::int32_t r) {
    pruefeBereich(c, 1, TabelleSpalten);
    pruefeBereich(r, 1, TabelleZeilen);
    return (c - 1) * TabelleZeilen + (r - 1);
}
inline Zelle& zelle(Labyrinthdaten& d, std::int32_t c, std::int32_t r) {
    return d.Zellen[static_cast<std::size_t>(zellIndex(c, r))];
}
inline Zelle zelle(const Labyrinthdaten& d, std::int32_t c, std::int32_t r) {
    return d.Zellen[static_cast<std::size_t>(zellIndex(c, r))];
}

// Sets every byte of the cell table to the given value (0 at start, 15 for "new").
void fuelleBytes(Labyrinthdaten& d, std::uint8_t wert);

// A maze exists exactly when cell (1, 1) is not 0.
inline bool labyrinthVorhanden(const Labyrinthdaten& d) {
    return zelle(d, 1, 1) != 0;
}

// Directions 0 up, 1 right, 2 down, 3 left.
struct Richtung {
    Zelle bit;             // opening bit, 2 to the power of the direction
    std::int32_t schrittC; // column step
    std::int32_t schrittR; // row step
    std::int32_t gegen;    // opposite direction
};
inline constexpr std::array<Richtung, 4> Richtungen{{
    {1, 0, -1, 2},
    {2, 1, 0, 3},
    {4, 0, 1, 0},
    {8, -1, 0, 1},
}};
inline constexpr std::int32_t Oben = 0;
inline constexpr std::int32_t Rechts = 1;
inline constexpr std::int32_t Unten = 2;
inline constexpr std::int32_t Links = 3;

// Sides of the outer border share the numbering of the directions.
inline bool gueltigeSeite(std::int32_t seite) {
    return seite >= Oben && seite <= Links;
}

struct Feld {
    std::int32_t x;
    std::int32_t y;
    bool operator==(const Feld&) const = default;
};

// Border field in front of an opening on the given side of cell (c, r) in a maze of
// breite x laenge cells; none for a side outside 0..3. Checked arithmetic.
std::optional<Feld> randfeld(std::int32_t seite, std::int32_t c, std::int32_t r,
                             std::int32_t breite, std::int32_t laenge);

} // namespace zw
