// Writes the program icon as the desktop's hicolor PNGs:
//   zw_symbolbilder ZIELORDNER NAME
// creates ZIELORDNER/NxN/apps/NAME.png for every size the desktop asks for, so
// the icon is always drawn from the one table in Symbol.cpp.

#include "ui/Symbol.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Aufruf: zw_symbolbilder ZIELORDNER NAME\n", stderr);
        return 2;
    }
    const QString ziel = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (const int groesse : zw::SymbolGroessen) {
        const QString ordner = QStringLiteral("%1/%2x%2/apps").arg(ziel).arg(groesse);
        const QString datei = QStringLiteral("%1/%2.png").arg(ordner, name);
        if (!QDir().mkpath(ordner) || !zw::symbolBild(groesse).save(datei, "PNG")) {
            std::fprintf(stderr, "zw_symbolbilder: %s nicht geschrieben\n", qPrintable(datei));
            return 1;
        }
    }
    return 0;
}
