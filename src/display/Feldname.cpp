#include "display/Feldname.h"

#include "display/FeldFarbe.h"
#include "display/Texte.h"

namespace zw {

std::string feldName(const Labyrinthdaten& d, const Oeffnungen& o, std::int32_t x, std::int32_t y,
                     Feldmarke marke) {
    bool offen = false;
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

} // namespace zw
