/*
 * Opens every cell by a random walk, then breaks extra inner walls, then opens the border. A cell
 * value of 0 marks a cell as unvisited, so the walk must finish before any border bit is set. Each
 * inner opening is stored twice, as opposite bits in the two cells it joins. All steps draw from
 * one generator, so the number and order of draws decide the maze.
 */
#include "maze/Erzeugungsregel.h"

namespace zw::regel {
namespace {

void oeffnen(Labyrinthdaten& d, Zufall& zufall, std::int32_t seite, std::int32_t breite,
             std::int32_t laenge, std::int32_t& spalte, std::int32_t& zeile, std::int32_t& x,
             std::int32_t& y) {
    if (!gueltigeSeite(seite))
        return;
    if (seite == Oben || seite == Unten) {
        spalte = zufall.ziehe(breite) + 1;
        zeile = seite == Oben ? 1 : laenge;
    } else {
        zeile = zufall.ziehe(laenge) + 1;
        spalte = seite == Links ? 1 : breite;
    }
    // OR, not addition: entrance and exit can fall on the same cell and side, and adding the bit
    // twice would carry into the next one.
    zelle(d, spalte, zeile) |= Richtungen[static_cast<std::size_t>(seite)].bit;
    const Feld f = *randfeld(seite, spalte, zeile, breite, laenge);
    x = f.x;
    y = f.y;
}

} // namespace

void Erzeugen(Labyrinthdaten& d, Oeffnungen& o, Zufall& zufall, std::int32_t breite,
              std::int32_t laenge, bool freieMauern, std::int32_t eingangSeite,
              std::int32_t ausgangSeite) {
    for (std::int32_t c = 1; c <= breite; ++c)
        for (std::int32_t r = 1; r <= laenge; ++r)
            zelle(d, c, r) = 0;
    std::int32_t c = zufall.ziehe(breite) + 1;
    std::int32_t r = zufall.ziehe(laenge) + 1;
    // Each carving joins one new cell, so breite * laenge - 1 openings connect all cells without a
    // loop.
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
            // Moves before testing, so the hunt leaves the dead end; if the visited cell it finds
            // has no free neighbour either, the next pass hunts on.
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
        // Border rows and columns are redrawn, so a neighbour exists in every direction.
        do
            zr = zufall.ziehe(laenge) + 1;
        while (zr <= 1 || zr >= laenge);
        do
            zc = zufall.ziehe(breite) + 1;
        while (zc <= 1 || zc >= breite);
        std::int32_t kandidaten[4];
        std::int32_t anzahl = 0;
        Zelle v = zelle(d, zc, zr);
        // All higher bits are set in v when a lower one is tried, so just the open directions
        // reach 16: from 5, left gives 13, down fails at 17, right gives 15, up fails at 16.
        for (std::int32_t richtung = Links; richtung >= Oben; --richtung)
            if (v + Richtungen[static_cast<std::size_t>(richtung)].bit < 16) {
                kandidaten[anzahl++] = richtung;
                v += Richtungen[static_cast<std::size_t>(richtung)].bit;
            }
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

} // namespace zw::regel
