/*
 * Converts between Farbe, with red in its lowest byte, and Qt's QRgb, with blue there, by moving
 * each channel on its own.
 */
#include "ui/plattform/Farben.h"

namespace zw {

QRgb zuQRgb(Farbe f) {
    return qRgb(static_cast<int>(f & 0xFFu), static_cast<int>((f >> 8) & 0xFFu),
                static_cast<int>((f >> 16) & 0xFFu));
}

QColor zuQColor(Farbe f) {
    return QColor::fromRgb(zuQRgb(f));
}

Farbe vonQRgb(QRgb rgb) {
    return static_cast<Farbe>(qRed(rgb)) | (static_cast<Farbe>(qGreen(rgb)) << 8) |
           (static_cast<Farbe>(qBlue(rgb)) << 16);
}

} // namespace zw
