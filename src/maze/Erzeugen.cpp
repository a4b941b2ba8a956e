#include "maze/Erzeugen.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace zw {
namespace {

struct Zellort {
    std::int32_t c;
    std::int32_t r;
};

Zellort nachbar(Zellort z, std::int32_t richtung) {
    const Richtung& d = Richtungen[static_cast<std::size_t>(richtung)];
    return {plus(z.c, d.schrittC), plus(z.r, d.schrittR)};
}

// Directions into cells not yet visited, in the order up, right, down, left.
struct Kandidaten {
    std::array<std::int32_t, 4> richtung{};
    std::int32_t anzahl = 0;
    constexpr void dazu(std::int32_t d) { richtung[static_cast<std::size_t>(anzahl++)] = d; }
};

// Opens the wall between z and its neighbour in direction d on both sides.
void durchbrechen(Labyrinthdaten& d, Zellort z, std::int32_t richtung) {
    Zelle& hier = zelle(d, z.c, z.r);
    hier = plus(hier, Richtungen[static_cast<std::size_t>(richtung)].bit);
    const Zellort n = nachbar(z, richtung);
    const std::int32_t gegen = Richtungen[static_cast<std::size_t>(richtung)].gegen;
    Zelle& dort = zelle(d, n.c, n.r);
    dort = plus(dort, Richtungen[static_cast<std::size_t>(gegen)].bit);
}

// For every set of unvisited neighbours (bit d for direction d) the candidate list
// in the order up, right, down, left.
constexpr std::array<Kandidaten, 16> kandidatenTafel() {
    std::array<Kandidaten, 16> tafel{};
    for (std::int32_t maske = 0; maske < 16; ++maske)
        for (std::int32_t d = Oben; d <= Links; ++d)
            if (maske & (1 << d))
                tafel[static_cast<std::size_t>(maske)].dazu(d);
    return tafel;
}
constexpr std::array<Kandidaten, 16> KandidatenJeMaske = kandidatenTafel();

// The carving walk over a copy of the maze in a border of visited cells, keeping for
// every cell the set of its neighbours not yet visited (bit d for direction d) and
// whether it is visited itself, so neither the tests nor the hunt need bounds tests
// or neighbour reads. 1 <= breite <= 50; 1 <= laenge <= 100.
class Grabfeld {
public:
    Grabfeld(std::int32_t breite, std::int32_t laenge)
        : breite_(breite), laenge_(laenge), spalte_(laenge + 2) {
        for (std::size_t d = 0; d < 4; ++d)
            versatz_[d] = Richtungen[d].schrittC * spalte_ + Richtungen[d].schrittR;
        zellen_.fill(Randzelle);
        frei_.fill(0);
        for (std::int32_t c = 1; c <= breite; ++c) {
            const auto anfang = static_cast<std::ptrdiff_t>(index(c, 1));
            std::fill_n(zellen_.begin() + anfang, laenge, 0);
            std::fill_n(frei_.begin() + anfang, laenge, std::uint8_t{15});
            frei_[index(c, 1)] &= static_cast<std::uint8_t>(~1);
            frei_[index(c, laenge)] &= static_cast<std::uint8_t>(~4);
        }
        for (std::int32_t r = 1; r <= laenge; ++r) {
            frei_[index(1, r)] &= static_cast<std::uint8_t>(~8);
            frei_[index(breite, r)] &= static_cast<std::uint8_t>(~2);
        }
    }

    std::size_t index(std::int32_t c, std::int32_t r) const {
        return static_cast<std::size_t>(c * spalte_ + r);
    }

    std::int32_t unbesucht(std::size_t i) const { return frei_[i] & 15; }

    // Hunt: on in scan order from z, down the column, then the next, wrapping to (1, 1),
    // to a visited cell; visited cells without candidates are passed over, as hunting
    // again from them would. Returns the index of the cell reached.
    std::size_t jagen(Zellort& z) const {
        std::size_t i = index(z.c, z.r);
        do {
            ++i;
            if (++z.r > laenge_) {
                z.r = 1;
                if (++z.c > breite_)
                    z.c = 1;
                i = index(z.c, z.r);
            }
        } while (frei_[i] <= Besucht);
        return i;
    }

    // Carves from cell i in direction d; returns the new cell and its unvisited
    // neighbours, known before the bookkeeping is written back.
    std::pair<std::size_t, std::int32_t> durchbrechen(std::size_t i, std::int32_t d) {
        const Richtung& r = Richtungen[static_cast<std::size_t>(d)];
        const std::size_t n = versetzt(i, d);
        const Zelle gegenbit = Richtungen[static_cast<std::size_t>(r.gegen)].bit;
        const std::int32_t frei = frei_[n] & 15 & ~gegenbit;
        zellen_[i] += r.bit;
        zellen_[n] += gegenbit;
        besuchen(i);
        besuchen(n);
        return {n, frei};
    }

    // Every cell of the maze goes back into the table; the rest of the table stays.
    void zurueckschreiben(Labyrinthdaten& d) const {
        for (std::int32_t c = 1; c <= breite_; ++c)
            std::copy_n(zellen_.begin() + static_cast<std::ptrdiff_t>(index(c, 1)), laenge_,
                        d.Zellen.begin() + (c - 1) * TabelleZeilen);
    }

private:
    static constexpr Zelle Randzelle = -1;
    static constexpr std::uint8_t Besucht = 16;

    std::size_t versetzt(std::size_t i, std::int32_t d) const {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) +
                                        versatz_[static_cast<std::size_t>(d)]);
    }

    // Cell i is visited now: its neighbours no longer count it as a candidate.
    void besuchen(std::size_t i) {
        frei_[i] |= Besucht;
        frei_[i - 1] &= static_cast<std::uint8_t>(~4); // above: down
        frei_[i + 1] &= static_cast<std::uint8_t>(~1); // below: up
        frei_[i + static_cast<std::size_t>(spalte_)] &= static_cast<std::uint8_t>(~8); // right
        frei_[i - static_cast<std::size_t>(spalte_)] &= static_cast<std::uint8_t>(~2); // left
    }

    std::int32_t breite_;
    std::int32_t laenge_;
    std::int32_t spalte_;
    std::array<std::ptrdiff_t, 4> versatz_{}; // index step of each direction
    std::array<Zelle, (TabelleSpalten + 2) * (TabelleZeilen + 2)> zellen_;
    std::array<std::uint8_t, (TabelleSpalten + 2) * (TabelleZeilen + 2)> frei_;
};

// Clears the cells of the maze and carves the passages.
void gaengeGraben(Labyrinthdaten& d, Zellort z, Zufall& zufall, std::int32_t breite,
                  std::int32_t laenge) {
    Grabfeld feld(breite, laenge);
    std::size_t i = feld.index(z.c, z.r);
    std::int32_t frei = feld.unbesucht(i);
    // One cell less than the maze has cells: every passage joins a new cell.
    for (std::int32_t uebrig = breite * laenge - 1; uebrig > 0;) {
        const Kandidaten& k = KandidatenJeMaske[static_cast<std::size_t>(frei)];
        if (k.anzahl == 0) {
            i = feld.jagen(z);
            frei = feld.unbesucht(i);
            continue;
        }
        const std::int32_t wahl = zufall.ziehe(k.anzahl);
        const std::int32_t richtung = k.richtung[static_cast<std::size_t>(wahl)];
        std::tie(i, frei) = feld.durchbrechen(i, richtung);
        z = {z.c + Richtungen[static_cast<std::size_t>(richtung)].schrittC,
             z.r + Richtungen[static_cast<std::size_t>(richtung)].schrittR};
        --uebrig;
    }
    feld.zurueckschreiben(d);
}

// Draws 1 + Random(n) until it lies strictly between 1 and n.
std::int32_t innenZiehen(Zufall& zufall, std::int32_t n) {
    std::int32_t wert;
    do
        wert = plus(zufall.ziehe(n), 1);
    while (wert <= 1 || wert >= n);
    return wert;
}

void freieMauernSetzen(Labyrinthdaten& d, Zufall& zufall, std::int32_t breite,
                       std::int32_t laenge) {
    std::int32_t gemacht = 0;
    while (gemacht < breite) {
        // The row is drawn before the column: the order of the draws fixes which
        // maze a seed gives.
        Zellort z{0, innenZiehen(zufall, laenge)};
        z.c = innenZiehen(zufall, breite);
        // Directions 3, 2, 1, 0 whose bit still fits below 16 on a running value.
        Kandidaten k;
        Zelle v = zelle(d, z.c, z.r);
        for (std::int32_t r = Links; r >= Oben; --r) {
            const Zelle bit = Richtungen[static_cast<std::size_t>(r)].bit;
            if (plus(v, bit) < 16) {
                k.dazu(r);
                v = plus(v, bit);
            }
        }
        if (k.anzahl == 0)
            continue;
        const std::int32_t wahl = zufall.ziehe(k.anzahl);
        durchbrechen(d, z, k.richtung[static_cast<std::size_t>(wahl)]);
        gemacht = plus(gemacht, 1);
    }
}

// Opens one border opening on the given side; returns false for a side outside 0..3.
bool oeffnen(Labyrinthdaten& d, Zufall& zufall, std::int32_t seite, std::int32_t breite,
             std::int32_t laenge, std::int32_t& spalte, std::int32_t& zeile, std::int32_t& x,
             std::int32_t& y) {
    Zellort z{};
    switch (seite) {
    case Oben:
        z = {plus(zufall.ziehe(breite), 1), 1};
        break;
    case Rechts:
        z = {breite, plus(zufall.ziehe(laenge), 1)};
        break;
    case Unten:
        z = {plus(zufall.ziehe(breite), 1), laenge};
        break;
    case Links:
        z = {1, plus(zufall.ziehe(laenge), 1)};
        break;
    default:
        return false;
    }
    spalte = z.c;
    zeile = z.r;
    zelle(d, z.c, z.r) |= Richtungen[static_cast<std::size_t>(seite)].bit;
    const Feld f = *randfeld(seite, z.c, z.r, breite, laenge);
    x = f.x;
    y = f.y;
    return true;
}

} // namespace

void Erzeugen(Labyrinthdaten& d, Oeffnungen& o, Zufall& zufall, std::int32_t breite,
              std::int32_t laenge, bool freieMauern, std::int32_t eingangSeite,
              std::int32_t ausgangSeite) {
    if (breite < 1 || breite > TabelleSpalten || laenge < 1 || laenge > TabelleZeilen) {
        // Clearing runs into the table's bounds for a size beyond it, as every checked
        // access would; a size below 1 makes no maze.
        for (std::int32_t c = 1; c <= breite; ++c)
            for (std::int32_t r = 1; r <= laenge; ++r)
                zelle(d, c, r) = 0;
        throw Bereichsfehler();
    }
    // The column is drawn before the row, in two statements to keep that order in
    // sight beside the reversed one of the free walls: it fixes which maze a seed gives.
    Zellort start{plus(zufall.ziehe(breite), 1), 0};
    start.r = plus(zufall.ziehe(laenge), 1);
    gaengeGraben(d, start, zufall, breite, laenge);
    if (freieMauern)
        freieMauernSetzen(d, zufall, breite, laenge);
    oeffnen(d, zufall, eingangSeite, breite, laenge, o.EingangSpalte, o.EingangZeile, o.EingangX,
            o.EingangY);
    oeffnen(d, zufall, ausgangSeite, breite, laenge, o.AusgangSpalte, o.AusgangZeile, o.AusgangX,
            o.AusgangY);
}

} // namespace zw
