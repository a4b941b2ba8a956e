/*
 * Holds the two desktop icons as letter tables and paints them through a colour rule of their own.
 * The launcher's table is written out, and the maze file's is made from it at start-up by
 * overlaying a folded corner, so an edit to the first changes both. The tables must keep their
 * order, since each later one is initialised from the one above.
 */
#include "ui/Desktopsymbole.h"

#include <string>

namespace zw {

const Symboltafel StarterTafel = {
    ".hhhhhhhhhhhhhh.", //
    "hwhwwwwwwwwwwwwh", //
    "hwmhhhhhwhhhwhwh", //
    "hwwwwwhhwhwhwhwh", //
    "hwhhhwhhwhwhhhwh", //
    "hwhwhwhhwhwwwhwh", //
    "hwhwhhhhwhhhwhwh", //
    "hwhwhhhhwhhhwhwh", //
    "hwhwwwwwwwwhwwwh", //
    "hwhwhhhhhhwhhhwh", //
    "hwhwwwhhwhwwwhwh", //
    "hwhhhhhhwhhhhhwh", //
    "hwwwwwwwwwwwwhwh", //
    "hwhhhhhhhhhhhhwh", //
    "hwwwwwwwwwwwwhwh", //
    ".hhhhhhhhhhhhhh.", //
};

namespace {

// The folded corner, laid over the maze's top right corner from column
// EselsohrSpalte; ' ' keeps the maze's pixel.
constexpr std::size_t EselsohrSpalte = 9;
// Seven letters from column 9 end at column 15, the last. A '.' is no gap but overwrites the maze
// with transparency.
constexpr std::array<std::string_view, 7> Eselsohr = {
    "hhh....", //
    "  wh...", //
    " hfwh..", //
    " hffwh.", //
    " hfffwh", //
    " hhhh h", //
    "      h", //
};

// Row 1, "hwhwwwwwwwwwwwwh", keeps columns 0 to 10 and becomes "hwhwwwwwwwwwh..."; rows from 7
// down stay as they are.
std::array<std::string, SymbolKante> mitEselsohr() {
    std::array<std::string, SymbolKante> zeilen;
    for (std::size_t y = 0; y < zeilen.size(); ++y) {
        zeilen[y] = std::string(StarterTafel[y]);
        if (y < Eselsohr.size())
            for (std::size_t x = 0; x < Eselsohr[y].size(); ++x)
                if (Eselsohr[y][x] != ' ')
                    zeilen[y][EselsohrSpalte + x] = Eselsohr[y][x];
    }
    return zeilen;
}

const std::array<std::string, SymbolKante> DateitypZeilen = mitEselsohr();

Symboltafel alsTafel(const std::array<std::string, SymbolKante>& zeilen) {
    Symboltafel tafel;
    for (std::size_t y = 0; y < zeilen.size(); ++y)
        tafel[y] = zeilen[y];
    return tafel;
}

} // namespace

const Symboltafel DateitypTafel = alsTafel(DateitypZeilen);

QRgb desktopFarbe(char zeichen) {
    switch (zeichen) {
    case 'h':
        return qRgb(0xf3, 0xec, 0xd9);
    case 'w':
        return qRgb(0x1d, 0x2b, 0x36);
    case 'm':
        return qRgb(0xe8, 0x67, 0x2a);
    case 'f':
        return qRgb(0xc9, 0xbd, 0x9e);
    // Taken by '.' and by a letter without a colour above, which leaves a transparent pixel and no
    // error.
    default:
        return qRgba(0, 0, 0, 0);
    }
}

QImage desktopBild(const Symboltafel& tafel, int groesse) {
    return tafelBild(tafel, desktopFarbe, groesse);
}

} // namespace zw
