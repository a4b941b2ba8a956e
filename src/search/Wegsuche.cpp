#include "search/Wegsuche.h"

namespace zw {

void Weggitter::groesseSetzen(std::int32_t spalten, std::int32_t zeilen) {
    if (spalten < 0 || zeilen < 0)
        throw Bereichsfehler();
    spalten_ = spalten;
    zeilen_ = zeilen;
    felder_.assign(static_cast<std::size_t>(spalten) * static_cast<std::size_t>(zeilen), 0);
}

std::size_t Weggitter::index(std::int32_t x, std::int32_t y) const {
    pruefeBereich(x, 0, spalten_ - 1);
    pruefeBereich(y, 0, zeilen_ - 1);
    return static_cast<std::size_t>(x) * static_cast<std::size_t>(zeilen_) +
           static_cast<std::size_t>(y);
}

namespace {

void malen(Suchzustand& s, Suchbegleiter& b, std::int32_t x, std::int32_t y, std::int32_t art) {
    if (!s.MitAnimation)
        return;
    b.feldMalen(x, y, art);
    if (s.Wartezeit < 0)
        throw Bereichsfehler();
    b.warten(s.Wartezeit);
}

// A step that has entered its field and still has neighbours to try.
struct Rahmen {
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
    std::int32_t& feld = s.Weg.at(x, y);
    if (feld != WegFrei)
        return false;
    feld = WegPfad;
    malen(s, b, x, y, WegPfad);
    if (x == ziel.x && y == ziel.y) {
        s.Gefunden = true;
        return false;
    }
    return true;
}

} // namespace

void Besuchen(Suchzustand& s, Suchbegleiter& b, Feld start, Feld ziel) {
    std::vector<Rahmen> stapel;
    if (betreten(s, b, start.x, start.y, ziel))
        stapel.push_back({start.x, start.y, 0});
    while (!stapel.empty()) {
        Rahmen& oben = stapel.back();
        if (oben.naechste < 4) {
            // Directions are tried in their numbering: up, right, down, left.
            const Richtung& d = Richtungen[static_cast<std::size_t>(oben.naechste++)];
            const std::int32_t nx = plus(oben.x, d.schrittC);
            const std::int32_t ny = plus(oben.y, d.schrittR);
            if (betreten(s, b, nx, ny, ziel))
                stapel.push_back({nx, ny, 0}); // invalidates `oben`
            continue;
        }
        const Rahmen fertig = oben;
        stapel.pop_back();
        if (s.Gefunden)
            continue;
        s.Weg.at(fertig.x, fertig.y) = WegIrrweg;
        malen(s, b, fertig.x, fertig.y, WegIrrweg);
    }
}

std::int32_t pfadLaenge(const Weggitter& weg) {
    std::int32_t n = 0;
    for (std::int32_t x = 0; x < weg.spalten(); ++x)
        for (std::int32_t y = 0; y < weg.zeilen(); ++y)
            n += weg.at(x, y) == WegPfad ? 1 : 0;
    return n;
}

} // namespace zw
