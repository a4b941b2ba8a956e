// The draw grid on an X server (run at the scale in QT_SCALE_FACTOR): marks
// painted one by one, as the mouse's steps are, reach the window on the server
// whole, each with its last pixels under the point of its grid line; what the
// server shows is then what the window's picture holds, pixel for pixel.

#include "Gitterbild.h"

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

using namespace zw;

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
        grid.setCellColor(eigeneFeldfarbe);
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
        const QRect bereich = ganzInnen(
            QRect(grid.viewport()->mapTo(&fenster, QPoint(0, 0)), grid.viewport()->size()),
            fenster.devicePixelRatio());
        const QString fehler = unterschied(server, bild, bereich);
        QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("on the server: ") + fehler));
    }
};

QTEST_MAIN(PlattformDrawGridX11Test)
#include "PlattformDrawGridX11Test.moc"
