/*
 * Carves a maze by a random walk into unvisited cells, can take out further walls, opens entrance
 * and exit, and searches the fields depth first. A cell is the sum of the bits of its open sides,
 * 0 meaning unvisited, and a wall opened between two cells is noted in both. The number, order and
 * range of the draws from `zufall` decide the maze, so changing any of them gives another maze for
 * the same seed.
 */
#pragma once
// The rules of construction and of the mouse's walk in their plain form: cell by
// cell with checked access, and the walk as a recursion. Slow and obvious, so the
// fast code can be compared with it on many mazes.

#include "maze/Labyrinthdaten.h"
#include "maze/Zufall.h"
#include "search/Wegsuche.h"

#include <cstdint>

namespace zw::referenz {

inline void oeffnen(Labyrinthdaten& d, Zufall& zufall, std::int32_t seite, std::int32_t breite,
                    std::int32_t laenge, std::int32_t& spalte, std::int32_t& zeile, std::int32_t& x,
                    std::int32_t& y) {
    // An invalid side draws nothing and leaves the cell and all four outputs untouched.
    if (!gueltigeSeite(seite))
        return;
    if (seite == Oben || seite == Unten) {
        spalte = zufall.ziehe(breite) + 1;
        zeile = seite == Oben ? 1 : laenge;
    } else {
        zeile = zufall.ziehe(laenge) + 1;
        spalte = seite == Links ? 1 : breite;
    }
    // Set with |=, as entrance and exit may fall on the same side of the same cell; adding the bit
    // twice would carry into another direction's.
    zelle(d, spalte, zeile) |= Richtungen[static_cast<std::size_t>(seite)].bit;
    const Feld f = *randfeld(seite, spalte, zeile, breite, laenge);
    x = f.x;
    y = f.y;
}

// 1 <= breite <= 50; 1 <= laenge <= 100; with freieMauern both at least 3.
inline void Erzeugen(Labyrinthdaten& d, Oeffnungen& o, Zufall& zufall, std::int32_t breite,
                     std::int32_t laenge, bool freieMauern, std::int32_t eingangSeite,
                     std::int32_t ausgangSeite) {
    for (std::int32_t c = 1; c <= breite; ++c)
        for (std::int32_t r = 1; r <= laenge; ++r)
            zelle(d, c, r) = 0;
    std::int32_t c = zufall.ziehe(breite) + 1;
    std::int32_t r = zufall.ziehe(laenge) + 1;
    // Counts the cells still to be reached: 24 for 5 x 5, none for 1 x 1. Each step opens one wall
    // into a new cell, so the cells end up joined without loops.
    for (std::int32_t uebrig = breite * laenge - 1; uebrig > 0;) {
        std::int32_t kandidaten[4];
        std::int32_t anzahl = 0;
        if (r > 1 && zelle(d, c, r - 1) == 0)
            kandidaten[anzahl++] = Oben;
        if (c < breite && zelle(d, c + 1, r) == 0)
            kandidaten[anzahl++] = Rechts;
        if (r < laenge && zelle(d, c, r + 1) == 0)
            kandidaten[anzahl++] = Unten;
        if (c > 1 && zelle(d, c - 1, r) == 0)
            kandidaten[anzahl++] = Links;
        if (anzahl == 0) {
            // Dead end: goes down the column, then on to the next, wrapping at the end, until a
            // visited cell turns up. In a 5 x 5 maze (2, 5) is followed by (3, 1) and (5, 5) by
            // (1, 1).
            do {
                if (++r > laenge) {
                    r = 1;
                    if (++c > breite)
                        c = 1;
                }
            } while (zelle(d, c, r) == 0);
            continue;
        }
        const Richtung& g = Richtungen[static_cast<std::size_t>(kandidaten[zufall.ziehe(anzahl)])];
        zelle(d, c, r) += g.bit;
        c += g.schrittC;
        r += g.schrittR;
        zelle(d, c, r) += Richtungen[static_cast<std::size_t>(g.gegen)].bit;
        --uebrig;
    }
    for (std::int32_t gemacht = 0; freieMauern && gemacht < breite;) {
        std::int32_t zr, zc;
        // Redraws until the cell lies off the border, so that its four neighbours exist and no
        // outer wall is opened. With fewer than 3 rows or columns this would not end.
        do
            zr = zufall.ziehe(laenge) + 1;
        while (zr <= 1 || zr >= laenge);
        do
            zc = zufall.ziehe(breite) + 1;
        while (zc <= 1 || zc >= breite);
        std::int32_t kandidaten[4];
        std::int32_t anzahl = 0;
        Zelle v = zelle(d, zc, zr);
        // Adding each bit taken to v makes the sum a test for closed sides, provided the bits fall
        // in loop order. With 8, 4, 2, 1 and v = 5, 13 is taken, 17 not, 15 taken and 16 not:
        // sides 8 and 2 are closed.
        for (std::int32_t richtung = Links; richtung >= Oben; --richtung)
            if (v + Richtungen[static_cast<std::size_t>(richtung)].bit < 16) {
                kandidaten[anzahl++] = richtung;
                v += Richtungen[static_cast<std::size_t>(richtung)].bit;
            }
        // All sides are open already; another cell is drawn and this round does not count.
        if (anzahl == 0)
            continue;
        const Richtung& g = Richtungen[static_cast<std::size_t>(kandidaten[zufall.ziehe(anzahl)])];
        zelle(d, zc, zr) += g.bit;
        zelle(d, zc + g.schrittC, zr + g.schrittR) +=
            Richtungen[static_cast<std::size_t>(g.gegen)].bit;
        ++gemacht;
    }
    oeffnen(d, zufall, eingangSeite, breite, laenge, o.EingangSpalte, o.EingangZeile, o.EingangX,
            o.EingangY);
    oeffnen(d, zufall, ausgangSeite, breite, laenge, o.AusgangSpalte, o.AusgangZeile, o.AusgangX,
            o.AusgangY);
}

// One step of the mouse at field (x, y), bounds read at every call.
inline void besuchen(Suchzustand& s, Suchbegleiter& b, std::int32_t x, std::int32_t y, Feld ziel) {
    // Counts calls that turn back at once too: a walk that branches at 36 fields makes 1 + 4 * 36
    // = 145.
    ++s.Versuche;
    const std::int32_t grenzeX = b.grenzeX();
    const std::int32_t grenzeY = b.grenzeY();
    if (s.Gefunden || x < 0 || x > grenzeX || y < 0 || y > grenzeY)
        return;
    // Besides walls, this stops at fields already walked, which ends the recursion where freed
    // walls form loops.
    if (s.Weg.at(x, y) != Wegfeld::Frei)
        return;
    const auto malen = [&](Wegfeld art) {
        if (!s.MitAnimation)
            return;
        b.schrittMalen(x, y, art);
        // Checked after painting, so a negative wait still leaves the first step marked and shown.
        if (s.Wartezeit < 0)
            throw Bereichsfehler();
        b.warten(s.Wartezeit);
    };
    s.Weg.at(x, y) = Wegfeld::Pfad;
    malen(Wegfeld::Pfad);
    if (x == ziel.x && y == ziel.y) {
        s.Gefunden = true;
    } else {
        // The order up, right, down, left decides which path is found when several exist.
        besuchen(s, b, x, y - 1, ziel);
        besuchen(s, b, x + 1, y, ziel);
        besuchen(s, b, x, y + 1, ziel);
        besuchen(s, b, x - 1, y, ziel);
    }
    // On the way back from the target the fields keep Pfad, so the marks left over are the
    // solution.
    if (s.Gefunden)
        return;
    s.Weg.at(x, y) = Wegfeld::Irrweg;
    malen(Wegfeld::Irrweg);
}

// Resets nothing: s must come with Weg laid out and Gefunden false, or the first call returns at
// once.
inline void Besuchen(Suchzustand& s, Suchbegleiter& b, Feld start, Feld ziel) {
    besuchen(s, b, start.x, start.y, ziel);
}

} // namespace zw::referenz
