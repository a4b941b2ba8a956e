// "Neu" and "Konstruieren": what they copy from the settings, what they lock and
// unlock, and the maze they leave in the table and on the grid.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Irrgartenhilfen.h"
#include "Zustand.h"

#include "display/Texte.h"
#include "maze/Erzeugen.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QCheckBox>
#include <QtTest>

#include <algorithm>

using namespace zw;

class IrrgartenKonstruierenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // "New" unlocks the settings, copies the sizes, fills every byte with 15 and
    // redraws: every field is passage except those with two even coordinates.
    void neuGibtDieFormFreiUndFuelltJedesByteMitFuenfzehn() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        waehle(e.HFarben, farben::Blau);
        waehle(e.PFarben, farben::Gelb);
        p.menuepunkt(u"Konstruieren").trigger();
        e.EditGang->setValue(12);
        p.menuepunkt(u"Neu").trigger();
        groesse(p, 7, 6);
        p.menuepunkt(u"Neu").trigger();

        for (QWidget* w : std::initializer_list<QWidget*>{e.EditBreite, e.EditLaenge, e.EingangWahl,
                                                          e.AusgangWahl, e.FM})
            QVERIFY(w->isEnabled());
        QCOMPARE(p.daten().Breite, 7);
        QCOMPARE(p.daten().Laenge, 6);
        QCOMPARE(p.daten().Ganghoehe, 12);
        QVERIFY(std::all_of(p.daten().Zellen.begin(), p.daten().Zellen.end(),
                            [](Zelle z) { return z == NeuWert; }));
        const Farbgitter bild = bildschirm(p.irrgarten);
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 13; ++y)
                QCOMPARE(bild.at(x, y), x % 2 == 0 && y % 2 == 0 ? farben::Blau : farben::Gelb);
        QVERIFY(p.umgebung.meldungen.isEmpty());
    }

    // Construct copies sizes and colours, locks width, length, sides and free
    // walls (not the corridor size), builds the seed-1 maze and draws it by the
    // field colour rule; the grid keeps its field size; cells outside the maze's
    // size keep their values.
    void konstruierenSperrtDieFormUndBautDasLabyrinthDerSaat() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        p.menuepunkt(u"Neu").trigger();
        saatEinsLabyrinth(p);

        for (QWidget* w : std::initializer_list<QWidget*>{e.EditBreite, e.EditLaenge, e.EingangWahl,
                                                          e.AusgangWahl, e.FM})
            QVERIFY(!w->isEnabled());
        QVERIFY(e.EditGang->isEnabled());
        QVERIFY(e.WTime->isEnabled());
        QCOMPARE(p.daten().Breite, 5);
        QCOMPARE(p.daten().Laenge, 5);
        QCOMPARE(p.daten().Ganghoehe, 9);
        QCOMPARE(p.gitter().fieldWidth(), 10);
        QCOMPARE(p.daten().Hintergrundfarbe, farben::Blau);
        QCOMPARE(p.daten().Pixelfarbe, farben::Gelb);
        QCOMPARE(p.gitter().color(), farben::Blau);
        QCOMPARE((Feld{p.oeffnung().EingangX, p.oeffnung().EingangY}), (Feld{3, 0}));
        QCOMPARE((Feld{p.oeffnung().AusgangX, p.oeffnung().AusgangY}), (Feld{9, 10}));
        for (int c = 1; c <= TabelleSpalten; ++c)
            for (int r = 1; r <= TabelleZeilen; ++r) {
                const Zelle z = zelle(p.daten(), c, r);
                if (c <= 5 && r <= 5)
                    QVERIFY(z >= 1 && z <= 15);
                else
                    QCOMPARE(z, NeuWert);
            }
        QCOMPARE(bildschirm(p.irrgarten), nachRegel(p.irrgarten));
        QVERIFY(p.umgebung.meldungen.isEmpty());
    }

    void eineGetippteLaengeGiltAuchWennDieSperreSieBegrenzt_data() {
        QTest::addColumn<bool>("hauptfensterAktiv");
        QTest::addColumn<QString>("danach"); // the length field after the command
        QTest::addColumn<int>("zeilen");     // the grid's rows after the command
        QTest::newRow("Hauptfenster aktiv") << true << "99" << 199;
        QTest::newRow("Einstellungen aktiv, die Sperre begrenzt") << false << "50" << 101;
    }
    // A length typed beyond its range reaches "Konstruieren": the sizes are taken
    // before the controls are locked. Where the settings window has the keyboard,
    // locking moves it out of the length field, which is clamped then.
    void eineGetippteLaengeGiltAuchWennDieSperreSieBegrenzt() {
        QFETCH(bool, hauptfensterAktiv);
        QFETCH(QString, danach);
        QFETCH(int, zeilen);
        Programm p;
        TEinstellungen& e = p.einstellungen;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        QVERIFY(zeigeAktiv(e));
        e.EditLaenge->setFocus();
        e.EditLaenge->selectAll();
        QTest::keyClicks(e.EditLaenge, QStringLiteral("99"));
        if (hauptfensterAktiv)
            QVERIFY(zeigeAktiv(p.irrgarten));

        p.menuepunkt(u"Konstruieren").trigger();
        QCOMPARE(p.daten().Laenge, 99);
        QVERIFY(zelle(p.daten(), 1, 99) != NeuWert && zelle(p.daten(), 1, 99) != 0);
        QCOMPARE(e.EditLaenge->text(), danach);
        QCOMPARE(p.gitter().rowCount(), zeilen);
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        e.close();
        p.irrgarten.hide();
    }

    // Equal colours: the colours are copied and the settings locked, then the
    // refusal; the table keeps the old maze.
    void gleicheFarbenLassenDasAlteLabyrinthStehen() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        saatEinsLabyrinth(p);
        const auto vorher = p.daten().Zellen;
        p.menuepunkt(u"Neu").trigger();
        p.daten().Zellen = vorher; // a maze, but unlocked settings
        e.HFarben->setSelected(farben::Weiss);
        e.PFarben->setSelected(farben::Weiss);

        p.menuepunkt(u"Konstruieren").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        QCOMPARE(p.umgebung.meldungen[0].art, Meldungsart::Fehler);
        QCOMPARE(p.umgebung.meldungen[0].text, QString::fromUtf8(texte::Blindfisch));
        QVERIFY(p.daten().Zellen == vorher);
        QCOMPARE(p.daten().Hintergrundfarbe, farben::Weiss);
        QCOMPARE(p.daten().Pixelfarbe, farben::Weiss);
        QCOMPARE(p.gitter().color(), farben::Weiss);
        QVERIFY(!e.EditBreite->isEnabled());
        QVERIFY(!e.FM->isEnabled());
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
    }

    // Constructing twice without "new" builds the next maze of the same random
    // source, not the same one again.
    void zweimalKonstruiertBautDasNaechsteLabyrinth() {
        Programm p;
        p.einstellungen.FM->setChecked(true);
        groesse(p, 9, 7);
        p.menuepunkt(u"Konstruieren").trigger();
        const auto erstes = p.daten().Zellen;
        p.menuepunkt(u"Konstruieren").trigger();

        Labyrinthdaten d;
        Oeffnungen o;
        Zufall z(1);
        Erzeugen(d, o, z, 9, 7, true, 0, 2);
        QVERIFY(erstes == d.Zellen);
        Erzeugen(d, o, z, 9, 7, true, 0, 2);
        QVERIFY(p.daten().Zellen == d.Zellen);
        QVERIFY(p.daten().Zellen != erstes);
        QCOMPARE(p.oeffnung(), o);
        QCOMPARE(bildschirm(p.irrgarten), nachRegel(p.irrgarten));
    }
};

// The smallest screen on which the size rule's largest window fits whole, so
// that the rule's room is never cut for the screen.
int main(int argc, char** argv) {
    return aufEinemBildschirm<IrrgartenKonstruierenTest>(argc, argv, QSize(1024, 768));
}
#include "IrrgartenKonstruierenTest.moc"
