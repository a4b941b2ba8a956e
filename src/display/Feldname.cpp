/*
 * Words a grid field from its painted role, the openings and the search mark, and hashes the
 * record's share of that input.
 */
#include "display/Feldname.h"

#include "display/FeldFarbe.h"
#include "display/Texte.h"

#include <array>

namespace zw {

std::string feldName(const Labyrinthdaten& d, const Oeffnungen& o, std::int32_t x, std::int32_t y,
                     Feldmarke marke) {
    bool offen = false;
    // If FeldFarbe throws, offen stays false, which rules out both openings and Gang; a mark still
    // names the field.
    try {
        offen = FeldFarbe(d, x, y) == Farbrolle::Passage;
    } catch (const Bereichsfehler&) {
        // The grid paints such a field in its own colour.
    }
    std::string name;
    const auto dazu = [&name](const char* teil) {
        if (!name.empty())
            name += texte::FeldTrenner;
        name += teil;
    };
    // Openings not yet set lie at (0, 0), a post that never shows open, so testing offen keeps it
    // a Mauer.
    if (offen && x == o.EingangX && y == o.EingangY)
        dazu(texte::FeldEingang);
    if (offen && x == o.AusgangX && y == o.AusgangY)
        dazu(texte::FeldAusgang);
    if (marke == Feldmarke::Loesung)
        dazu(texte::FeldLoesung);
    else if (marke == Feldmarke::Irrweg)
        dazu(texte::FeldIrrweg);
    if (name.empty())
        name = offen ? texte::FeldGang : texte::FeldMauer;
    return name;
}

std::uint64_t namensstand(const Labyrinthdaten& d, const Oeffnungen& o) {
    // FNV-1a over the cells and the opening fields, a 32-bit value at a time.
    std::uint64_t stand = 14695981039346656037ULL;
    const auto dazu = [&stand](std::int32_t wert) {
        // The cast stops sign extension: -1 mixes in as 0xFFFFFFFF and leaves the upper 32 bits
        // alone.
        stand ^= static_cast<std::uint32_t>(wert);
        stand *= 1099511628211ULL;
    };
    for (const Zelle z : d.Zellen)
        dazu(z);
    for (const std::int32_t wert : std::array{o.EingangX, o.EingangY, o.AusgangX, o.AusgangY})
        dazu(wert);
    return stand;
}

} // namespace zw
