#include "search/Wegsuche.h"

#include <algorithm>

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

// A step that has entered its field and still has neighbours to try.
struct Rahmen {
    std::int32_t x;
    std::int32_t y;
    std::int32_t naechste; // next direction to try, 0..4
};

// The fields the mouse may enter. The bounds are read once, as the walk starts:
// input is held while the mouse walks, so nothing changes them.
class Gehfeld {
public:
    Gehfeld(Weggitter& weg, std::int32_t x, std::int32_t y)
        : grenzeX_(x), grenzeY_(y), randX_(std::min(x, weg.spalten() - 1)),
          randY_(std::min(y, weg.zeilen() - 1)), zeilen_(weg.zeilen()),
          felder_(leer() ? nullptr : &weg.at(0, 0)) {}

    // No field of the walk grid lies inside the bounds.
    bool leer() const { return randX_ < 0 || randY_ < 0; }

    // Whether the walk grid has field (x, y) inside the bounds. Inside the bounds
    // but beyond the walk grid the checked access fails. Not for an empty one.
    bool hat(std::int32_t x, std::int32_t y) const {
        // One unsigned compare a coordinate also catches the negative ones.
        if (static_cast<std::uint32_t>(x) <= static_cast<std::uint32_t>(randX_) &&
            static_cast<std::uint32_t>(y) <= static_cast<std::uint32_t>(randY_))
            return true;
        if (x >= 0 && x <= grenzeX_ && y >= 0 && y <= grenzeY_)
            throw Bereichsfehler();
        return false;
    }
    Wegfeld& feld(std::int32_t x, std::int32_t y) const {
        return felder_[static_cast<std::ptrdiff_t>(x) * zeilen_ + y];
    }

    // A first step into an empty walk grid: none, or the failing checked access.
    void leerBetreten(std::int32_t x, std::int32_t y) const {
        if (x >= 0 && x <= grenzeX_ && y >= 0 && y <= grenzeY_)
            throw Bereichsfehler();
    }

private:
    std::int32_t grenzeX_;
    std::int32_t grenzeY_;
    std::int32_t randX_; // the last column of the walk grid inside the bounds
    std::int32_t randY_;
    std::ptrdiff_t zeilen_;
    Wegfeld* felder_;
};

// Paints a step and waits for it, with animation only.
void malen(Suchzustand& s, Suchbegleiter& b, std::int32_t x, std::int32_t y, Wegfeld art) {
    b.schrittMalen(x, y, art);
    if (s.Wartezeit < 0)
        throw Bereichsfehler();
    b.warten(s.Wartezeit);
}

} // namespace

// Every attempt is a few compares and one read, with no call out and no checked
// access; the count stays in a register until the walk ends or paints.
void Besuchen(Suchzustand& s, Suchbegleiter& b, Feld start, Feld ziel) {
    const Gehfeld g(s.Weg, b.grenzeX(), b.grenzeY());
    std::int32_t versuche = s.Versuche;
    const auto malenMitAnimation = [&](std::int32_t x, std::int32_t y, Wegfeld art) {
        if (!s.MitAnimation)
            return;
        s.Versuche = versuche; // as far as the walk has come
        malen(s, b, x, y, art);
    };
    // The first part of a step: counting, the tests, and marking the field.
    // Returns true when the step goes on to its neighbours.
    const auto betreten = [&](std::int32_t x, std::int32_t y) {
        versuche = plus(versuche, 1);
        if (!g.hat(x, y))
            return false;
        Wegfeld& f = g.feld(x, y);
        if (f != Wegfeld::Frei)
            return false;
        f = Wegfeld::Pfad;
        malenMitAnimation(x, y, Wegfeld::Pfad);
        if (x == ziel.x && y == ziel.y) {
            s.Gefunden = true;
            return false;
        }
        return true;
    };

    std::vector<Rahmen> stapel(64);
    std::size_t tiefe = 0;
    try {
        if (s.Gefunden) {
            versuche = plus(versuche, 1);
        } else if (g.leer()) {
            versuche = plus(versuche, 1);
            g.leerBetreten(start.x, start.y);
        } else if (betreten(start.x, start.y)) {
            stapel[tiefe++] = {start.x, start.y, 0};
        }
        while (tiefe > 0 && !s.Gefunden) {
            Rahmen& oben = stapel[tiefe - 1];
            if (oben.naechste == 4) {
                --tiefe;
                g.feld(oben.x, oben.y) = Wegfeld::Irrweg;
                malenMitAnimation(oben.x, oben.y, Wegfeld::Irrweg);
                continue;
            }
            // Directions are tried in their numbering: up, right, down, left.
            const Richtung& d = Richtungen[static_cast<std::size_t>(oben.naechste++)];
            const std::int32_t nx = oben.x + d.schrittC;
            const std::int32_t ny = oben.y + d.schrittR;
            if (betreten(nx, ny)) {
                if (tiefe == stapel.size())
                    stapel.resize(2 * tiefe); // invalidates `oben`
                stapel[tiefe++] = {nx, ny, 0};
            }
        }
        // Found: every step still pending tries its remaining directions and
        // returns at the first test; only the count changes.
        for (std::size_t i = 0; i < tiefe; ++i)
            versuche = plus(versuche, 4 - stapel[i].naechste);
    } catch (...) {
        s.Versuche = versuche;
        throw;
    }
    s.Versuche = versuche;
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
