#include "display/Feldname.h"

#include "display/FeldFarbe.h"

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
            name += ", ";
        name += teil;
    };
    if (offen && x == o.EingangX && y == o.EingangY)
        dazu("Eingang");
    if (offen && x == o.AusgangX && y == o.AusgangY)
        dazu("Ausgang");
    if (marke == Feldmarke::Loesung)
        dazu("Lösung");
    else if (marke == Feldmarke::Irrweg)
        dazu("Irrweg");
    if (name.empty())
        name = offen ? "Gang" : "Mauer";
    return name;
}

} // namespace zw
