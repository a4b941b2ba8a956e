// On a screen large enough for both, the settings window opens at its fixed place
// and the search result right below the main window, unmoved.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Testumgebung.h"

#include "display/Texte.h"
#include "ui/plattform/Meldung.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace zw;

// Opens the settings window through its menu item and a message dialog through zeigeMeldung, then
// compares each one's position with exact coordinates. Both tests rely on the 1600 x 1200 screen
// that main asks for.
class GrosserBildschirmTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dieEinstellungenStehenAmFestenPlatz() {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1600, 1200));
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.menuepunkt(u"Optionen").trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&p.einstellungen));
        QCOMPARE(p.einstellungen.pos(), QPoint(935, 157));
    }

    void dasErgebnisStehtUnterDemHauptfenster() {
        QWidget hauptfenster;
        hauptfenster.setGeometry(400, 700, 520, 366);
        hauptfenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster));
        const QRect rahmen = hauptfenster.frameGeometry();
        // Top plus height is the first row below the frame; QRect::bottom() would be one less. A
        // frame from 700 with height 366 gives 1066, not 1065.
        const QPoint unten(rahmen.left(), rahmen.top() + rahmen.height());
        QPoint gesehen;
        // Set up before zeigeMeldung, since the position can only be read while the dialog is
        // open, before the click on Ok.
        beimNaechstenDialog<MeldungsDialog>([&](MeldungsDialog& d) {
            gesehen = d.pos();
            d.knopf(Antwort::Ok)->click();
        });
        zeigeMeldung(&hauptfenster, Meldungsart::Information,
                     QString::fromUtf8(texte::Gefunden).arg(145), unten);
        QCOMPARE(gesehen, unten);
    }
};

int main(int argc, char** argv) {
    return aufEinemBildschirm<GrosserBildschirmTest>(argc, argv, QSize(1600, 1200));
}

#include "GrosserBildschirmTest.moc"
