#include "ui/Symbol.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace zw {

const Symboltafel SymbolZeilen = {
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

QImage tafelBild(const Symboltafel& tafel, QRgb (*farbe)(char), int groesse) {
    QImage bild(groesse, groesse, QImage::Format_ARGB32);
    const int kante = groesse < SymbolKante ? groesse : groesse / SymbolKante * SymbolKante;
    const int rand = (groesse - kante) / 2;
    if (rand > 0)
        bild.fill(qRgba(0, 0, 0, 0));
    // Nearest neighbour: every target pixel takes the table pixel it falls into,
    // so the edges stay sharp at any size. Rows that fall into the same table row
    // are alike and copied; every window that shows hands the desktop eight sizes.
    int gemalteZeile = -1;
    for (int y = 0; y < kante; ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(rand + y)) + rand;
        const int tafelzeile = y * SymbolKante / kante;
        if (tafelzeile == gemalteZeile) {
            std::copy_n(reinterpret_cast<const QRgb*>(bild.constScanLine(rand + y - 1)) + rand,
                        kante, zeile);
            continue;
        }
        const std::string_view reihe = tafel.at(static_cast<std::size_t>(tafelzeile));
        for (int x = 0; x < kante; ++x)
            zeile[x] = farbe(reihe.at(static_cast<std::size_t>(x * SymbolKante / kante)));
        gemalteZeile = tafelzeile;
    }
    return bild;
}

QImage symbolBild(int groesse) {
    return tafelBild(
        SymbolZeilen,
        [](char pixel) { return pixel == '0' ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0); }, groesse);
}

namespace {

// Draws the icon at the size asked for when it is asked for, so no window keeps
// pixmaps of every size that it hands the desktop once.
class Symbolmaler : public QIconEngine {
public:
    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
        p->drawImage(rect, symbolBild(std::min(rect.width(), rect.height())));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(symbolBild(std::min(size.width(), size.height())));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int kante = std::min(size.width(), size.height());
        return {kante, kante};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> groessen;
        for (const int groesse : SymbolGroessen)
            groessen.append(QSize(groesse, groesse));
        return groessen;
    }
    QIconEngine* clone() const override { return new Symbolmaler; }
};

} // namespace

QIcon programmSymbol() {
    return QIcon(new Symbolmaler);
}

} // namespace zw
