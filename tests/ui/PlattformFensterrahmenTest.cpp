// The window manager's frame around a window in points, from the one it
// announces in device pixels: rounded as Qt rounds the frame of a shown window,
// so a window placed before it is shown lies where it lies once Qt knows its
// frame, and the frame is never taken smaller than it is drawn by a whole point.

#include "ui/plattform/Fensterrahmen.h"

#include <QTest>
#include <QWidget>

using namespace zw;

class PlattformFensterrahmenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pixelWerdenZuPunktenWieBeiQt_data() {
        QTest::addColumn<QMargins>("pixel"); // left, top, right, bottom
        QTest::addColumn<double>("massstab");
        QTest::addColumn<QMargins>("punkte");
        // openbox's frame: one pixel of border, a title bar of twenty.
        QTest::newRow("Massstab 1") << QMargins(1, 20, 1, 1) << 1.0 << QMargins(1, 20, 1, 1);
        QTest::newRow("Massstab 2, halbe Punkte aufgerundet")
            << QMargins(1, 20, 1, 1) << 2.0 << QMargins(1, 10, 1, 1);
        QTest::newRow("Massstab 1,25") << QMargins(1, 20, 1, 1) << 1.25 << QMargins(1, 16, 1, 1);
        QTest::newRow("Massstab 1,5, abgerundet")
            << QMargins(1, 20, 1, 1) << 1.5 << QMargins(1, 13, 1, 1);
        QTest::newRow("Massstab 1,5, aufgerundet")
            << QMargins(4, 29, 5, 2) << 1.5 << QMargins(3, 19, 3, 1);
        QTest::newRow("kein Rahmen") << QMargins() << 2.0 << QMargins();
    }

    void pixelWerdenZuPunktenWieBeiQt() {
        QFETCH(QMargins, pixel);
        QFETCH(double, massstab);
        QFETCH(QMargins, punkte);
        QCOMPARE(randInPunkten(pixel, massstab), punkte);
    }

    void derRahmenLiegtWoErHinsoll() {
        // The offscreen platform announces no frame before a window is shown and
        // draws one of two points around it once it is shown.
        QWidget fenster;
        fenster.resize(200, 100);
        QCOMPARE(rahmenraender(fenster), QMargins());
        rahmenVerschieben(fenster, QPoint(30, 40));
        QCOMPARE(fenster.geometry(), QRect(30, 40, 200, 100));

        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QCOMPARE(rahmenraender(fenster), QMargins(2, 2, 2, 2));
        rahmenVerschieben(fenster, QPoint(30, 40));
        QTRY_COMPARE(fenster.frameGeometry(), QRect(30, 40, 204, 104));
        QCOMPARE(aussenRahmen(fenster), fenster.frameGeometry());
    }
};

QTEST_MAIN(PlattformFensterrahmenTest)
#include "PlattformFensterrahmenTest.moc"
