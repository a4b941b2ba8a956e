// "Wegsuche": the colour checks, the read-back of the grid, the walk with and
// without animation, and its result. Input and close requests during the walk
// are SuchpauseTest's.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Irrgartenhilfen.h"
#include "Zustand.h"

#include "display/FeldFarbe.h"
#include "display/Texte.h"
#include "search/Wegsuche.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace zw;

namespace {

// What comes before the search of the wegsuche table.
enum class Suchvorlage {
    SaatEins,     // the maze of seed 1
    OffenNachNeu, // that maze with its entrance at the top-left cell, then "new"
    NurNeu,       // "new" as the first command: every field black
};

} // namespace

Q_DECLARE_METATYPE(Suchvorlage)

class IrrgartenWegsucheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ohneLabyrinthSuchtDieMausNicht() {
        Programm p;
        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        QCOMPARE(p.umgebung.meldungen[0].art, Meldungsart::Fehler);
        QCOMPARE(p.umgebung.meldungen[0].text, QString::fromUtf8(texte::KeinLabyrinth));
        QCOMPARE(p.suche().Versuche, 0);
        QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Schwarz), 51 * 31);
    }

    void derFundStehtUntenLinksUndDerPfadInDerLoesungsfarbe_data() {
        QTest::addColumn<Suchvorlage>("vorlage");
        QTest::addColumn<int>("versuche");
        QTest::addColumn<int>("pfad");
        QTest::newRow("Saat 1, 5 x 5") << Suchvorlage::SaatEins << 145 << 33;
        QTest::newRow("offenes Feld nach Neu") << Suchvorlage::OffenNachNeu << 109 << 19;
        QTest::newRow("Neu als erster Befehl, alles schwarz") << Suchvorlage::NurNeu << 1 << 1;
    }

    // The result message, its kind and place at the main window's bottom-left
    // corner, and afterwards exactly the path in the solution colour.
    void derFundStehtUntenLinksUndDerPfadInDerLoesungsfarbe() {
        QFETCH(Suchvorlage, vorlage);
        QFETCH(int, versuche);
        QFETCH(int, pfad);
        Programm p;
        switch (vorlage) {
        case Suchvorlage::SaatEins:
            saatEinsLabyrinth(p);
            break;
        case Suchvorlage::OffenNachNeu:
            saatEinsLabyrinth(p);
            // As if the last construction had opened the top-left cell.
            p.oeffnung().EingangX = 1;
            p.oeffnung().EingangY = 0;
            p.menuepunkt(u"Neu").trigger();
            break;
        case Suchvorlage::NurNeu:
            p.menuepunkt(u"Neu").trigger();
            break;
        }
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));

        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        const GezeigteMeldung& m = p.umgebung.meldungen[0];
        QCOMPARE(m.art, Meldungsart::Information);
        QCOMPARE(m.text, gefunden(versuche));
        const QRect aussen = p.irrgarten.frameGeometry();
        QCOMPARE(m.obenLinks, std::optional<QPoint>(QPoint(aussen.left(), aussen.bottom() + 1)));
        QCOMPARE(p.suche().Versuche, versuche);

        const Farbgitter bild = bildschirm(p.irrgarten);
        QCOMPARE(anzahl(bild, farben::Hellgruen), pfad);
        QCOMPARE(bild.at(p.oeffnung().EingangX, p.oeffnung().EingangY), farben::Hellgruen);
        QCOMPARE(bild.at(p.oeffnung().AusgangX, p.oeffnung().AusgangY), farben::Hellgruen);
        // Apart from the path the fields are as the rule paints them.
        const Farbgitter regel = nachRegel(p.irrgarten);
        for (int x = 0; x < bild.spalten(); ++x)
            for (int y = 0; y < bild.zeilen(); ++y)
                if (bild.at(x, y) != farben::Hellgruen)
                    QCOMPARE(bild.at(x, y), regel.at(x, y));
        QVERIFY(p.umgebung.wartezeiten.isEmpty());
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        // The next redraw removes the path.
        p.gitter().redraw();
        QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Hellgruen), 0);
        p.irrgarten.hide();
    }

    // Every search starts afresh: run again on the seed-1 maze, and once more on
    // the same maze built again after "new", it reports the same count and leaves
    // the same path.
    void jedeSucheBeginntVonVorn() {
        Programm p;
        saatEinsLabyrinth(p);
        const auto sucheGleich = [&p](const char* wann) {
            const qsizetype vorher = p.umgebung.meldungen.size();
            p.menuepunkt(u"Wegsuche").trigger();
            QVERIFY2(p.umgebung.meldungen.size() == vorher + 1, wann);
            QCOMPARE(p.umgebung.meldungen.back().text, gefunden(145));
            QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Hellgruen), 33);
        };
        sucheGleich("first");
        sucheGleich("second");

        p.menuepunkt(u"Neu").trigger();
        p.zufall().setzeSaat(1);
        p.menuepunkt(u"Konstruieren").trigger();
        QCOMPARE((Feld{p.oeffnung().EingangX, p.oeffnung().EingangY}), (Feld{3, 0}));
        sucheGleich("after new and construct");
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
    }

    // Distinct colours chosen before "new": field (0, 0) is a wall, the first step
    // returns at once and no message is shown.
    void nachNeuMitFarbenEndetDieSucheOhneMeldung() {
        Programm p;
        waehle(p.einstellungen.PFarben, farben::Gelb);
        waehle(p.einstellungen.HFarben, farben::Blau);
        p.menuepunkt(u"Neu").trigger();
        p.menuepunkt(u"Wegsuche").trigger();
        QVERIFY(p.umgebung.meldungen.isEmpty());
        QCOMPARE(p.suche().Versuche, 1);
        QVERIFY(!p.suche().Gefunden);
        QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Hellgruen), 0);
    }

    // After "new" and a narrower width the entrance field lies outside the grid:
    // one attempt and no message.
    void einEingangAusserhalbDesGittersEndetNachEinemVersuch() {
        Programm p;
        groesse(p, 7, 5);
        p.einstellungen.EingangWahl->setItemIndex(1);
        p.menuepunkt(u"Konstruieren").trigger();
        QCOMPARE(p.oeffnung().EingangX, 14);
        p.menuepunkt(u"Neu").trigger();
        p.einstellungen.EditBreite->setValue(5);
        p.menuepunkt(u"Wegsuche").trigger();
        QVERIFY(p.umgebung.meldungen.isEmpty());
        QCOMPARE(p.suche().Versuche, 1);
        QCOMPARE(p.suche().Weg.spalten(), 11);
    }

    void beiGleichenFarbenLaeuftDieMausDurchWaende_data() {
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("gleiche Farben gewählt") << false;
        QTest::newRow("Datei direkt nach dem Start geöffnet") << true;
    }

    // When background and passage colour are the same (chosen equal, or both
    // still black after start), every field reads as walkable and the mouse walks
    // through the walls.
    void beiGleichenFarbenLaeuftDieMausDurchWaende() {
        QFETCH(bool, geoeffnet);
        Programm p;
        if (geoeffnet) {
            QTemporaryDir ordner;
            const QString datei = ordner.filePath(QStringLiteral("m.lab"));
            Programm quelle;
            saatEinsLabyrinth(quelle);
            speichern(quelle, datei);
            oeffnen(p, datei);
            QVERIFY(p.umgebung.fehlerboxen.isEmpty());
            QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Schwarz), 11 * 11);
        } else {
            saatEinsLabyrinth(p);
            waehle(p.einstellungen.HFarben, farben::Gelb);
            p.umgebung.meldungen.clear();
        }
        Suchzustand soll;
        soll.Weg.groesseSetzen(11, 11);
        for (int x = 0; x < 11; ++x)
            for (int y = 0; y < 11; ++y)
                soll.Weg.at(x, y) = Wegfeld::Frei;
        Stillsuche still(10, 10);
        Besuchen(soll, still, {3, 0}, {9, 10});

        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        QCOMPARE(p.umgebung.meldungen[0].text, gefunden(soll.Versuche));
        QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Hellgruen), pfadLaenge(soll.Weg));
    }

    // With animation every step is on the screen when its wait begins: the grid
    // shows path fields in the solution colour and abandoned ones in the
    // wrong-path colour, each painted step waits the wait time as the field shows
    // it, and at the end only the path remains.
    void dieAnimationZeigtJedenSchrittVorSeinerWartezeit_data() {
        QTest::addColumn<QString>("wartezeit"); // as the wait field shows it
        QTest::addColumn<int>("ms");
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("getippt 999, noch nicht begrenzt") << "999" << 999;
    }

    void dieAnimationZeigtJedenSchrittVorSeinerWartezeit() {
        QFETCH(QString, wartezeit);
        QFETCH(int, ms);
        Programm p;
        saatEinsLabyrinth(p);
        p.einstellungen.Animation->setChecked(true);
        p.einstellungen.WTime->setText(wartezeit);
        int falscheBilder = 0;
        p.umgebung.beimWarten = [&p, &falscheBilder] {
            const TIrrgarten& i = p.irrgarten;
            const Farbgitter bild = bildschirm(i);
            const Farbgitter regel = nachRegel(i);
            for (int x = 0; x < sucheVon(i).Weg.spalten(); ++x)
                for (int y = 0; y < sucheVon(i).Weg.zeilen(); ++y) {
                    const Wegfeld w = sucheVon(i).Weg.at(x, y);
                    const Farbe soll = w == Wegfeld::Pfad     ? farben::Hellgruen
                                       : w == Wegfeld::Irrweg ? farben::Rot
                                                              : regel.at(x, y);
                    if (bild.at(x, y) != soll)
                        ++falscheBilder;
                }
        };

        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(falscheBilder, 0);
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        QCOMPARE(p.umgebung.meldungen[0].text, gefunden(145));
        const Wegzaehlung weg = zaehle(p.suche().Weg);
        QCOMPARE(weg.pfad, 33);
        QVERIFY(weg.irrweg > 0);
        QCOMPARE(p.umgebung.wartezeiten.size(), weg.pfad + 2 * weg.irrweg);
        QVERIFY(std::all_of(p.umgebung.wartezeiten.begin(), p.umgebung.wartezeiten.end(),
                            [ms](int w) { return w == ms; }));
        const Farbgitter bild = bildschirm(p.irrgarten);
        QCOMPARE(anzahl(bild, farben::Hellgruen), 33);
        QCOMPARE(anzahl(bild, farben::Rot), 0);
    }

    // The solution and wrong-path colours are read at every painted step and once
    // more for the final path: colours changed during the walk paint the steps
    // after the change, and the whole path at the end.
    void dieSchrittfarbenGeltenAbDemSchrittNachIhrerWahl() {
        Programm p;
        saatEinsLabyrinth(p);
        p.einstellungen.Animation->setChecked(true);
        p.einstellungen.WTime->setText(QStringLiteral("7"));
        QList<int> inNeuenFarben; // at each wait, the fields in the colours chosen later
        p.umgebung.beimWarten = [&p, &inNeuenFarben] {
            const Farbgitter bild = bildschirm(p.irrgarten);
            inNeuenFarben << anzahl(bild, farben::Weiss) + anzahl(bild, farben::Fuchsie);
            if (p.umgebung.wartezeiten.size() == 3) {
                p.einstellungen.LFarben->setSelected(farben::Weiss);
                p.einstellungen.IFarben->setSelected(farben::Fuchsie);
            }
        };

        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        QCOMPARE(p.umgebung.meldungen[0].text, gefunden(145));
        QVERIFY(inNeuenFarben.size() > 4);
        QCOMPARE(inNeuenFarben.mid(0, 4), (QList<int>{0, 0, 0, 1}));
        const Farbgitter bild = bildschirm(p.irrgarten);
        QCOMPARE(anzahl(bild, farben::Weiss), 33);
        QCOMPARE(anzahl(bild, farben::Hellgruen), 0);
    }

    void dieFarbpruefungVerweigertOhneEtwasZuMalen_data() {
        QTest::addColumn<bool>("mitAnimation");
        QTest::addColumn<Farbe>("loesung");
        QTest::addColumn<Farbe>("irrweg");
        QTest::addColumn<QString>("fehler"); // empty: the search runs
        const QString nichts = QString::fromUtf8(texte::Blindfisch);
        const QString keine = QString::fromUtf8(texte::KeineAnimation);
        QTest::newRow("Lösung = Pixel") << false << farben::Gelb << farben::Rot << nichts;
        QTest::newRow("Lösung = Pixel, mit Animation")
            << true << farben::Gelb << farben::Gelb << nichts;
        QTest::newRow("Irrweg = Pixel") << true << farben::Hellgruen << farben::Gelb << keine;
        QTest::newRow("Irrweg = Lösung") << true << farben::Weiss << farben::Weiss << keine;
        QTest::newRow("Irrweg = Pixel, ohne Animation")
            << false << farben::Hellgruen << farben::Gelb << QString();
        QTest::newRow("Lösung = Hintergrund") << true << farben::Blau << farben::Rot << QString();
    }

    // The colour checks before the search: a refusal shows its message and
    // changes nothing on the screen, but the wait time is already taken over.
    void dieFarbpruefungVerweigertOhneEtwasZuMalen() {
        QFETCH(bool, mitAnimation);
        QFETCH(Farbe, loesung);
        QFETCH(Farbe, irrweg);
        QFETCH(QString, fehler);
        Programm p;
        saatEinsLabyrinth(p);
        p.einstellungen.Animation->setChecked(mitAnimation);
        p.einstellungen.WTime->setValue(42);
        p.einstellungen.LFarben->setSelected(loesung);
        p.einstellungen.IFarben->setSelected(irrweg);
        p.gitter().paintMark(0, 0, farben::Fuchsie);
        const Farbgitter vorher = bildschirm(p.irrgarten);

        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.suche().Wartezeit, 42);
        QCOMPARE(p.suche().MitAnimation, mitAnimation);
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        if (fehler.isEmpty()) {
            QCOMPARE(p.umgebung.meldungen[0].art, Meldungsart::Information);
            QCOMPARE(p.umgebung.meldungen[0].text, gefunden(145));
        } else {
            QCOMPARE(p.umgebung.meldungen[0].art, Meldungsart::Fehler);
            QCOMPARE(p.umgebung.meldungen[0].text, fehler);
            QVERIFY(bildschirm(p.irrgarten) == vorher);
            QVERIFY(p.umgebung.wartezeiten.isEmpty());
            QCOMPARE(p.suche().Versuche, 0);
        }
    }

    // A negative wait typed into the wait field ends the search at its first
    // painted step, before any wait: the index error in the error box, no result,
    // no final redraw, so the first mark stays.
    void eineNegativeWartezeitEndetBeimErstenSchritt() {
        Programm p;
        saatEinsLabyrinth(p);
        p.einstellungen.Animation->setChecked(true);
        p.einstellungen.WTime->setText(QStringLiteral("-5"));
        QCOMPARE(p.einstellungen.WTime->text(), QStringLiteral("-5"));

        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.fehlerboxen,
                 QList<QString>{QStringLiteral("Fehler bei Bereichsprüfung.")});
        QVERIFY(p.umgebung.meldungen.isEmpty());
        QVERIFY(p.umgebung.wartezeiten.isEmpty());
        const Farbgitter bild = bildschirm(p.irrgarten);
        QCOMPARE(anzahl(bild, farben::Hellgruen), 1);
        QCOMPARE(bild.at(3, 0), farben::Hellgruen);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A maze larger than the window: the fields scrolled out of view are read as
    // the rule paints them, so the search gives the same count and path as the
    // walk over the whole maze.
    void verdeckteFelderWerdenGelesenWieSieGemaltSind() {
        Programm p;
        groesse(p, 50, 50);
        p.einstellungen.EditGang->setValue(24);
        p.menuepunkt(u"Konstruieren").trigger();
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        DrawGrid& gitter = p.gitter();
        QVERIFY(gitter.contentSize().width() > 2 * gitter.viewport()->width());
        QVERIFY(gitter.contentSize().height() > 2 * gitter.viewport()->height());
        gitter.horizontalScrollBar()->setValue(gitter.horizontalScrollBar()->maximum() / 2);
        gitter.verticalScrollBar()->setValue(gitter.verticalScrollBar()->maximum() / 3);

        Suchzustand soll;
        soll.Weg.groesseSetzen(101, 101);
        for (int x = 0; x <= 100; ++x)
            for (int y = 0; y <= 100; ++y)
                soll.Weg.at(x, y) = FeldFarbe(p.daten(), x, y) == Farbrolle::Passage
                                        ? Wegfeld::Frei
                                        : Wegfeld::Mauer;
        Stillsuche still(100, 100);
        Besuchen(soll, still, {p.oeffnung().EingangX, p.oeffnung().EingangY},
                 {p.oeffnung().AusgangX, p.oeffnung().AusgangY});
        QVERIFY(soll.Gefunden);

        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        QCOMPARE(p.umgebung.meldungen[0].text, gefunden(soll.Versuche));
        QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Hellgruen), pfadLaenge(soll.Weg));
        p.irrgarten.hide();
    }

    // The current field's mark, shown after a move by key, is off from the
    // search's first redraw on, during every step and after the result, until
    // the next key; a construct and "Neu" take it away as well and begin at the
    // entrance.
    void dieMarkeDesAktuellenFeldesFehltInDerSuche() {
        Programm p;
        saatEinsLabyrinth(p);
        p.einstellungen.Animation->setChecked(true);
        p.einstellungen.WTime->setValue(1);
        DrawGrid& gitter = p.gitter();
        QTest::keyClick(&gitter, Qt::Key_Down);
        QVERIFY(gitter.currentMarkShown());
        int mitMarke = 0;
        p.umgebung.beimWarten = [&] { mitMarke += gitter.currentMarkShown() ? 1 : 0; };
        p.menuepunkt(u"Wegsuche").trigger();
        QVERIFY(p.umgebung.wartezeiten.size() > 0);
        QCOMPARE(mitMarke, 0);
        QVERIFY(!gitter.currentMarkShown());
        QCOMPARE(gitter.currentCell(), (Feld{3, 1}));

        for (const QStringView befehl : {QStringView(u"Konstruieren"), QStringView(u"Neu")}) {
            QTest::keyClick(&gitter, Qt::Key_Right);
            QVERIFY(gitter.currentMarkShown());
            p.menuepunkt(befehl).trigger();
            QVERIFY(!gitter.currentMarkShown());
            QCOMPARE(gitter.currentCell(), (Feld{p.oeffnung().EingangX, p.oeffnung().EingangY}));
        }
    }
};

// The smallest screen on which the size rule's largest window fits whole, so
// that the rule's room is never cut for the screen.
int main(int argc, char** argv) {
    return aufEinemBildschirm<IrrgartenWegsucheTest>(argc, argv, QSize(1024, 768));
}
#include "IrrgartenWegsucheTest.moc"
