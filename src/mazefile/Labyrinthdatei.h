#pragma once
// The ".lab" file: 5009 signed 32-bit little-endian integers, nine header values
// and the whole cell table, 20036 bytes. No signature, no version.

#include "maze/Labyrinthdaten.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zw {

inline constexpr std::size_t Kopfgroesse = 36;
inline constexpr std::size_t Dateigroesse = Kopfgroesse + 4 * TabelleZellen;

using Dateibild = std::array<std::uint8_t, Dateigroesse>;

// The header in file order.
struct Dateikopf {
    std::int32_t EingangSpalte = 0;
    std::int32_t EingangZeile = 0;
    std::int32_t AusgangSpalte = 0;
    std::int32_t AusgangZeile = 0;
    std::int32_t Breite = 0;
    std::int32_t Laenge = 0;
    std::int32_t Ganghoehe = 0;
    std::int32_t EingangSeite = 0;
    std::int32_t AusgangSeite = 0;
    bool operator==(const Dateikopf&) const = default;
};

struct Labyrinthbild {
    Dateikopf kopf;
    std::array<Zelle, TabelleZellen> zellen{};
    bool operator==(const Labyrinthbild&) const = default;
};

Dateibild kodieren(const Labyrinthbild& bild);

// The first 20036 bytes count; fewer raise "Versuch hinter dem Dateiende zu lesen".
Labyrinthbild dekodieren(std::span<const std::uint8_t> bytes);

// What saving writes: the cells and sizes of the record, entrance and exit cells,
// and the sides chosen in the settings.
Labyrinthbild bildVon(const Labyrinthdaten& d, const Oeffnungen& o, std::int32_t eingangSeite,
                      std::int32_t ausgangSeite);

// A decoded file with everything derived from it, ready to be applied whole.
struct Ladung {
    Labyrinthbild bild;
    std::optional<Feld> eingang; // none for a side outside 0..3
    std::optional<Feld> ausgang;
};

// Derives the border fields of entrance and exit; raises Ueberlauf when a header
// value makes them overflow, before anything is applied.
Ladung vorbereiten(const Labyrinthbild& bild);

// Replaces cells, sizes and entrance and exit of the record; colours stay.
void anwenden(const Ladung& ladung, Labyrinthdaten& d, Oeffnungen& o);

// "Labyrinth-" breite "x" laenge "-" ganghoehe.
std::string vorgeschlagenerName(std::int32_t breite, std::int32_t laenge, std::int32_t ganghoehe);

// Cuts the file name (not the folder) at its first "." and appends ".lab".
std::string mitEndung(const std::string& pfad);

} // namespace zw
