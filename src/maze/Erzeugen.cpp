#include "maze/Erzeugen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

// The construction of regel::Erzeugen (maze/Erzeugungsregel.h), with the same
// draws in the same order, made fast for the largest mazes: the carving walks a
// map of its own instead of testing bounds and neighbours cell by cell. Where the
// two differ the rule is right; the tests of Erzeugen compare them.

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

// The directions a free wall may open from its cell, in the order found.
struct Kandidaten {
    std::array<std::int32_t, 4> richtung{};
    std::int32_t anzahl = 0;
    void dazu(std::int32_t d) { richtung[static_cast<std::size_t>(anzahl++)] = d; }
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

// The carving's map: for each cell whether it is still unvisited and which of its
// neighbours are, with a frame around the maze, so a neighbour is one constant
// index step away and needs no bounds test.
constexpr std::ptrdiff_t Kartenspalte = TabelleZeilen + 2;
constexpr std::size_t Kartengroesse = (TabelleSpalten + 2) * Kartenspalte;

// One carving from a cell: the index steps on the map and in the cell table, and
// the opening bits of both ends.
struct alignas(8) Grabschritt { // eight bytes: the lookup's index is one shift
    std::int16_t kartenschritt = 0;
    std::int16_t zellschritt = 0;
    std::uint8_t bit = 0;
    std::uint8_t gegenbit = 0;
};

// A draw among 1 to 4 candidates depends only on which of six intervals the
// advanced seed lies in; the lowest seed of each.
constexpr std::array<std::uint32_t, 6> Ziehungsklassen{0u,       1u << 30,    1431655766u,
                                                       1u << 31, 2863311531u, 3u << 30};

constexpr std::size_t ziehungsklasse(std::uint32_t saat) {
    return std::size_t{saat >= Ziehungsklassen[1]} + std::size_t{saat >= Ziehungsklassen[2]} +
           std::size_t{saat >= Ziehungsklassen[3]} + std::size_t{saat >= Ziehungsklassen[4]} +
           std::size_t{saat >= Ziehungsklassen[5]};
}

// For every interval of the seed and every set of unvisited neighbours (bit d for
// direction d), the carving the rule's draw among them makes: one lookup a cell.
using Grabtafel = std::array<std::array<Grabschritt, 16>, Ziehungsklassen.size()>;
constexpr Grabtafel grabtafel() {
    constexpr std::array<std::ptrdiff_t, 4> kartenschritt{-1, Kartenspalte, 1, -Kartenspalte};
    Grabtafel tafel{};
    for (std::size_t klasse = 0; klasse < Ziehungsklassen.size(); ++klasse)
        for (std::size_t maske = 1; maske < 16; ++maske) {
            std::int32_t wahl = Zufall::wahl(Ziehungsklassen[klasse], std::popcount(maske));
            for (std::size_t d = 0; d < 4; ++d)
                if ((maske & (1u << d)) && wahl-- == 0) {
                    const Richtung& r = Richtungen[d];
                    tafel[klasse][maske] = {
                        static_cast<std::int16_t>(kartenschritt[d]),
                        static_cast<std::int16_t>(r.schrittC * TabelleZeilen + r.schrittR),
                        static_cast<std::uint8_t>(r.bit),
                        static_cast<std::uint8_t>(
                            Richtungen[static_cast<std::size_t>(r.gegen)].bit)};
                }
        }
    return tafel;
}
constexpr Grabtafel Grabschritte = grabtafel();

class Grabkarte {
public:
    // 1 <= breite <= 50; 1 <= laenge <= 100.
    Grabkarte(std::int32_t breite, std::int32_t laenge) {
        frei_.fill(0);
        innen_.fill(0);
        for (std::int32_t c = 1; c <= breite; ++c) {
            std::fill_n(frei_.begin() + ort(c, 1), laenge, std::uint8_t{1});
            std::fill_n(innen_.begin() + ort(c, 1), laenge, std::uint8_t{1});
        }
        // At first every neighbour inside the maze is a candidate.
        for (std::int32_t c = 1; c <= breite; ++c) {
            const auto spalte = static_cast<std::size_t>(ort(c, 1));
            std::fill_n(kandidaten_.begin() + ort(c, 1), laenge, std::uint8_t{15});
            kandidaten_[spalte] &= static_cast<std::uint8_t>(~1);
            kandidaten_[spalte + static_cast<std::size_t>(laenge - 1)] &=
                static_cast<std::uint8_t>(~4);
        }
        for (std::int32_t r = 1; r <= laenge; ++r) {
            kandidaten_[static_cast<std::size_t>(ort(1, r))] &= static_cast<std::uint8_t>(~8);
            kandidaten_[static_cast<std::size_t>(ort(breite, r))] &= static_cast<std::uint8_t>(~2);
        }
        erste_ = ort(1, 1);
        letzte_ = ort(breite, laenge);
    }

    static std::ptrdiff_t ort(std::int32_t c, std::int32_t r) { return c * Kartenspalte + r; }

    // Cell i is visited now: no neighbour counts it as a candidate any more.
    void besuchen(std::ptrdiff_t i) {
        frei_[static_cast<std::size_t>(i)] = 0;
        std::uint8_t* k = kandidaten_.data() + i;
        k[-1] &= static_cast<std::uint8_t>(~4);            // above: down
        k[1] &= static_cast<std::uint8_t>(~1);             // below: up
        k[Kartenspalte] &= static_cast<std::uint8_t>(~8);  // right: left
        k[-Kartenspalte] &= static_cast<std::uint8_t>(~2); // left: right
    }

    // The unvisited neighbours of i, bit d for direction d, as kept up to date:
    // one read, where the next carving waits on it.
    std::uint32_t kandidaten(std::ptrdiff_t i) const {
        return kandidaten_[static_cast<std::size_t>(i)];
    }

    // The rule's hunt from i: the next visited cell in scan order with an
    // unvisited neighbour (passing over the others ends where hunting again from
    // them would). Map order is scan order; eight cells are tested at a time.
    std::ptrdiff_t jagen(std::ptrdiff_t i) const {
        for (++i;; i += 8) {
            if (i > letzte_)
                i = erste_;
            const std::uint64_t ziele =
                (acht(innen_, i) ^ acht(frei_, i)) &
                (acht(frei_, i - 1) | acht(frei_, i + 1) | acht(frei_, i - Kartenspalte) |
                 acht(frei_, i + Kartenspalte));
            if (ziele != 0)
                return i + erstesByte(ziele);
        }
    }

private:
    // Room for reading eight cells from any cell of the maze and its neighbours.
    static constexpr std::size_t Groesse = Kartengroesse + 8;

    // The place of the first cell of eight read as one word whose byte is not 0;
    // the first cell is the low byte on a little-endian machine, the high one on
    // a big-endian one. wort != 0.
    static int erstesByte(std::uint64_t wort) {
        static_assert(std::endian::native == std::endian::little ||
                      std::endian::native == std::endian::big);
        if constexpr (std::endian::native == std::endian::little)
            return std::countr_zero(wort) / 8;
        else
            return std::countl_zero(wort) / 8;
    }

    static std::uint64_t acht(const std::array<std::uint8_t, Groesse>& karte, std::ptrdiff_t i) {
        std::uint64_t wort;
        std::memcpy(&wort, karte.data() + i, sizeof wort);
        return wort;
    }

    std::ptrdiff_t erste_;
    std::ptrdiff_t letzte_;
    std::array<std::uint8_t, Groesse> frei_;  // 1 for a cell of the maze not yet visited
    std::array<std::uint8_t, Groesse> innen_; // 1 for a cell of the maze
    std::array<std::uint8_t, Groesse> kandidaten_{};
};

// Clears the cells of the maze and carves the passages.
void gaengeGraben(Labyrinthdaten& d, Zellort z, Zufall& zufall, std::int32_t breite,
                  std::int32_t laenge) {
    for (std::int32_t c = 1; c <= breite; ++c)
        std::fill_n(d.Zellen.begin() + zellIndex(c, 1), laenge, 0);
    Grabkarte karte(breite, laenge);
    std::ptrdiff_t i = Grabkarte::ort(z.c, z.r);
    Zelle* zelle = d.Zellen.data() + zellIndex(z.c, z.r);
    karte.besuchen(i);
    std::uint32_t frei = karte.kandidaten(i);
    // The random source as a local while carving, so it can stay in a register
    // beside the byte writes to the map.
    Zufall quelle = zufall;
    // One cell less than the maze has cells: every passage joins a new cell.
    for (std::int32_t uebrig = breite * laenge - 1; uebrig > 0;) {
        if (frei == 0) {
            i = karte.jagen(i);
            zelle = d.Zellen.data() + zellIndex(static_cast<std::int32_t>(i / Kartenspalte),
                                                static_cast<std::int32_t>(i % Kartenspalte));
            frei = karte.kandidaten(i);
            continue;
        }
        const Grabschritt& s = Grabschritte[ziehungsklasse(quelle.weiter())][frei];
        *zelle += s.bit;
        i += s.kartenschritt;
        zelle += s.zellschritt;
        *zelle += s.gegenbit;
        frei = karte.kandidaten(i);
        karte.besuchen(i);
        --uebrig;
    }
    zufall = quelle;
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
