// The draw grid on a scaled screen (run at the scale in QT_SCALE_FACTOR): what
// the window's picture and a grab show in device pixels, fields and lines, at
// their places also when scrolled, marks included, and what the search reads
// back. At scale 1 it runs as every other window test does.

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"

#include <QBackingStore>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <functional>
#include <vector>

using zw::DrawGrid;
using zw::Farbe;
namespace farben = zw::farben;

namespace {
// A colour of its own for every field, so that a misplaced field shows.
Farbe feldfarbe(int x, int y) {
    return static_cast<Farbe>(((x * 37 + 11) & 0xFF) | (((y * 53 + 7) & 0xFF) << 8) | 0x400000);
}

// The grid, framed, at an odd place in a window, so its viewport's top-left falls
// between device pixels at fractional scales.
struct Fenster {
    QWidget fenster;
    DrawGrid grid{&fenster};
    Fenster(int spalten, int zeilen, int feld, QSize groesse) {
        fenster.setFixedSize(groesse + QSize(6, 10));
        grid.setGeometry(QRect(QPoint(3, 7), groesse));
        grid.setColCount(spalten);
        grid.setRowCount(zeilen);
        grid.setFieldSize(feld, feld);
        grid.setCellColor(feldfarbe);
        grid.setColor(farben::Blau);
    }
    bool zeigen() {
        fenster.show();
        return QTest::qWaitForWindowExposed(&fenster);
    }
    void rollen(QPoint wohin) {
        grid.horizontalScrollBar()->setValue(wohin.x());
        grid.verticalScrollBar()->setValue(wohin.y());
        QCoreApplication::processEvents();
    }
    // The window's picture that goes to the screen, in device pixels. (The
    // offscreen screen's own grab cuts it to the window's size in points.)
    QImage bildschirm() {
        auto* bild = dynamic_cast<QImage*>(fenster.backingStore()->paintDevice());
        return bild ? bild->convertToFormat(QImage::Format_RGB32) : QImage();
    }
    // Where the viewport's top-left lies in the window, in points.
    QPoint sichtImFenster() const { return grid.viewport()->mapTo(&fenster, QPoint(0, 0)); }
};

double skala() {
    return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
               ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
               : 1.0;
}

// A grid line is one point wide in whole device pixels: 1 below scale 2, 2 at 2.
int linienbreite() {
    return std::max(1, static_cast<int>(std::floor(skala() + 1e-6)));
}

struct Lauf {
    Farbe farbe;
    int anfang;
    int laenge;
};

// The runs of one colour along device pixels von..bis - 1 of a row or column.
std::vector<Lauf> laeufe(const std::function<Farbe(int)>& pixel, int von, int bis) {
    std::vector<Lauf> ergebnis;
    for (int i = von; i < bis; ++i) {
        const Farbe f = pixel(i);
        if (!ergebnis.empty() && ergebnis.back().farbe == f)
            ++ergebnis.back().laenge;
        else
            ergebnis.push_back({f, i, 1});
    }
    return ergebnis;
}

// Checks one row or column of device pixels that crosses the fields of one
// field row or column: the runs between the (clipped) first and last alternate
// field and grid line; every line is linienbreite() pixels, the fields differ
// by one pixel at most, and each field begins within a pixel of where its
// points begin; the first whole field is the one whose points lie there, and
// the fields follow in order with the colours soll gives. ursprung: the device
// coordinate of the grid's content point 0; schritt: points from one field to
// the next.
QString pruefeLaeufe(const std::vector<Lauf>& alle, double ursprung, int schritt,
                     const std::function<Farbe(int)>& soll, int anzahl) {
    if (alle.size() < 5)
        return QStringLiteral("only %1 runs").arg(alle.size());
    const std::vector<Lauf> innen(alle.begin() + 1, alle.end() - 1);
    const double d = skala();
    const auto feldBei = [&](int geraet) {
        return static_cast<int>(std::floor(((geraet + 0.5) - ursprung) / d / schritt));
    };
    // The first inner run may be a line: the field before it is clipped.
    const std::size_t erstesFeld = innen.front().farbe == farben::Silber ? 1 : 0;
    const int x0 = feldBei(innen[erstesFeld].anfang);
    int kleinste = 1 << 30;
    int groesste = 0;
    for (std::size_t i = erstesFeld; i < innen.size(); ++i) {
        const Lauf& l = innen[i];
        const bool linie = (i - erstesFeld) % 2 == 1;
        if (linie) {
            if (l.farbe != farben::Silber || l.laenge != linienbreite())
                return QStringLiteral("run at %1: %2 pixels of %3, not a line of %4")
                    .arg(l.anfang)
                    .arg(l.laenge)
                    .arg(l.farbe, 6, 16)
                    .arg(linienbreite());
            continue;
        }
        const int x = x0 + static_cast<int>((i - erstesFeld) / 2);
        if (x >= anzahl)
            return QStringLiteral("run at %1 after the last field").arg(l.anfang);
        if (l.farbe != soll(x))
            return QStringLiteral("run at %1: colour %2, field %3 is %4")
                .arg(l.anfang)
                .arg(l.farbe, 6, 16)
                .arg(x)
                .arg(soll(x), 6, 16);
        if (std::abs(l.anfang - (ursprung + x * schritt * d)) > 1.0)
            return QStringLiteral("field %1 begins at %2, its points at %3")
                .arg(x)
                .arg(l.anfang)
                .arg(ursprung + x * schritt * d);
        kleinste = std::min(kleinste, l.laenge);
        groesste = std::max(groesste, l.laenge);
    }
    if (groesste - kleinste > 1)
        return QStringLiteral("fields from %1 to %2 pixels").arg(kleinste).arg(groesste);
    return {};
}

// The device pixels that lie wholly inside the viewport along one axis, when
// its points a..b - 1 begin at device coordinate a * d.
std::pair<int, int> innerhalb(int a, int b) {
    return {static_cast<int>(std::ceil(a * skala())), static_cast<int>(std::floor(b * skala()))};
}
} // namespace

class PlattformDrawGridSkalaTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The premise of every other test here: the grid's screen has the scale asked for.
    void skalaGilt() {
        Fenster f(5, 5, 9, QSize(80, 80));
        QVERIFY(f.zeigen());
        QCOMPARE(f.grid.viewport()->devicePixelRatio(), skala());
        QCOMPARE(f.bildschirm().width(),
                 static_cast<int>(std::lround(f.fenster.width() * skala())));
    }

    // Along a row and a column through the fields, on the screen (straight into the
    // window's picture) and in a grab of the viewport (through a painter), unscrolled
    // and scrolled, with a mark painted as an animated step paints it.
    void feldUndLinienLiegenInGeraetepixeln_data() {
        QTest::addColumn<int>("feld");
        QTest::addColumn<QPoint>("gerollt");

        QTest::newRow("ungerollt 7") << 7 << QPoint();
        QTest::newRow("ungerollt 10") << 10 << QPoint();
        QTest::newRow("gerollt 9") << 9 << QPoint(123, 77);
        QTest::newRow("gerollt 24") << 24 << QPoint(517, 1001);
    }

    void feldUndLinienLiegenInGeraetepixeln() {
        QFETCH(int, feld);
        QFETCH(QPoint, gerollt);

        Fenster f(101, 99, feld, QSize(230, 170));
        QVERIFY(f.zeigen());
        f.rollen(gerollt);
        QCOMPARE(f.grid.horizontalScrollBar()->value(), gerollt.x());
        QCOMPARE(f.grid.verticalScrollBar()->value(), gerollt.y());
        // A field in the middle of the sight, marked as an animated step marks it.
        const QPoint mitte(f.grid.viewport()->width() / 2, f.grid.viewport()->height() / 2);
        int mx = 0;
        int my = 0;
        while (f.grid.cellRect(mx + 1, 0).left() <= mitte.x())
            ++mx;
        while (f.grid.cellRect(0, my + 1).top() <= mitte.y())
            ++my;
        f.grid.paintMark(mx, my, farben::Fuchsie);
        const auto soll = [&](int x, int y) {
            return x == mx && y == my ? farben::Fuchsie : feldfarbe(x, y);
        };

        const int schritt = feld + 1;
        const double d = skala();
        const QSize sicht = f.grid.viewport()->size();
        // The screen gets the rows straight into the window's picture, as does a
        // grab; a picture in a format of its own is drawn through the painter.
        enum Quelle { Bildschirm, Grab, Maler };
        for (const Quelle quelle : {Bildschirm, Grab, Maler}) {
            QImage bild;
            if (quelle == Bildschirm) {
                bild = f.bildschirm();
            } else if (quelle == Grab) {
                bild = f.grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            } else {
                bild = QImage(sicht * d, QImage::Format_RGB888);
                bild.setDevicePixelRatio(d);
                f.grid.viewport()->render(&bild);
            }
            const QPoint oben = quelle == Bildschirm ? f.sichtImFenster() : QPoint(0, 0);
            const char* wo = quelle == Bildschirm ? "screen" : quelle == Grab ? "grab" : "painter";
            // Content point 0 in device coordinates of this picture.
            const double ux = (oben.x() - gerollt.x()) * d;
            const double uy = (oben.y() - gerollt.y()) * d;
            const auto [links, rechts] = innerhalb(oben.x(), oben.x() + sicht.width());
            const auto [hoch, tief] = innerhalb(oben.y(), oben.y() + sicht.height());
            // Through the middle of the marked field's row and column.
            const int zeile =
                static_cast<int>((oben.y() + f.grid.cellRect(0, my).top() + feld / 2.0) * d);
            const int spalte =
                static_cast<int>((oben.x() + f.grid.cellRect(mx, 0).left() + feld / 2.0) * d);
            const QString quer = pruefeLaeufe(
                laeufe([&](int i) { return zw::vonQRgb(bild.pixel(i, zeile)); }, links, rechts), ux,
                schritt, [&](int x) { return soll(x, my); }, f.grid.colCount());
            QVERIFY2(quer.isEmpty(),
                     qPrintable(QStringLiteral("%1, row: %2").arg(QLatin1String(wo), quer)));
            const QString laengs = pruefeLaeufe(
                laeufe([&](int i) { return zw::vonQRgb(bild.pixel(spalte, i)); }, hoch, tief), uy,
                schritt, [&](int y) { return soll(mx, y); }, f.grid.rowCount());
            QVERIFY2(laengs.isEmpty(),
                     qPrintable(QStringLiteral("%1, column: %2").arg(QLatin1String(wo), laengs)));
        }
    }

    // The read-back gives every field's colour, also of fields out of sight, and for
    // each field in sight the colour of the device pixel where its read point begins
    // on the screen, whichever point of the field or its lines is read.
    void rueckleseLiestDasGemalte() {
        Fenster f(60, 50, 9, QSize(230, 170));
        QVERIFY(f.zeigen());
        f.rollen(QPoint(211, 97));
        f.grid.paintMark(25, 14, farben::Hellgruen);
        const zw::Farbgitter gelesen = f.grid.readBack(QPoint(2, 2));
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 50; ++y) {
                const Farbe erwartet = x == 25 && y == 14 ? farben::Hellgruen : feldfarbe(x, y);
                if (gelesen.at(x, y) != erwartet)
                    QFAIL(qPrintable(QStringLiteral("field %1, %2").arg(x).arg(y)));
            }

        const QImage bild = f.bildschirm();
        const QPoint oben = f.sichtImFenster();
        const QRect sicht(oben, f.grid.viewport()->size());
        const auto geraet = [](int punkt) {
            return static_cast<int>(std::floor(punkt * skala() + 0.5));
        };
        int verglichen = 0;
        for (const QPoint versatz :
             {QPoint(2, 2), QPoint(8, 8), QPoint(9, 0), QPoint(0, 9), QPoint(9, 9)}) {
            const zw::Farbgitter werte = f.grid.readBack(versatz);
            for (int x = 0; x < 60; ++x)
                for (int y = 0; y < 50; ++y) {
                    const QPoint punkt = oben + f.grid.cellRect(x, y).topLeft() + versatz;
                    if (!sicht.adjusted(1, 1, -1, -1).contains(punkt))
                        continue;
                    ++verglichen;
                    const Farbe am = zw::vonQRgb(bild.pixel(geraet(punkt.x()), geraet(punkt.y())));
                    if (werte.at(x, y) != am)
                        QFAIL(qPrintable(
                            QStringLiteral("offset %1, %2 field %3, %4: read %5, screen %6")
                                .arg(versatz.x())
                                .arg(versatz.y())
                                .arg(x)
                                .arg(y)
                                .arg(werte.at(x, y), 6, 16)
                                .arg(am, 6, 16)));
                }
        }
        QVERIFY(verglichen > 5 * 200);
    }

    // Wide and a little too high once the horizontal bar is there: both bars show,
    // and scrolled to the end the last column and the last row lie wholly in sight.
    void rollbalkenLassenDasLetzteFeldSehen() {
        const DrawGrid muster;
        const int balken =
            muster.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &muster);
        // Fields of 10 and their lines: 40 rows are 440 points, 5 fewer than the
        // room without a bar, more than the room above a bar.
        Fenster f(60, 40, 10, QSize(300, 440 + 2 * muster.frameWidth() + balken - 5));
        QVERIFY(f.zeigen());
        QVERIFY(f.grid.horizontalScrollBar()->isVisible());
        QVERIFY(f.grid.verticalScrollBar()->isVisible());
        f.rollen(QPoint(100000, 100000));
        const QRect sicht = f.grid.viewport()->rect();
        QVERIFY2(sicht.contains(f.grid.cellRect(59, 39)),
                 qPrintable(QStringLiteral("last field at %1, %2, sight %3 x %4")
                                .arg(f.grid.cellRect(59, 39).left())
                                .arg(f.grid.cellRect(59, 39).top())
                                .arg(sicht.width())
                                .arg(sicht.height())));
        // And it is painted there.
        const QImage bild = f.bildschirm();
        const QPoint mitte = f.sichtImFenster() + f.grid.cellRect(59, 39).center();
        QCOMPARE(zw::vonQRgb(bild.pixel(static_cast<int>(mitte.x() * skala()),
                                        static_cast<int>(mitte.y() * skala()))),
                 feldfarbe(59, 39));
    }
};

QTEST_MAIN(PlattformDrawGridSkalaTest)
#include "PlattformDrawGridSkalaTest.moc"
