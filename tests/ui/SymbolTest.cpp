// The program icon: the 16 x 16 maze, and how it grows to the desktop's sizes.

#include "ui/Symbol.h"

#include <QtTest>

using namespace zw;

namespace {

bool istSchwarz(QRgb pixel) {
    return pixel == qRgba(0, 0, 0, 255);
}
bool istDurchsichtig(QRgb pixel) {
    return qAlpha(pixel) == 0;
}

} // namespace

class SymbolTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Rows of the drawn maze, written out here on their own: black where '0',
    // fully transparent where '.'.
    void zeilenDesBildesFolgenDemMuster_data() {
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("muster");
        QTest::newRow("oberer Rand") << 0 << "0000000000000000";
        QTest::newRow("Zeile 2") << 1 << "0.0.0.0.0.0.0..0";
        QTest::newRow("Zeile 3") << 2 << "0...0.0.....00.0";
        QTest::newRow("Zeile 9") << 8 << "0.0.0.0000000000";
        QTest::newRow("Zeile 12") << 11 << "0.0.....00000000";
        QTest::newRow("Zeile 15") << 14 << "0.0.0.....0..0.0";
        QTest::newRow("unterer Rand") << 15 << "0000000000000000";
    }
    void zeilenDesBildesFolgenDemMuster() {
        QFETCH(int, zeile);
        QFETCH(QString, muster);
        const QImage bild = symbolBild(16);
        QCOMPARE(bild.size(), QSize(16, 16));
        QVERIFY(bild.hasAlphaChannel());
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = bild.pixel(x, zeile);
            if (muster.at(x) == QLatin1Char('0')) {
                QVERIFY2(istSchwarz(pixel), qPrintable(QStringLiteral("x = %1").arg(x)));
            } else {
                QVERIFY2(istDurchsichtig(pixel), qPrintable(QStringLiteral("x = %1").arg(x)));
            }
        }
    }

    // Larger icons blow every table pixel up to a sharp square: no grey or
    // half-transparent edge pixels, and each block matches its table pixel. A size
    // between multiples holds the next smaller multiple, centred in a transparent
    // margin.
    void groessereBilderSindScharfVergroessert_data() {
        QTest::addColumn<int>("groesse");
        QTest::addColumn<int>("kante");
        for (const int groesse : {32, 48, 64, 128, 256}) {
            QTest::newRow(qPrintable(QString::number(groesse))) << groesse << groesse;
        }
        QTest::newRow("22, Leiste") << 22 << 16;
        QTest::newRow("24, Leiste") << 24 << 16;
        QTest::newRow("40") << 40 << 32;
    }
    void groessereBilderSindScharfVergroessert() {
        QFETCH(int, groesse);
        QFETCH(int, kante);
        const QImage bild = symbolBild(groesse);
        QCOMPARE(bild.size(), QSize(groesse, groesse));
        const int faktor = kante / 16;
        const int rand = (groesse - kante) / 2;
        for (int y = 0; y < groesse; ++y) {
            for (int x = 0; x < groesse; ++x) {
                const int tx = x - rand;
                const int ty = y - rand;
                const bool innen = tx >= 0 && ty >= 0 && tx < kante && ty < kante;
                const bool schwarz =
                    innen && SymbolZeilen.at(static_cast<std::size_t>(ty / faktor))
                                     .at(static_cast<std::size_t>(tx / faktor)) == '0';
                const QRgb pixel = bild.pixel(x, y);
                if (schwarz ? !istSchwarz(pixel) : !istDurchsichtig(pixel)) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
                }
            }
        }
    }

    // The icon offers the desktop's sizes, each the crisp image of that size.
    void programmSymbolBietetAlleGroessen() {
        const QIcon symbol = programmSymbol();
        const QList<QSize> groessen = symbol.availableSizes();
        for (const int groesse : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QVERIFY2(groessen.contains(QSize(groesse, groesse)),
                     qPrintable(QString::number(groesse)));
            const QImage bild = symbol.pixmap(QSize(groesse, groesse))
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(bild, symbolBild(groesse));
        }
    }
};

QTEST_MAIN(SymbolTest)
#include "SymbolTest.moc"
