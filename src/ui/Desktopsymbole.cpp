#include "ui/Desktopsymbole.h"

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

const Symboltafel DateitypTafel = {
    ".hhhhhhhhhhh....", //
    "hwhwwwwwwwwwh...", //
    "hwmhhhhhwhhfwh..", //
    "hwwwwwhhwhhffwh.", //
    "hwhhhwhhwhhfffwh", //
    "hwhwhwhhwhhhhhwh", //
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
    default:
        return qRgba(0, 0, 0, 0);
    }
}

QImage desktopBild(const Symboltafel& tafel, int groesse) {
    return tafelBild(tafel, desktopFarbe, groesse);
}

} // namespace zw
