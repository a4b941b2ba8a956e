#include "search/Wegsuche.h"

namespace zw {

void wegEinlesen(Weggitter& weg, const Farbgitter& gelesen, Farbe passage) {
    for (std::int32_t x = 0; x < weg.spalten(); ++x)
        for (std::int32_t y = 0; y < weg.zeilen(); ++y)
            weg.at(x, y) = gelesen.enthaelt(x, y) && gelesen.at(x, y) == passage ? Wegfeld::Frei
                                                                                 : Wegfeld::Mauer;
}

Farbeinwand suchfarbenPruefen(Farbe loesung, Farbe irrweg, Farbe passage, bool mitAnimation) {
    if (loesung == passage)
        return Farbeinwand::PfadUnsichtbar;
    if (mitAnimation && (irrweg == passage || irrweg == loesung))
        return Farbeinwand::AnimationUnsichtbar;
    return Farbeinwand::Keiner;
}

namespace {

void malen(Suchzustand& s, Suchbegleiter& b, std::int32_t x, std::int32_t y, Wegfeld art) {
    if (!s.MitAnimation)
        return;
    b.schrittMalen(x, y, art);
    if (s.Wartezeit < 0)
        throw Bereichsfehler();
    b.warten(s.Wartezeit);
}

// A step that has entered its field and still has neighbours to try.
struct OffenerSchritt {
    std::int32_t x;
    std::int32_t y;
    std::int32_t naechste; // next direction to try, 0..4
};

// The first part of a step: counting, the tests, and marking the field. Returns
// true when the step goes on to its neighbours.
bool betreten(Suchzustand& s, Suchbegleiter& b, std::int32_t x, std::int32_t y, Feld ziel) {
    s.Versuche = plus(s.Versuche, 1);
    const std::int32_t grenzeX = b.grenzeX();
    const std::int32_t grenzeY = b.grenzeY();
    if (s.Gefunden || x < 0 || x > grenzeX || y < 0 || y > grenzeY)
        return false;
    Wegfeld& feld = s.Weg.at(x, y);
    if (feld != Wegfeld::Frei)
        return false;
    feld = Wegfeld::Pfad;
    malen(s, b, x, y, Wegfeld::Pfad);
    if (x == ziel.x && y == ziel.y) {
        s.Gefunden = true;
        return false;
    }
    return true;
}

} // namespace

void Besuchen(Suchzustand& s, Suchbegleiter& b, Feld start, Feld ziel) {
    std::vector<OffenerSchritt> stapel;
    if (betreten(s, b, start.x, start.y, ziel))
        stapel.push_back({start.x, start.y, 0});
    while (!stapel.empty()) {
        OffenerSchritt& oben = stapel.back();
        if (oben.naechste < 4) {
            // Directions are tried in their numbering: up, right, down, left.
            const Richtung& d = Richtungen[static_cast<std::size_t>(oben.naechste++)];
            const std::int32_t nx = plus(oben.x, d.schrittC);
            const std::int32_t ny = plus(oben.y, d.schrittR);
            if (betreten(s, b, nx, ny, ziel))
                stapel.push_back({nx, ny, 0}); // invalidates `oben`
            continue;
        }
        const OffenerSchritt fertig = oben;
        stapel.pop_back();
        if (s.Gefunden)
            continue;
        s.Weg.at(fertig.x, fertig.y) = Wegfeld::Irrweg;
        malen(s, b, fertig.x, fertig.y, Wegfeld::Irrweg);
    }
}

std::int32_t pfadLaenge(const Weggitter& weg) {
    std::int32_t n = 0;
    for (std::int32_t x = 0; x < weg.spalten(); ++x)
        for (std::int32_t y = 0; y < weg.zeilen(); ++y)
            n += weg.at(x, y) == Wegfeld::Pfad ? 1 : 0;
    return n;
}

std::vector<Feld> pfadFelder(const Weggitter& weg) {
    std::vector<Feld> felder;
    for (std::int32_t x = 0; x < weg.spalten(); ++x)
        for (std::int32_t y = 0; y < weg.zeilen(); ++y)
            if (weg.at(x, y) == Wegfeld::Pfad)
                felder.push_back({x, y});
    return felder;
}

} // namespace zw
