// The windows that stay hidden at start-up: made and polished as the program's
// start does, they have drawn no picture and built no colour list; shown, they
// look as if everything had been made at once.

#include "Testumgebung.h"

#include "ui/About.h"
#include "ui/plattform/Bildfeld.h"
#include "ui/plattform/ColorBox.h"

#include <QAbstractItemView>
#include <QtTest>

using namespace zw;

// Each test builds its own Programm, drains the event queue, checks that the deferred part is
// still absent, then shows just the window concerned and checks the result, so neither test
// depends on the other.
class VersteckteFensterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void farblistenEntstehenErstBeimZeigen() {
        Programm p;
        // Work put off by a posted event would run here; without this, the check for absence could
        // pass merely because it came too early.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const ColorBox* boxen[] = {p.einstellungen.HFarben, p.einstellungen.PFarben,
                                   p.einstellungen.LFarben, p.einstellungen.IFarben};
        // findChild only searches, so looking for the list cannot itself create it.
        for (const ColorBox* box : boxen)
            QCOMPARE(box->findChild<QAbstractItemView*>(), nullptr);

        p.einstellungen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.einstellungen));
        for (const ColorBox* box : boxen) {
            const auto* liste = box->findChild<QAbstractItemView*>();
            QVERIFY(liste != nullptr);
            QCOMPARE(box->iconSize(), QSize(12, 12));
            QCOMPARE(liste->font().pixelSize(), 11);
            QVERIFY(liste->font().bold());
            // A list without rows would give -1, so 16 also proves that a first row exists.
            QCOMPARE(liste->sizeHintForRow(0), 16);
        }
        p.einstellungen.close();
    }

    void dasAutorbildEntstehtErstBeimZeigen() {
        Programm p;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!p.autor.Bild->istGezeichnet());

        p.autor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.autor));
        // Keeps processing events until the picture is drawn or time runs out. It precedes the
        // grab, which renders the window itself and could otherwise cause the drawing being
        // tested.
        QTRY_VERIFY(p.autor.Bild->istGezeichnet());
        const QImage gezeigt = p.autor.grab(QRect(QPoint(16, 16), AltmeisterGroesse)).toImage();
        // Images of different formats compare unequal, so both become RGB32 first.
        QCOMPARE(gezeigt.convertToFormat(QImage::Format_RGB32),
                 altmeisterBild().convertToFormat(QImage::Format_RGB32));
        p.autor.close();
    }
};

QTEST_MAIN(VersteckteFensterTest)
#include "VersteckteFensterTest.moc"
