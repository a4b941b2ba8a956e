// The picture drawn when first needed: not before, only once, and then shown
// exactly as drawn, also to screen readers as a picture.

#include "ui/plattform/Bildfeld.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QTest>

using zw::Bildfeld;

namespace {

// A small picture with something to get wrong: a frame, a diagonal, colours.
QImage testbild() {
    QImage bild(23, 17, QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(0x20, 0x80, 0xC0));
    QPainter p(&bild);
    p.setPen(Qt::yellow);
    p.drawRect(0, 0, 22, 16);
    p.drawLine(0, 0, 22, 16);
    return bild;
}

QImage alsRgb(const QImage& bild) {
    return bild.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class PlattformBildfeldTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Made and polished, the field has drawn nothing; asking for the pixmap
    // draws it once, painting then uses that one.
    void zeichnetErstAufAnfrage() {
        int gezeichnet = 0;
        Bildfeld feld(
            [&] {
                ++gezeichnet;
                return testbild();
            },
            QSize(23, 17));
        QCoreApplication::sendPostedEvents();
        feld.ensurePolished();
        QCOMPARE(gezeichnet, 0);
        QVERIFY(!feld.istGezeichnet());
        QCOMPARE(feld.size(), QSize(23, 17));

        QCOMPARE(alsRgb(feld.pixmap().toImage()), alsRgb(testbild()));
        QCOMPARE(alsRgb(feld.pixmap().toImage()), alsRgb(testbild()));
        QCOMPARE(alsRgb(feld.grab().toImage()), alsRgb(testbild()));
        QCOMPARE(gezeichnet, 1);
        QVERIFY(feld.istGezeichnet());
    }

    // Shown, it draws when painted, at its place in the window.
    void zeichnetBeimZeigen() {
        QWidget fenster;
        fenster.resize(60, 50);
        int gezeichnet = 0;
        auto* feld = new Bildfeld(
            [&] {
                ++gezeichnet;
                return testbild();
            },
            QSize(23, 17), &fenster);
        feld->move(7, 9);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTRY_COMPARE(gezeichnet, 1);
        QCOMPARE(alsRgb(fenster.grab(QRect(7, 9, 23, 17)).toImage()), alsRgb(testbild()));
        feld->update();
        QTest::qWait(20);
        QCOMPARE(gezeichnet, 1);
    }

    // Screen readers meet it as they would a label showing the picture.
    void istFuerScreenreaderEinBild() {
        Bildfeld feld(testbild, QSize(23, 17));
        feld.setToolTip(QStringLiteral("Altmeister"));
        QLabel label;
        label.setPixmap(QPixmap::fromImage(testbild()));
        label.setToolTip(QStringLiteral("Altmeister"));

        QAccessibleInterface* unseres = QAccessible::queryAccessibleInterface(&feld);
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(unseres != nullptr);
        QVERIFY(qts != nullptr);
        QCOMPARE(qts->role(), QAccessible::Graphic);
        QCOMPARE(unseres->role(), qts->role());
        QCOMPARE(unseres->text(QAccessible::Name), qts->text(QAccessible::Name));
        QCOMPARE(unseres->text(QAccessible::Description), qts->text(QAccessible::Description));
        QVERIFY(!feld.istGezeichnet());
    }
};

QTEST_MAIN(PlattformBildfeldTest)
#include "PlattformBildfeldTest.moc"
