#include "Symbol.h"

#include <QPixmap>

namespace zw {

const std::array<std::string_view, SymbolKante> SymbolZeilen = {
    "0000000000000000", //
    "0.0.0.0.0.0.0..0", //
    "0...0.0.....00.0", //
    "000.0.0.000.0..0", //
    "0.0.0.0...0.00.0", //
    "0.0.0.00000.0..0", //
    "0.0...0...0.00.0", //
    "0.0.0...0......0", //
    "0.0.0.0000000000", //
    "0...0..........0", //
    "0.0000.00.0.00.0", //
    "0.0.....00000000", //
    "0.0.0.0........0", //
    "0.0.0.00000.00.0", //
    "0.0.0.....0..0.0", //
    "0000000000000000", //
};

QImage symbolBild(int groesse) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    const QRgb schwarz = qRgba(0, 0, 0, 255);
    // Nearest neighbour: every target pixel takes the table pixel it falls into,
    // so the edges stay sharp at any size.
    for (int y = 0; y < groesse; ++y) {
        const std::string_view zeile =
            SymbolZeilen.at(static_cast<std::size_t>(y * SymbolKante / groesse));
        for (int x = 0; x < groesse; ++x) {
            if (zeile.at(static_cast<std::size_t>(x * SymbolKante / groesse)) == '0') {
                bild.setPixel(x, y, schwarz);
            }
        }
    }
    return bild;
}

QIcon programmSymbol() {
    // Drawn once for all five windows. Kept to the end of the process on purpose:
    // its pixmaps must not outlive the application object in a static destructor.
    static const QIcon* const symbol = [] {
        auto* s = new QIcon;
        for (const int groesse : SymbolGroessen)
            s->addPixmap(QPixmap::fromImage(symbolBild(groesse)));
        return s;
    }();
    return *symbol;
}

} // namespace zw
