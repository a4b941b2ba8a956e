// Writes the desktop's icons for the hicolor theme:
//   zw_symbolbilder ZIELORDNER PROGRAMMNAME DATEITYPNAME
// creates ZIELORDNER/NxN/apps/PROGRAMMNAME.png and
// ZIELORDNER/NxN/mimetypes/DATEITYPNAME.png for every size the desktop asks
// for, and the two as SVG in ZIELORDNER/scalable, so the icons are always drawn
// from the tables in Desktopsymbole.cpp.

#include "ui/Desktopsymbole.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <string>

namespace {

// The table as an SVG on its own 16 x 16 grid: for each colour one path of a
// rectangle for every run of its pixels in a row; edges stay sharp at any size
// that is a multiple of the grid.
std::string tafelSvg(const zw::Symboltafel& tafel) {
    const std::string kante = std::to_string(zw::SymbolKante);
    std::string pfade;
    for (const char zeichen : zw::DesktopFarbzeichen) {
        std::string pfad;
        for (std::size_t y = 0; y < tafel.size(); ++y) {
            const std::string_view zeile = tafel[y];
            for (std::size_t x = 0; x < zeile.size();) {
                if (zeile[x] != zeichen) {
                    ++x;
                    continue;
                }
                std::size_t ende = x;
                while (ende < zeile.size() && zeile[ende] == zeichen)
                    ++ende;
                const std::string laenge = std::to_string(ende - x);
                pfad += 'M' + std::to_string(x) + ' ' + std::to_string(y) + 'h' + laenge + "v1h-" +
                        laenge + 'z';
                x = ende;
            }
        }
        if (!pfad.empty())
            pfade += "<path fill=\"" + QColor(zw::desktopFarbe(zeichen)).name().toStdString() +
                     "\" d=\"" + pfad + "\"/>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           kante + "\" height=\"" + kante + "\" viewBox=\"0 0 " + kante + ' ' + kante +
           "\" shape-rendering=\"crispEdges\">\n" + pfade + "</svg>\n";
}

bool svgSchreiben(const QString& datei, const zw::Symboltafel& tafel) {
    QFile ziel(datei);
    const std::string text = tafelSvg(tafel);
    return ziel.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           ziel.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size()) &&
           ziel.flush();
}

// One icon at every size and as SVG, in the theme's folder for its context;
// false with the file that could not be written.
bool symbolSchreiben(const QString& ziel, const QString& kontext, const QString& name,
                     const zw::Symboltafel& tafel, QString& fehlend) {
    for (const int groesse : zw::SymbolGroessen) {
        const QString ordner = QStringLiteral("%1/%2x%2/%3").arg(ziel).arg(groesse).arg(kontext);
        fehlend = QStringLiteral("%1/%2.png").arg(ordner, name);
        if (!QDir().mkpath(ordner) || !zw::desktopBild(tafel, groesse).save(fehlend, "PNG"))
            return false;
    }
    const QString ordner = QStringLiteral("%1/scalable/%2").arg(ziel, kontext);
    fehlend = QStringLiteral("%1/%2.svg").arg(ordner, name);
    return QDir().mkpath(ordner) && svgSchreiben(fehlend, tafel);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("Aufruf: zw_symbolbilder ZIELORDNER PROGRAMMNAME DATEITYPNAME\n", stderr);
        return 2;
    }
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    QString fehlend;
    if (!symbolSchreiben(ziel, QStringLiteral("apps"), QString::fromLocal8Bit(argv[2]),
                         zw::StarterTafel, fehlend) ||
        !symbolSchreiben(ziel, QStringLiteral("mimetypes"), QString::fromLocal8Bit(argv[3]),
                         zw::DateitypTafel, fehlend)) {
        std::fprintf(stderr, "zw_symbolbilder: %s nicht geschrieben\n", qPrintable(fehlend));
        return 1;
    }
    return 0;
}
