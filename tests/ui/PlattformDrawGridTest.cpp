// The draw grid: where its fields lie, what it paints around them, what the
// search reads back, and how long marks last.

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"

#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <stdexcept>
#include <vector>

Q_DECLARE_METATYPE(zw::Feld)

namespace zw {
// How QCOMPARE prints a field.
char* toString(const Feld& f) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(f.x).arg(f.y));
}
} // namespace zw

using zw::DrawGrid;
using zw::Farbe;
using zw::Farbgitter;
using zw::Feld;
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

    // The keys that move the current field, from (4, 3) of a grid of 9 x 7 fields
    // whose view holds 3 rows; each move by key shows the mark, and one against the
    // grid's edge stays.
    void tastenBewegenDasAktuelleFeld_data() {
        QTest::addColumn<Feld>("von");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("strg");
        QTest::addColumn<Feld>("nach");

        const Feld mitte{4, 3};
        QTest::newRow("links") << mitte << int(Qt::Key_Left) << 0 << Feld{3, 3};
        QTest::newRow("rechts") << mitte << int(Qt::Key_Right) << 0 << Feld{5, 3};
        QTest::newRow("hoch") << mitte << int(Qt::Key_Up) << 0 << Feld{4, 2};
        QTest::newRow("runter") << mitte << int(Qt::Key_Down) << 0 << Feld{4, 4};
        QTest::newRow("Pos1") << mitte << int(Qt::Key_Home) << 0 << Feld{0, 3};
        QTest::newRow("Ende") << mitte << int(Qt::Key_End) << 0 << Feld{8, 3};
        QTest::newRow("Strg+Pos1") << mitte << int(Qt::Key_Home) << 1 << Feld{0, 0};
        QTest::newRow("Strg+Ende") << mitte << int(Qt::Key_End) << 1 << Feld{8, 6};
        QTest::newRow("Bild hoch") << mitte << int(Qt::Key_PageUp) << 0 << Feld{4, 0};
        QTest::newRow("Bild runter") << Feld{4, 1} << int(Qt::Key_PageDown) << 0 << Feld{4, 4};
        QTest::newRow("Bild runter am Rand") << mitte << int(Qt::Key_PageDown) << 0 << Feld{4, 6};
        QTest::newRow("links am Rand") << Feld{0, 3} << int(Qt::Key_Left) << 0 << Feld{0, 3};
        QTest::newRow("runter am Rand") << Feld{2, 6} << int(Qt::Key_Down) << 0 << Feld{2, 6};
    }

    void tastenBewegenDasAktuelleFeld() {
        QFETCH(Feld, von);
        QFETCH(int, taste);
        QFETCH(int, strg);
        QFETCH(Feld, nach);

        // Room for all columns beside the vertical scroll bar, and three whole rows.
        Gitter g(9, 7, 10, QSize(99 + 30, 40));
        QVERIFY(g.zeigen());
        QCOMPARE(g.grid.viewport()->height() / 11, 3);
        QVERIFY(g.grid.viewport()->width() >= 99);
        g.grid.setCurrentCell(von.x, von.y);
        QVERIFY(!g.grid.currentMarkShown());
        std::vector<std::pair<Feld, bool>> gemeldet;
        const QMetaObject::Connection verbindung = QObject::connect(
            &g.grid, &DrawGrid::currentCellChanged, [&](int x, int y, bool perTaste) {
                gemeldet.push_back({{x, y}, perTaste});
            });
        QTest::keyClick(&g.grid, static_cast<Qt::Key>(taste),
                        strg != 0 ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(g.grid.currentCell(), nach);
        QVERIFY(g.grid.currentMarkShown());
        const std::vector<std::pair<Feld, bool>> soll =
            nach == von ? std::vector<std::pair<Feld, bool>>{}
                        : std::vector<std::pair<Feld, bool>>{{nach, true}};
        QVERIFY(gemeldet == soll);
        QObject::disconnect(verbindung);
        // Another key is left to the scroll area; a setter takes the mark away.
        QTest::keyClick(&g.grid, Qt::Key_A);
        QCOMPARE(g.grid.currentCell(), nach);
        g.grid.setCurrentCell(99, -3);
        QCOMPARE(g.grid.currentCell(), (Feld{8, 0}));
        QVERIFY(!g.grid.currentMarkShown());
    }

    // After a move by key every field keeps its colour; the grid lines around the
    // current field take the mark, black around a light field and white around a
    // dark one, and every other line stays silver, each line as wide as before.
    void markeLiegtNurAufDenLinienUmsAktuelleFeld_data() {
        QTest::addColumn<Farbe>("farbe");
        QTest::addColumn<Feld>("feld");
        QTest::addColumn<Farbe>("marke");

        QTest::newRow("gelbes Feld mitten") << farben::Gelb << Feld{2, 2} << farben::Schwarz;
        QTest::newRow("blaues Feld mitten") << farben::Blau << Feld{2, 2} << farben::Weiss;
        QTest::newRow("Ecke oben links") << farben::Gelb << Feld{0, 0} << farben::Schwarz;
        QTest::newRow("Ecke unten rechts") << farben::Marineblau << Feld{4, 3} << farben::Weiss;
    }

    void markeLiegtNurAufDenLinienUmsAktuelleFeld() {
        QFETCH(Farbe, farbe);
        QFETCH(Feld, feld);
        QFETCH(Farbe, marke);

        Gitter g(5, 4, 10, QSize(60, 50));
        g.grid.setCellColor([farbe, feld](int x, int y) {
            return Feld{x, y} == feld ? farbe : feldfarbe(x, y);
        });
        QVERIFY(g.zeigen());
        const QImage vorher = g.bild();
        g.grid.setCurrentCell(feld.x == 0 ? 1 : feld.x - 1, feld.y);
        QTest::keyClick(&g.grid, feld.x == 0 ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(g.grid.currentCell(), feld);
        const QImage nachher = g.bild();
        // Field k covers 11 k .. 11 k + 9, its line 11 k + 10.
        const auto linieUm = [&](int p, int k) { return p == 11 * k + 10 || p == 11 * k - 1; };
        const auto inSpanne = [&](int p, int k) { return p >= 11 * k - 1 && p <= 11 * k + 10; };
        QStringList falsch;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 55; ++x) {
                const bool linie = x % 11 == 10 || y % 11 == 10;
                const bool rahmen = (linieUm(y, feld.y) && inSpanne(x, feld.x)) ||
                                    (linieUm(x, feld.x) && inSpanne(y, feld.y));
                const Farbe soll = linie && rahmen ? marke : pixel(vorher, QPoint(x, y));
                if (pixel(nachher, QPoint(x, y)) != soll)
                    falsch << QStringLiteral("(%1, %2) %3 not %4")
                                  .arg(x)
                                  .arg(y)
                                  .arg(pixel(nachher, QPoint(x, y)), 0, 16)
                                  .arg(soll, 0, 16);
                if (linie && !rahmen && soll != farben::Silber)
                    falsch << QStringLiteral("line (%1, %2) before").arg(x).arg(y);
            }
        QVERIFY2(falsch.isEmpty(), qPrintable(falsch.mid(0, 8).join(QLatin1Char(' '))));
        // The next move takes the mark along; hidden, the picture is the first one.
        g.grid.hideCurrentMark();
        QCOMPARE(g.bild(), vorher);
    }

    // Moves beyond the view scroll the current field into sight with its lines.
    void aktuellesFeldBleibtInSicht() {
        Gitter g(40, 30, 10, QSize(100, 80));
        QVERIFY(g.zeigen());
        const auto inSicht = [&] {
            const Feld f = g.grid.currentCell();
            // With its lines; the first column and row have none before them.
            return g.grid.viewport()->rect().contains(
                g.grid.cellRect(f.x, f.y).adjusted(f.x > 0 ? -1 : 0, f.y > 0 ? -1 : 0, 1, 1));
        };
        for (const auto& [taste, strg] : {std::pair{Qt::Key_End, true},
                                          {Qt::Key_PageUp, false},
                                          {Qt::Key_Home, false},
                                          {Qt::Key_PageDown, false},
                                          {Qt::Key_End, false},
                                          {Qt::Key_Home, true}}) {
            QTest::keyClick(&g.grid, taste, strg ? Qt::ControlModifier : Qt::NoModifier);
            QVERIFY2(inSicht(), qPrintable(QStringLiteral("key %1 to (%2, %3)")
                                               .arg(taste)
                                               .arg(g.grid.currentCell().x)
                                               .arg(g.grid.currentCell().y)));
        }
        QTest::keyClick(&g.grid, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 35; ++i)
            QTest::keyClick(&g.grid, Qt::Key_Left);
        QCOMPARE(g.grid.currentCell(), (Feld{4, 29}));
        QVERIFY(inSicht());
    }

    // A click makes the field under it current, without the mark; a click on a
    // grid line or beyond the fields moves nothing.
    void klickMachtDasFeldAktuellOhneMarke() {
        Gitter g(6, 5, 10, QSize(90, 70));
        QVERIFY(g.zeigen());
        QTest::keyClick(&g.grid, Qt::Key_Right);
        QVERIFY(g.grid.currentMarkShown());
        std::vector<std::pair<Feld, bool>> gemeldet;
        QObject::connect(&g.grid, &DrawGrid::currentCellChanged, [&](int x, int y, bool perTaste) {
            gemeldet.push_back({{x, y}, perTaste});
        });
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, QPoint(11 * 3 + 4, 11 * 2 + 9));
        QCOMPARE(g.grid.currentCell(), (Feld{3, 2}));
        QVERIFY(!g.grid.currentMarkShown());
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, QPoint(11 * 4 + 10, 5)); // a line
        QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, QPoint(80, 5));          // beyond
        QCOMPARE(g.grid.currentCell(), (Feld{3, 2}));
        QCOMPARE(gemeldet.size(), std::size_t{1});
        QCOMPARE(gemeldet.front().second, false);
    }
};

QTEST_MAIN(PlattformDrawGridTest)
#include "PlattformDrawGridTest.moc"
