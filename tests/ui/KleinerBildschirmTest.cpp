// On a screen smaller than the main window the size rule asks for, the room for
// the fields is cut further: the whole window, its menu included, stays in the
// screen's free area and the grid scrolls to every field. Where the window fits,
// the rule gives its room as on any screen.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Dateihilfen.h"
#include "Testumgebung.h"

#include "mazefile/Labyrinthdatei.h"
#include "ui/plattform/DrawGrid.h"

#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace zw;

namespace {

// Opens a file of breite x laenge cells at corridor size gang through the menu.
bool oeffnen(Programm& p, const QTemporaryDir& ordner, int breite, int laenge, int gang) {
    Labyrinthbild bild;
    bild.kopf = Dateikopf{1, 1, 1, laenge, breite, laenge, gang, 0, 2};
    const QString datei = ordner.filePath(QStringLiteral("klein.lab"));
    if (!schreibeAlles(datei, dateiBytes(bild)))
        return false;
    p.umgebung.dialogAntworten.push_back(datei);
    p.menuepunkt(u"Öffnen").trigger();
    return p.umgebung.fehlerboxen.isEmpty();
}

} // namespace

class KleinerBildschirmTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dieGroessenregelKuerztAufDenSchirm_data() {
        // B width, L length, G corridor in the settings; O opens a file of W x L at G.
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QSize>("regel");      // the size rule's room for the fields
        QTest::addColumn<QString>("gekuerzt"); // cut for the screen: b across, h down
        QTest::newRow("Öffnen 50 x 50 bei 9") << "O50x50x9" << QSize(1010, 704) << "bh";
        QTest::newRow("Breite 50 bei Feld 10") << "B50" << QSize(1010, 346) << "b";
        QTest::newRow("Länge 50 bei Feld 10") << "L50" << QSize(566, 704) << "h";
        QTest::newRow("Breite 40 bei Feld 10") << "B40" << QSize(891, 346) << "b";
        QTest::newRow("Ganghöhe 24 bei 51 x 31") << "G24" << QSize(890, 644) << "bh";
        QTest::newRow("Ganghöhe 9 bei 25 x 15") << "G8 G9" << QSize(510, 310) << "";
        QTest::newRow("Ganghöhe 4 bei 50 x 50") << "B50 L50 G4" << QSize(505, 505) << "";
        QTest::newRow("Öffnen 5 x 5 bei 24") << "O5x5x24" << QSize(275, 275) << "";
        QTest::newRow("erst gekürzt, dann klein") << "B50 L50 B5 L5" << QSize(121, 121) << "";
    }
    // The main window is shown as at start, then sized by the settings or by
    // opening a file. A side the screen cuts fills the free area exactly and
    // scrolls; every other side keeps the rule's room with all fields in sight,
    // with the scroll bar's extent in addition where only the other side scrolls.
    void dieGroessenregelKuerztAufDenSchirm() {
        QFETCH(QString, schritte);
        QFETCH(QSize, regel);
        QFETCH(QString, gekuerzt);
        const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(frei.size(), QSize(800, 600));
        QTemporaryDir ordner;
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        for (const QString& schritt : schritte.split(u' ')) {
            if (schritt[0] == u'O') {
                const QStringList masse = schritt.mid(1).split(u'x');
                QVERIFY(oeffnen(p, ordner, masse[0].toInt(), masse[1].toInt(), masse[2].toInt()));
                continue;
            }
            QVERIFY(groesseEinstellen(p.einstellungen, schritt));
        }
        DrawGrid& gitter = p.gitter();
        const QSize regelraum =
            feldraum(p.irrgarten, regel,
                     QSize(gekuerzt == QLatin1String("h"), gekuerzt == QLatin1String("b")));
        const QRect aussen = p.irrgarten.frameGeometry();
        QVERIFY2(frei.contains(aussen), qPrintable(QStringLiteral("window at %1,%2 %3 x %4")
                                                       .arg(aussen.x())
                                                       .arg(aussen.y())
                                                       .arg(aussen.width())
                                                       .arg(aussen.height())));
        QVERIFY(zentriert(p.irrgarten));
        const QSize raum = gitter.maximumViewportSize();
        if (gekuerzt.contains(u'b')) {
            QCOMPARE(aussen.width(), frei.width());
            QVERIFY(raum.width() < regelraum.width());
        } else {
            QCOMPARE(raum.width(), regelraum.width());
        }
        if (gekuerzt.contains(u'h')) {
            QCOMPARE(aussen.height(), frei.height());
            QVERIFY(raum.height() < regelraum.height());
        } else {
            QCOMPARE(raum.height(), regelraum.height());
        }
        // The scroll bars follow once the window's new size has arrived. A bar
        // across a cut side comes with room for it on the other side, which
        // therefore does not scroll as well.
        QCoreApplication::processEvents();
        QScrollBar& quer = *gitter.horizontalScrollBar();
        QScrollBar& hoch = *gitter.verticalScrollBar();
        if (gekuerzt.isEmpty())
            QVERIFY(!quer.isVisible() && !hoch.isVisible());
        if (gekuerzt.size() == 1)
            QCOMPARE(quer.isVisible() && hoch.isVisible(), false);
        QVERIFY(quer.isVisible() || !gekuerzt.contains(u'b'));
        QVERIFY(hoch.isVisible() || !gekuerzt.contains(u'h'));
        // Scrolled to its end, the grid shows its last field whole.
        quer.setValue(quer.maximum());
        hoch.setValue(hoch.maximum());
        const QRect letztes = gitter.cellRect(gitter.colCount() - 1, gitter.rowCount() - 1);
        QVERIFY(gitter.viewport()->rect().contains(letztes));
        p.irrgarten.hide();
    }
};

int main(int argc, char** argv) {
    return aufEinemBildschirm<KleinerBildschirmTest>(argc, argv, QSize(800, 600));
}

#include "KleinerBildschirmTest.moc"
