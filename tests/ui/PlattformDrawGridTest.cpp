// The draw grid: where its fields lie, what it paints around them, what the
// search reads back, and how long marks last.

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <stdexcept>

using zw::DrawGrid;
using zw::Farbe;
using zw::Farbgitter;
namespace farben = zw::farben;

namespace {
// A colour of its own for every field, so that a misplaced field shows.
Farbe feldfarbe(int x, int y) {
    return static_cast<Farbe>(((x * 37 + 11) & 0xFF) | (((y * 53 + 7) & 0xFF) << 8) | 0x400000);
}

Farbe pixel(const QImage& bild, QPoint punkt) {
    return zw::vonQRgb(bild.pixel(punkt));
}

// A grid without frame in a viewport of the given size.
struct Gitter {
    DrawGrid grid;
    Gitter(int spalten, int zeilen, int feld, QSize sicht) {
        grid.setFrameShape(QFrame::NoFrame);
        grid.setColCount(spalten);
        grid.setRowCount(zeilen);
        grid.setFieldSize(feld, feld);
        grid.setCellColor(feldfarbe);
        grid.resize(sicht);
    }
    QImage bild() { return grid.viewport()->grab().toImage(); }
    bool zeigen() {
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    }
};
} // namespace

// The grid's look in its plain form: the own colour everywhere, the grid lines
// (mid grey on light grey, else light grey) over the fields' area, each field
// filled with the painter, a mark over it.
QImage mitDemPinsel(const DrawGrid& grid, const std::vector<std::pair<QPoint, Farbe>>& marken) {
    QImage bild(grid.viewport()->size(), QImage::Format_RGB32);
    QPainter p(&bild);
    const QPoint versatz(grid.horizontalScrollBar()->value(), grid.verticalScrollBar()->value());
    p.fillRect(bild.rect(), zw::zuQColor(grid.color()));
    const Farbe linie = grid.color() == farben::Silber ? farben::Grau : farben::Silber;
    p.fillRect(QRect(-versatz, grid.contentSize()), zw::zuQColor(linie));
    for (int x = 0; x < grid.colCount(); ++x)
        for (int y = 0; y < grid.rowCount(); ++y)
            p.fillRect(grid.cellRect(x, y), zw::zuQColor(feldfarbe(x, y)));
    for (const auto& [feld, farbe] : marken)
        p.fillRect(grid.cellRect(feld.x(), feld.y()), zw::zuQColor(farbe));
    return bild;
}

// What the screen shows of the grid, read from the window's own picture.
QImage aufDemBildschirm(const DrawGrid& grid) {
    const QPoint oben = grid.viewport()->mapTo(grid.window(), QPoint(0, 0));
    return grid.screen()
        ->grabWindow(grid.window()->winId(), oben.x(), oben.y(), grid.viewport()->width(),
                     grid.viewport()->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class PlattformDrawGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Field (x, y) starts at x * (w + 1), y * (h + 1); sizes below 1 count as 1.
    void feldrechteckeLiegenImRaster_data() {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<QPoint>("feld");
        QTest::addColumn<QRect>("rechteck");

        QTest::newRow("erstes Feld") << 10 << 10 << QPoint(0, 0) << QRect(0, 0, 10, 10);
        QTest::newRow("nach Linien") << 10 << 10 << QPoint(3, 2) << QRect(33, 22, 10, 10);
        QTest::newRow("nicht quadratisch") << 4 << 9 << QPoint(2, 5) << QRect(10, 50, 4, 9);
        QTest::newRow("Groesse 0") << 0 << 0 << QPoint(3, 4) << QRect(6, 8, 1, 1);
        QTest::newRow("negativ") << -5 << 2 << QPoint(2, 1) << QRect(4, 3, 1, 2);
        QTest::newRow("ausserhalb rechts") << 10 << 10 << QPoint(5, 0) << QRect();
        QTest::newRow("ausserhalb oben") << 10 << 10 << QPoint(0, -1) << QRect();
    }

    void feldrechteckeLiegenImRaster() {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(QPoint, feld);
        QFETCH(QRect, rechteck);

        DrawGrid grid;
        grid.setColCount(5);
        grid.setRowCount(8);
        grid.setFieldSize(breite, hoehe);
        QCOMPARE(grid.cellRect(feld.x(), feld.y()), rechteck);
        QCOMPARE(grid.fieldWidth(), breite);
    }

    void feldrechteckFolgtDemRollen() {
        Gitter g(20, 20, 10, QSize(100, 100));
        QVERIFY(g.zeigen());
        g.grid.horizontalScrollBar()->setValue(22);
        g.grid.verticalScrollBar()->setValue(11);
        QCOMPARE(g.grid.cellRect(2, 1), QRect(0, 0, 10, 10));
        QCOMPARE(g.grid.cellRect(0, 0), QRect(-22, -11, 10, 10));
        const QImage bild = g.bild();
        QCOMPARE(pixel(bild, QPoint(0, 0)), feldfarbe(2, 1));
        QCOMPARE(pixel(bild, QPoint(10, 5)), farben::Silber);
    }

    // Grid lines after every field are light grey, mid grey on a light grey grid;
    // beyond the last field the grid shows its own colour.
    void gitterlinienSindSilberUndDerRestInEigenerFarbe_data() {
        QTest::addColumn<Farbe>("eigene");
        QTest::addColumn<Farbe>("linie");

        QTest::newRow("schwarz") << farben::Schwarz << farben::Silber;
        QTest::newRow("blau") << farben::Blau << farben::Silber;
        QTest::newRow("grau") << farben::Grau << farben::Silber;
        QTest::newRow("silber") << farben::Silber << farben::Grau;
    }

    void gitterlinienSindSilberUndDerRestInEigenerFarbe() {
        QFETCH(Farbe, eigene);
        QFETCH(Farbe, linie);

        Gitter g(3, 2, 10, QSize(60, 40)); // fields end at 33 and 22
        g.grid.setColor(eigene);
        const QImage bild = g.bild();
        QCOMPARE(pixel(bild, QPoint(0, 0)), feldfarbe(0, 0));
        QCOMPARE(pixel(bild, QPoint(9, 9)), feldfarbe(0, 0));
        QCOMPARE(pixel(bild, QPoint(10, 3)), linie);  // right of field (0, 0)
        QCOMPARE(pixel(bild, QPoint(3, 10)), linie);  // below it
        QCOMPARE(pixel(bild, QPoint(32, 21)), linie); // last line crossing
        QCOMPARE(pixel(bild, QPoint(11, 11)), feldfarbe(1, 1));
        QCOMPARE(pixel(bild, QPoint(33, 5)), eigene); // right of the grid
        QCOMPARE(pixel(bild, QPoint(5, 22)), eigene); // below it
        QCOMPARE(pixel(bild, QPoint(59, 39)), eigene);
    }

    void rollbalkenNurWennDieFelderNichtPassen() {
        Gitter passt(5, 5, 10, QSize(100, 100));
        QVERIFY(passt.zeigen());
        QCOMPARE(passt.grid.horizontalScrollBar()->maximum(), 0);
        QVERIFY(!passt.grid.verticalScrollBar()->isVisible());

        Gitter zuBreit(50, 5, 10, QSize(200, 100));
        QVERIFY(zuBreit.zeigen());
        QVERIFY(zuBreit.grid.horizontalScrollBar()->isVisible());
        QCOMPARE(zuBreit.grid.horizontalScrollBar()->maximum(),
                 550 - zuBreit.grid.viewport()->width());
        QVERIFY(!zuBreit.grid.verticalScrollBar()->isVisible());
    }

    // A grid that no longer needs its bars loses both, although with them shown its
    // fields would not fit beside them.
    void rollbalkenGehenWiederWennDieFelderPassen() {
        Gitter g(50, 50, 10, QSize(105, 105));
        QVERIFY(g.zeigen());
        QVERIFY(g.grid.horizontalScrollBar()->isVisible());
        QVERIFY(g.grid.verticalScrollBar()->isVisible());
        g.grid.setColCount(9); // 99 x 99 pixels: fits 105 x 105 only without bars
        g.grid.setRowCount(9);
        QCoreApplication::processEvents();
        QVERIFY(!g.grid.horizontalScrollBar()->isVisible());
        QVERIFY(!g.grid.verticalScrollBar()->isVisible());
        QCOMPARE(g.grid.viewport()->size(), QSize(105, 105));
    }

    // The largest grid, far larger than its viewport: every field reads as painted,
    // also those scrolled out of view.
    void rueckleseGiltAuchFuerVerdeckteFelder() {
        Gitter g(101, 199, 25, QSize(300, 200));
        QVERIFY(g.zeigen());
        g.grid.horizontalScrollBar()->setValue(500);
        QCOMPARE(g.grid.cellRect(20, 0).left(), 20 * 26 - 500);
        const Farbgitter gelesen = g.grid.readBack(QPoint(2, 2));
        QCOMPARE(gelesen.spalten(), 101);
        QCOMPARE(gelesen.zeilen(), 199);
        for (int x = 0; x < 101; ++x) {
            for (int y = 0; y < 199; ++y) {
                const Farbe f = gelesen.at(x, y);
                if (f != feldfarbe(x, y))
                    QFAIL(qPrintable(QStringLiteral("field %1, %2").arg(x).arg(y)));
            }
        }
    }

    // For the visible part, reading back and the screen agree pixel for pixel,
    // marks included.
    void rueckleseStimmtMitDemBildschirm() {
        Gitter g(12, 9, 7, QSize(120, 90));
        g.grid.setColor(farben::Rot);
        QVERIFY(g.zeigen());
        g.grid.paintMark(4, 3, farben::Hellgruen);
        const QImage bild = g.bild();
        for (const QPoint versatz : {QPoint(2, 2), QPoint(7, 0), QPoint(0, 7), QPoint(9, 3)}) {
            const Farbgitter gelesen = g.grid.readBack(versatz);
            for (int x = 0; x < 12; ++x) {
                for (int y = 0; y < 9; ++y) {
                    const QPoint punkt = g.grid.cellRect(x, y).topLeft() + versatz;
                    if (!bild.rect().contains(punkt))
                        continue;
                    QCOMPARE(gelesen.at(x, y), pixel(bild, punkt));
                }
            }
        }
        QCOMPARE(g.grid.readBack(QPoint(2, 2)).at(4, 3), farben::Hellgruen);
    }

    // A small field puts the pixel two to the right on the grid line or the next
    // field; past the last field it is the grid's own colour.
    void rueckleseNebenDenFeldern_data() {
        QTest::addColumn<int>("feld");
        QTest::addColumn<QPoint>("versatz");
        QTest::addColumn<QPoint>("gelesenesFeld");
        QTest::addColumn<Farbe>("farbe");

        QTest::newRow("Linie") << 1 << QPoint(1, 0) << QPoint(0, 0) << farben::Silber;
        QTest::newRow("naechstes Feld") << 1 << QPoint(2, 0) << QPoint(0, 0) << feldfarbe(1, 0);
        QTest::newRow("naechste Zeile") << 1 << QPoint(0, 2) << QPoint(0, 0) << feldfarbe(0, 1);
        QTest::newRow("hinter dem letzten") << 1 << QPoint(2, 2) << QPoint(3, 1) << farben::Blau;
        QTest::newRow("vor dem ersten") << 5 << QPoint(-1, 0) << QPoint(0, 0) << farben::Blau;
    }

    void rueckleseNebenDenFeldern() {
        QFETCH(int, feld);
        QFETCH(QPoint, versatz);
        QFETCH(QPoint, gelesenesFeld);
        QFETCH(Farbe, farbe);

        Gitter g(4, 2, feld, QSize(50, 50));
        g.grid.setColor(farben::Blau);
        QCOMPARE(g.grid.readBack(versatz).at(gelesenesFeld.x(), gelesenesFeld.y()), farbe);
    }

    // A mark survives the platform painting the grid again (an expose, a scroll),
    // and only a redraw removes it.
    void markeBleibtBisZumRedraw() {
        Gitter g(5, 5, 10, QSize(60, 60));
        QVERIFY(g.zeigen());
        g.grid.paintMark(1, 2, farben::Fuchsie);
        QCOMPARE(pixel(g.bild(), QPoint(13, 24)), farben::Fuchsie);

        g.grid.viewport()->update();
        QCoreApplication::processEvents();
        QCOMPARE(pixel(g.bild(), QPoint(13, 24)), farben::Fuchsie);
        QCOMPARE(g.grid.readBack(QPoint(2, 2)).at(1, 2), farben::Fuchsie);

        g.grid.redraw();
        QCOMPARE(pixel(g.bild(), QPoint(13, 24)), feldfarbe(1, 2));
        QCOMPARE(g.grid.readBack(QPoint(2, 2)).at(1, 2), feldfarbe(1, 2));
    }

    // Both paint before they return, and a mark repaints its own field only.
    void markeUndRedrawMalenSofortUndNurNoetiges() {
        Gitter g(6, 4, 10, QSize(66, 44));
        QVERIFY(g.zeigen());
        QCoreApplication::processEvents();
        std::vector<QPoint> gemalt;
        g.grid.setCellColor([&](int x, int y) {
            gemalt.emplace_back(x, y);
            return feldfarbe(x, y);
        });
        QCoreApplication::processEvents();

        gemalt.clear();
        g.grid.paintMark(3, 2, farben::Rot);
        QCOMPARE(gemalt, (std::vector<QPoint>{{3, 2}}));

        gemalt.clear();
        g.grid.redraw();
        QCOMPARE(gemalt.size(), std::size_t{6 * 4});
    }

    void geometrieAenderungLoeschtMarken() {
        Gitter g(5, 5, 10, QSize(60, 60));
        g.grid.paintMark(0, 0, farben::Rot);
        g.grid.setFieldSize(10, 10); // unchanged: the mark stays
        QCOMPARE(g.grid.readBack(QPoint(2, 2)).at(0, 0), farben::Rot);
        g.grid.setColCount(6);
        QCOMPARE(g.grid.readBack(QPoint(2, 2)).at(0, 0), feldfarbe(0, 0));

        g.grid.paintMark(0, 0, farben::Rot);
        g.grid.setFieldSize(8, 10);
        QCOMPARE(g.grid.readBack(QPoint(2, 2)).at(0, 0), feldfarbe(0, 0));
    }

    // A field whose painting throws shows the grid's own colour; the others are
    // painted as usual, on the screen as in reading back.
    void werfendesFeldZeigtDieEigeneFarbe() {
        Gitter g(3, 3, 10, QSize(40, 40));
        g.grid.setColor(farben::Olivgruen);
        g.grid.setCellColor([](int x, int y) {
            if (x == 1)
                throw std::runtime_error("Fehler bei Bereichsprüfung");
            return feldfarbe(x, y);
        });
        QVERIFY(g.zeigen());
        const QImage bild = g.bild();
        QCOMPARE(pixel(bild, QPoint(13, 2)), farben::Olivgruen);
        QCOMPARE(pixel(bild, QPoint(24, 2)), feldfarbe(2, 0));
        const Farbgitter gelesen = g.grid.readBack(QPoint(2, 2));
        QCOMPARE(gelesen.at(1, 1), farben::Olivgruen);
        QCOMPARE(gelesen.at(2, 1), feldfarbe(2, 1));
    }

    // Pixel for pixel the screen, a grab and the read-back show what painting every
    // field with a painter shows: sizes from one pixel up, scrolled, with marks, in
    // every grid-line colour.
    void derBildschirmZeigtWasDerPinselMalt_data() {
        QTest::addColumn<int>("spalten");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("feld");
        QTest::addColumn<QSize>("sicht");
        QTest::addColumn<QPoint>("gerollt");
        QTest::addColumn<Farbe>("eigene");

        QTest::newRow("kleiner als die Sicht")
            << 7 << 5 << 9 << QSize(120, 80) << QPoint() << farben::Blau;
        QTest::newRow("ein Pixel") << 40 << 30 << 1 << QSize(100, 70) << QPoint() << farben::Silber;
        QTest::newRow("Feld 0 wie 1")
            << 9 << 9 << 0 << QSize(30, 30) << QPoint() << farben::Schwarz;
        QTest::newRow("gerollt") << 101 << 199 << 24 << QSize(300, 200) << QPoint(37, 611)
                                 << farben::Gelb;
        QTest::newRow("bis zum Ende gerollt")
            << 50 << 40 << 10 << QSize(200, 150) << QPoint(100000, 100000) << farben::Silber;
    }

    void derBildschirmZeigtWasDerPinselMalt() {
        QFETCH(int, spalten);
        QFETCH(int, zeilen);
        QFETCH(int, feld);
        QFETCH(QSize, sicht);
        QFETCH(QPoint, gerollt);
        QFETCH(Farbe, eigene);

        Gitter g(spalten, zeilen, feld, sicht);
        g.grid.setColor(eigene);
        QVERIFY(g.zeigen());
        g.grid.horizontalScrollBar()->setValue(gerollt.x());
        g.grid.verticalScrollBar()->setValue(gerollt.y());
        QCoreApplication::processEvents();
        const std::vector<std::pair<QPoint, Farbe>> marken{{QPoint(1, 2), farben::Fuchsie},
                                                           {QPoint(spalten - 1, 0), farben::Rot}};
        for (const auto& [punkt, farbe] : marken)
            g.grid.paintMark(punkt.x(), punkt.y(), farbe);

        const QImage soll = mitDemPinsel(g.grid, marken);
        QCOMPARE(aufDemBildschirm(g.grid), soll);
        QCOMPARE(g.bild().convertToFormat(QImage::Format_RGB32), soll);
        const Farbgitter gelesen = g.grid.readBack(QPoint(0, 0));
        for (int x = 0; x < spalten; ++x)
            for (int y = 0; y < zeilen; ++y) {
                const QPoint ecke = g.grid.cellRect(x, y).topLeft();
                if (soll.rect().contains(ecke) && gelesen.at(x, y) != pixel(soll, ecke))
                    QFAIL(qPrintable(QStringLiteral("field %1, %2").arg(x).arg(y)));
            }

        // A redraw with marks in one paint shows what the redraw and the marks show.
        const std::vector<zw::Feld> pfad{{0, 0}, {1, 2}, {spalten - 1, zeilen - 1}};
        g.grid.redraw(pfad, farben::Hellgruen);
        QCOMPARE(aufDemBildschirm(g.grid),
                 mitDemPinsel(g.grid, {{QPoint(0, 0), farben::Hellgruen},
                                       {QPoint(1, 2), farben::Hellgruen},
                                       {QPoint(spalten - 1, zeilen - 1), farben::Hellgruen}}));
    }
};

QTEST_MAIN(PlattformDrawGridTest)
#include "PlattformDrawGridTest.moc"
