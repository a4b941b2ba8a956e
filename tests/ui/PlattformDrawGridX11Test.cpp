// The draw grid on an X server (run at the scale in QT_SCALE_FACTOR): marks
// painted one by one, as the mouse's steps are, reach the window on the server
// whole, each with its last pixels under the point of its grid line; what the
// server shows is then what the window's picture holds, pixel for pixel.

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <cmath>

using namespace zw;

namespace {
// A colour of its own for every field, so that a misplaced field shows.
Farbe feldfarbe(int x, int y) {
    return static_cast<Farbe>(((x * 37 + 11) & 0xFF) | (((y * 53 + 7) & 0xFF) << 8) | 0x400000);
}
} // namespace

class PlattformDrawGridX11Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markenErreichenDenServerGanz_data() {
        QTest::addColumn<int>("feld");
        QTest::addColumn<QPoint>("gerollt");
        QTest::newRow("7, ungerollt") << 7 << QPoint();
        QTest::newRow("9, gerollt") << 9 << QPoint(123, 77);
    }
    void markenErreichenDenServerGanz() {
        QFETCH(int, feld);
        QFETCH(QPoint, gerollt);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QWidget fenster;
        fenster.setFixedSize(236, 180);
        DrawGrid grid(&fenster);
        grid.setGeometry(QRect(QPoint(3, 7), QSize(230, 170)));
        grid.setColCount(101);
        grid.setRowCount(99);
        grid.setFieldSize(feld, feld);
        grid.setCellColor(feldfarbe);
        grid.setColor(farben::Blau);
        fenster.move(40, 30);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        grid.horizontalScrollBar()->setValue(gerollt.x());
        grid.verticalScrollBar()->setValue(gerollt.y());
        QCoreApplication::processEvents();

        const QRect sicht = grid.viewport()->rect();
        for (int y = 0; y < grid.rowCount(); ++y)
            for (int x = 0; x < grid.colCount(); ++x)
                if (grid.cellRect(x, y).intersects(sicht) && (x + y) % 2 == 0)
                    grid.paintMark(x, y, farben::Fuchsie);
        const QImage server = fenster.screen()
                                  ->grabWindow(fenster.winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const auto* eigen = dynamic_cast<QImage*>(fenster.backingStore()->paintDevice());
        QVERIFY(eigen);
        const QImage bild = eigen->copy().convertToFormat(QImage::Format_RGB32);
        const double d = fenster.devicePixelRatio();
        const QRect r(grid.viewport()->mapTo(&fenster, QPoint(0, 0)), grid.viewport()->size());
        const QRect bereich(QPoint(int(std::ceil(r.left() * d)), int(std::ceil(r.top() * d))),
                            QPoint(int(std::floor((r.right() + 1) * d)) - 1,
                                   int(std::floor((r.bottom() + 1) * d)) - 1));
        qInfo() << server.size() << bild.size() << bereich << d;
        for (int py = bereich.top(); py <= bereich.bottom(); ++py)
            for (int px = bereich.left(); px <= bereich.right(); ++px)
                QVERIFY2(server.pixel(px, py) == bild.pixel(px, py),
                         qPrintable(QStringLiteral("pixel %1, %2 on the server %3, in the "
                                                   "picture %4")
                                        .arg(px)
                                        .arg(py)
                                        .arg(server.pixel(px, py) & 0xFFFFFFu, 6, 16)
                                        .arg(bild.pixel(px, py) & 0xFFFFFFu, 6, 16)));
    }
};

QTEST_MAIN(PlattformDrawGridX11Test)
#include "PlattformDrawGridX11Test.moc"
