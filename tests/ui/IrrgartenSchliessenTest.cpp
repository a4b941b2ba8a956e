// The close question: every way of closing asks first; "Ja" is followed by the
// warning and closes, anything else leaves the window and the maze as they were.
// Closing during a search is SuchpauseTest's.

#include "Bildschirm.h"
#include "Irrgartenhilfen.h"
#include "Zustand.h"

#include "display/Texte.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/SpinEdit.h"

#include <QCheckBox>
#include <QtTest>

using namespace zw;

Q_DECLARE_METATYPE(zw::Antwort)

class IrrgartenSchliessenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jedesSchliessenFragtZuerst_data() {
        QTest::addColumn<bool>("perMenue");
        QTest::addColumn<Antwort>("antwort");
        QTest::addColumn<bool>("geschlossen");
        QTest::newRow("Schließfeld, Nein") << false << Antwort::Nein << false;
        QTest::newRow("Schließfeld, Frage geschlossen") << false << Antwort::Abbruch << false;
        QTest::newRow("Schließfeld, Ja") << false << Antwort::Ja << true;
        QTest::newRow("Beenden, Nein") << true << Antwort::Nein << false;
        QTest::newRow("Beenden, Ja") << true << Antwort::Ja << true;
    }

    // Every way of closing asks first; "Ja" is followed by the warning and closes,
    // anything else leaves the window and the maze as they were.
    void jedesSchliessenFragtZuerst() {
        QFETCH(bool, perMenue);
        QFETCH(Antwort, antwort);
        QFETCH(bool, geschlossen);
        Programm p;
        saatEinsLabyrinth(p);
        const Zustand vorher(p);
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.umgebung.antworten.push_back(antwort);

        if (perMenue)
            p.menuepunkt(u"Beenden").trigger();
        else
            p.irrgarten.close();

        QVERIFY(p.umgebung.meldungen.size() >= 1);
        QCOMPARE(p.umgebung.meldungen[0].art, Meldungsart::Bestaetigung);
        QCOMPARE(p.umgebung.meldungen[0].text, QString::fromUtf8(texte::BeendenFrage));
        if (geschlossen) {
            QCOMPARE(p.umgebung.meldungen.size(), 2);
            QCOMPARE(p.umgebung.meldungen[1].art, Meldungsart::Warnung);
            QCOMPARE(p.umgebung.meldungen[1].text, QString::fromUtf8(texte::WirdGeschlossen));
            QVERIFY(!p.irrgarten.isVisible());
        } else {
            QCOMPARE(p.umgebung.meldungen.size(), 1);
            QVERIFY(p.irrgarten.isVisible());
            QCOMPARE(vorher.unterschiede(Zustand(p)), QStringList{});
            p.irrgarten.hide();
        }
    }
};

// The smallest screen on which the size rule's largest window fits whole, so
// that the rule's room is never cut for the screen.
int main(int argc, char** argv) {
    return aufEinemBildschirm<IrrgartenSchliessenTest>(argc, argv, QSize(1024, 768));
}
#include "IrrgartenSchliessenTest.moc"
