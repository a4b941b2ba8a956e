// On a screen narrower and lower than the file dialogs' usual size (a 1280 x 1024
// screen at scale 2 offers 640 x 512), the dialogs are cut to its free area and
// centred there, so their labels and buttons stay in sight.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Testumgebung.h"

#include "ui/plattform/Dateidialoge.h"

#include <QFileDialog>
#include <QScreen>
#include <QtTest>

using namespace zw;

class EngerBildschirmTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateidialogePassenInDenFreienBereich_data() {
        QTest::addColumn<bool>("speichern");
        QTest::newRow("Speichern") << true;
        QTest::newRow("Öffnen") << false;
    }

    void dateidialogePassenInDenFreienBereich() {
        QFETCH(bool, speichern);
        QWidget fenster;
        fenster.resize(200, 100);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const QRect frei = fenster.screen()->availableGeometry();
        QCOMPARE(frei.size(), QSize(640, 480));
        OeffnenDialog oeffnen;
        // Twice: the second showing of the open dialog starts from the cut size.
        for (int mal = 0; mal < 2; ++mal) {
            Dialogplatz platz;
            platzDesNaechstenDialogs<QFileDialog>(platz);
            if (speichern)
                speichernDialog(&fenster, QStringLiteral("Labyrinth-0x0-0"));
            else
                oeffnen.zeigen(&fenster);
            QVERIFY2(frei.contains(platz.aussen), qPrintable(platz.beschreibung()));
            QVERIFY(platz.mittig);
            // As wide as the screen allows, the height the dialogs always have.
            QCOMPARE(platz.aussen.width(), frei.width());
            QCOMPARE(platz.innen.height(), 460);
        }
    }
};

int main(int argc, char** argv) {
    return aufEinemBildschirm<EngerBildschirmTest>(argc, argv, QSize(640, 480));
}

#include "EngerBildschirmTest.moc"
