// Writes the program icon for the desktop's hicolor theme:
//   zw_symbolbilder ZIELORDNER NAME
// creates ZIELORDNER/NxN/apps/NAME.png for every size the desktop asks for and
// ZIELORDNER/scalable/apps/NAME.svg, so the icon is always drawn from the one
// table in Symbol.cpp.

#include "ui/Symbol.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>

namespace {

// The table as an SVG of one black path, a rectangle for every run of black
// pixels in a row, on the table's own 16 x 16 grid; edges stay sharp at any
// size that is a multiple of it.
std::string symbolSvg() {
    const std::string kante = std::to_string(zw::SymbolKante);
    std::string pfad;
    for (std::size_t y = 0; y < zw::SymbolZeilen.size(); ++y) {
        const std::string_view zeile = zw::SymbolZeilen[y];
        for (std::size_t x = 0; x < zeile.size();) {
            if (zeile[x] != '0') {
                ++x;
                continue;
            }
            std::size_t ende = x;
            while (ende < zeile.size() && zeile[ende] == '0')
                ++ende;
            const std::string laenge = std::to_string(ende - x);
            pfad += 'M' + std::to_string(x) + ' ' + std::to_string(y) + 'h' + laenge + "v1h-" +
                    laenge + 'z';
            x = ende;
        }
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           kante + "\" height=\"" + kante + "\" viewBox=\"0 0 " + kante + ' ' + kante +
           "\" shape-rendering=\"crispEdges\">\n<path fill=\"#000000\" d=\"" + pfad +
           "\"/>\n</svg>\n";
}

bool svgSchreiben(const QString& datei) {
    QFile ziel(datei);
    const std::string text = symbolSvg();
    return ziel.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           ziel.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size()) &&
           ziel.flush();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Aufruf: zw_symbolbilder ZIELORDNER NAME\n", stderr);
        return 2;
    }
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const auto nichtGeschrieben = [](const QString& datei) {
        std::fprintf(stderr, "zw_symbolbilder: %s nicht geschrieben\n", qPrintable(datei));
        return 1;
    };
    for (const int groesse : zw::SymbolGroessen) {
        const QString ordner = QStringLiteral("%1/%2x%2/apps").arg(ziel).arg(groesse);
        const QString datei = QStringLiteral("%1/%2.png").arg(ordner, name);
        if (!QDir().mkpath(ordner) || !zw::symbolBild(groesse).save(datei, "PNG"))
            return nichtGeschrieben(datei);
    }
    const QString ordner = ziel + QStringLiteral("/scalable/apps");
    const QString datei = QStringLiteral("%1/%2.svg").arg(ordner, name);
    if (!QDir().mkpath(ordner) || !svgSchreiben(datei))
        return nichtGeschrieben(datei);
    return 0;
}
