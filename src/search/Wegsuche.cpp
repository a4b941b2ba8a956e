#include "search/Wegsuche.h"

#include <algorithm>
#include <array>
#include <memory>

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

bool labyrinthUnsichtbar(Farbe hintergrund, Farbe passage) {
    return hintergrund == passage;
}

namespace {

// A step that has entered its field and still has neighbours to try.
struct Rahmen {
    std::ptrdiff_t i; // its field's place in the walk grid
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
        // One unsigned compare for each coordinate also rejects negative ones.
        if (static_cast<std::uint32_t>(x) <= static_cast<std::uint32_t>(randX_) &&
            static_cast<std::uint32_t>(y) <= static_cast<std::uint32_t>(randY_))
            return true;
        if (inDenGrenzen(x, y))
            throw Bereichsfehler();
        return false;
    }
    std::ptrdiff_t stelle(std::int32_t x, std::int32_t y) const {
        return static_cast<std::ptrdiff_t>(x) * zeilen_ + y;
    }
    Wegfeld& feld(std::ptrdiff_t stelle) const { return felder_[stelle]; }
    // How far the field of each direction lies in the walk grid.
    std::array<std::ptrdiff_t, 4> versatz() const {
        std::array<std::ptrdiff_t, 4> v{};
        for (std::size_t d = 0; d < 4; ++d)
            v[d] = Richtungen[d].schrittC * zeilen_ + Richtungen[d].schrittR;
        return v;
    }

    // A first step into an empty walk grid: none, or the failing checked access.
    void leerBetreten(std::int32_t x, std::int32_t y) const {
        if (inDenGrenzen(x, y))
            throw Bereichsfehler();
    }

private:
    bool inDenGrenzen(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x <= grenzeX_ && y >= 0 && y <= grenzeY_;
    }

    std::int32_t grenzeX_;
    std::int32_t grenzeY_;
    std::int32_t randX_; // the last column of the walk grid inside the bounds
    std::int32_t randY_;
    std::ptrdiff_t zeilen_;
    Wegfeld* felder_;
};

// Twice the room for the stack, the steps kept; rare, so out of the walk's loop.
[[gnu::noinline]] Rahmen* verdoppeln(std::unique_ptr<Rahmen[]>& stapel, std::size_t& platz) {
    auto groesser = std::make_unique_for_overwrite<Rahmen[]>(2 * platz);
    std::copy_n(stapel.get(), platz, groesser.get());
    stapel = std::move(groesser);
    platz *= 2;
    return stapel.get();
}

// Paints a step and waits for it; called only with animation.
void malen(Suchzustand& s, Suchbegleiter& b, std::int32_t x, std::int32_t y, Wegfeld art) {
    b.schrittMalen(x, y, art);
    if (s.Wartezeit < 0)
        throw Bereichsfehler();
    b.warten(s.Wartezeit);
}

} // namespace

// The walk of regel::Besuchen (search/Suchregel.h), step for step, made fast for
// the largest mazes: a loop over a stack of its own instead of the recursion,
// with the count kept in a register and stored only when the walk ends, paints or
// fails. Where the two differ the rule is right; the tests of Besuchen compare them.
void Besuchen(Suchzustand& s, Suchbegleiter& b, Feld start, Feld ziel) {
    const Gehfeld g(s.Weg, b.grenzeX(), b.grenzeY());
    std::int32_t versuche = s.Versuche;
    if (s.Gefunden || g.leer()) {
        // The first step returns at once, or fails where the walk grid ends.
        s.Versuche = plus(versuche, 1);
        if (!s.Gefunden)
            g.leerBetreten(start.x, start.y);
        return;
    }
    const auto malenMitAnimation = [&](std::int32_t x, std::int32_t y, Wegfeld art) {
        if (!s.MitAnimation)
            return;
        s.Versuche = versuche; // as far as the walk has come
        malen(s, b, x, y, art);
    };

    // Each step keeps its field's place, from which a neighbour's is one
    // addition. Room for walks a thousand steps deep, left uninitialised.
    std::size_t platz = 1024;
    std::unique_ptr<Rahmen[]> stapel = std::make_unique_for_overwrite<Rahmen[]>(platz);
    Rahmen* boden = stapel.get();
    std::size_t tiefe = 0;
    const std::array<std::ptrdiff_t, 4> versatz = g.versatz();
    bool gefunden = false;
    // Marks the free field (x, y), field i, as path; the step goes on from it
    // unless it is the exit.
    const auto betreten = [&](std::int32_t x, std::int32_t y, std::ptrdiff_t i) {
        g.feld(i) = Wegfeld::Pfad;
        malenMitAnimation(x, y, Wegfeld::Pfad);
        if (x == ziel.x && y == ziel.y) {
            s.Gefunden = gefunden = true;
            return;
        }
        if (tiefe == platz)
            boden = verdoppeln(stapel, platz);
        boden[tiefe++] = {i, x, y, 0};
    };
    try {
        versuche = plus(versuche, 1);
        const std::ptrdiff_t anfang = g.stelle(start.x, start.y);
        if (g.hat(start.x, start.y) && g.feld(anfang) == Wegfeld::Frei)
            betreten(start.x, start.y, anfang);
        while (tiefe > 0 && !gefunden) {
            Rahmen& oben = boden[tiefe - 1];
            const Rahmen hier = oben;
            std::int32_t d = hier.naechste;
            bool weiter = false;
            // Up, right, down, left: each attempt counts, the first free field
            // is entered.
            while (d < 4 && !weiter) {
                const Richtung& r = Richtungen[static_cast<std::size_t>(d)];
                const std::int32_t x = hier.x + r.schrittC;
                const std::int32_t y = hier.y + r.schrittR;
                const std::ptrdiff_t i = hier.i + versatz[static_cast<std::size_t>(d)];
                ++d;
                versuche = plus(versuche, 1);
                if (g.hat(x, y) && g.feld(i) == Wegfeld::Frei) {
                    oben.naechste = d;
                    weiter = true;
                    betreten(x, y, i); // may move the stack
                }
            }
            if (weiter)
                continue;
            // All four tried: the step is abandoned.
            --tiefe;
            g.feld(hier.i) = Wegfeld::Irrweg;
            malenMitAnimation(hier.x, hier.y, Wegfeld::Irrweg);
        }
        if (gefunden) {
            // Every step still pending tries its remaining directions and returns
            // at the first test; only the count changes.
            for (std::size_t k = 0; k < tiefe; ++k)
                versuche = plus(versuche, 4 - boden[k].naechste);
        }
    } catch (...) {
        s.Versuche = versuche;
        throw;
    }
    s.Versuche = versuche;
}

std::int32_t pfadLaenge(const Weggitter& weg) {
    return static_cast<std::int32_t>(std::count(weg.begin(), weg.end(), Wegfeld::Pfad));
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
