#include "ui/plattform/Farben.h"

namespace zw {

std::optional<int> standardfarbenIndex(Farbe f) {
    for (std::size_t i = 0; i < Standardfarben.size(); ++i) {
        if (Standardfarben[i].wert == f)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

QString farbname(Farbe f) {
    const auto i = standardfarbenIndex(f);
    return i ? QString::fromUtf8(Standardfarben[static_cast<std::size_t>(*i)].name) : QString();
}

QColor zuQColor(Farbe f) {
    return QColor(static_cast<int>(f & 0xFFu), static_cast<int>((f >> 8) & 0xFFu),
                  static_cast<int>((f >> 16) & 0xFFu));
}

Farbe vonQRgb(QRgb rgb) {
    return static_cast<Farbe>(qRed(rgb)) | (static_cast<Farbe>(qGreen(rgb)) << 8) |
           (static_cast<Farbe>(qBlue(rgb)) << 16);
}

} // namespace zw
