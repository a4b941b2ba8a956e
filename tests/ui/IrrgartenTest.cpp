// The main window: start state, menu, "new", construct, the mouse's search with
// its read-back and animation, save and open through the dialogs, the close
// question and the two modal windows.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Dateihilfen.h"
#include "Testumgebung.h"
#include "Zustand.h"

#include "display/FeldFarbe.h"
#include "maze/Erzeugen.h"
#include "mazefile/Labyrinthdatei.h"
#include "search/Wegsuche.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <vector>

Q_DECLARE_METATYPE(zw::Dateikopf)
Q_DECLARE_METATYPE(zw::Antwort)

using namespace zw;

namespace {

constexpr Zelle NeuWert = 0x0F0F0F0F; // every byte 15

int anzahl(const Farbgitter& bild, Farbe f) {
    return static_cast<int>(std::count(bild.begin(), bild.end(), f));
}

// The colours the field colour rule gives the record's cells, laid out as bildschirm().
Farbgitter nachRegel(const TIrrgarten& i) {
    Farbgitter bild(gitterVon(i).colCount(), gitterVon(i).rowCount());
    for (int x = 0; x < bild.spalten(); ++x)
        for (int y = 0; y < bild.zeilen(); ++y)
            bild.at(x, y) = farbeVon(datenVon(i), FeldFarbe(datenVon(i), x, y));
    return bild;
}

QString gefunden(int versuche) {
    return QStringLiteral("die Maus hat den Ausgang in %1 Versuchen gefunden!!!").arg(versuche);
}

void groesse(Programm& p, int breite, int laenge) {
    p.einstellungen.EditBreite->setValue(breite);
    p.einstellungen.EditLaenge->setValue(laenge);
}

// The maze of seed 1 with 5 x 5 cells, entrance at the top, exit at the bottom, in
// blue and yellow.
void saatEinsLabyrinth(Programm& p) {
    groesse(p, 5, 5);
    p.menuepunkt(u"Konstruieren").trigger();
}

// What comes before the search of the wegsuche table.
enum class Suchvorlage {
    SaatEins,     // the maze of seed 1
    OffenNachNeu, // that maze with its entrance at the top-left cell, then "new"
    NurNeu,       // "new" as the first command: every field black
};

// A walk with fixed bounds that paints nothing, for the expected counts.
class Stillsuche : public Suchbegleiter {
public:
    Stillsuche(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}
    std::int32_t grenzeX() override { return x_; }
    std::int32_t grenzeY() override { return y_; }
    void schrittMalen(std::int32_t, std::int32_t, Wegfeld) override {}
    void warten(std::int32_t) override {}

private:
    std::int32_t x_, y_;
};

// A header with the given values and every cell 5 (open right and down).
Labyrinthbild bildMit(Dateikopf kopf) {
    Labyrinthbild bild;
    bild.kopf = kopf;
    bild.zellen.fill(5);
    return bild;
}

// How a menu looks: "caption" for an item, "-" for a separator, and for an item
// with a submenu its caption followed by its items in brackets.
QStringList beschreibung(const QList<QAction*>& aktionen) {
    QStringList zeilen;
    for (const QAction* a : aktionen) {
        if (a->isSeparator()) {
            zeilen << QStringLiteral("-");
        } else if (a->menu()) {
            zeilen << a->text() + QStringLiteral(" [") +
                          beschreibung(a->menu()->actions()).join(QStringLiteral(", ")) +
                          QStringLiteral("]");
        } else {
            zeilen << a->text();
        }
    }
    return zeilen;
}

QList<QAction*> alleAktionen(const QList<QAction*>& aktionen) {
    QList<QAction*> alle;
    for (QAction* a : aktionen) {
        alle << a;
        if (a->menu())
            alle << alleAktionen(a->menu()->actions());
    }
    return alle;
}

} // namespace

Q_DECLARE_METATYPE(Suchvorlage)

class IrrgartenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After start: the caption, a black grid of 51 x 31 fields of 10 pixels in a
    // grid area of 568 x 348, an empty table, both colours black; the clock is
    // asked once, for the seed.
    void startzustand() {
        Testumgebung umgebung;
        int uhrAufrufe = 0;
        TIrrgarten irrgarten(umgebung, [&uhrAufrufe] {
            ++uhrAufrufe;
            return 4711u;
        });
        QCOMPARE(uhrAufrufe, 1);
        QCOMPARE(zufallVon(irrgarten).saat(), 4711u);
        QCOMPARE(irrgarten.windowTitle(), QStringLiteral("Zirkelwerk"));
        QCOMPARE(gitterVon(irrgarten).colCount(), 51);
        QCOMPARE(gitterVon(irrgarten).rowCount(), 31);
        QCOMPARE(gitterVon(irrgarten).fieldWidth(), 10);
        QCOMPARE(gitterVon(irrgarten).fieldHeight(), 10);
        QCOMPARE(irrgarten.centralWidget(), &gitterVon(irrgarten));
        QCOMPARE(zelle(datenVon(irrgarten), 1, 1), 0);
        QVERIFY(std::all_of(datenVon(irrgarten).Zellen.begin(), datenVon(irrgarten).Zellen.end(),
                            [](Zelle z) { return z == 0; }));
        QCOMPARE(datenVon(irrgarten).Hintergrundfarbe, farben::Schwarz);
        QCOMPARE(datenVon(irrgarten).Pixelfarbe, farben::Schwarz);
        QCOMPARE(gitterVon(irrgarten).color(), farben::Schwarz);

        irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&irrgarten));
        QCOMPARE(gitterVon(irrgarten).size(), QSize(568, 348));
        QCOMPARE(QAccessible::queryAccessibleInterface(&gitterVon(irrgarten))->text(QAccessible::Name),
                 QStringLiteral("Labyrinth"));
        const Farbgitter bild = bildschirm(irrgarten);
        QCOMPARE(anzahl(bild, farben::Schwarz), 51 * 31);
        // The grid lines are light grey on the black grid.
        const QImage gitter = gitterVon(irrgarten).viewport()->grab().toImage();
        QCOMPARE(gitter.pixelColor(10, 5), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(gitter.pixelColor(5, 5), QColor(Qt::black));

        // Not resizable, minimise but no maximise.
        const Qt::WindowFlags flags = irrgarten.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(irrgarten.minimumSize(), irrgarten.maximumSize());
        irrgarten.hide();
    }

    // The menu bar with its captions and access keys, the separators, no shortcut
    // and no disabled item; "&Optionen" has no submenu.
    void menue() {
        Programm p;
        const QStringList erwartet{
            QStringLiteral("&Datei [&Öffnen, &Speichern, -, &Beenden]"),
            QStringLiteral("&Optionen"),
            QStringLiteral("&Labyrinth [&Neu, &Konstruieren, &Wegsuche]"),
            QStringLiteral("&Hilfe [&Tips, -, &Info]"),
        };
        QCOMPARE(beschreibung(p.irrgarten.menuBar()->actions()), erwartet);
        for (const QAction* a : alleAktionen(p.irrgarten.menuBar()->actions())) {
            QVERIFY2(a->shortcuts().isEmpty(), qPrintable(a->text()));
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        }
        QCOMPARE(p.menuepunkt(u"Optionen").menu(), nullptr);
        QCOMPARE(p.menuepunkt(u"Datei").text(), QStringLiteral("&Datei"));
        QCOMPARE(p.menuepunkt(u"Öffnen").text(), QStringLiteral("&Öffnen"));
        QCOMPARE(p.menuepunkt(u"Info").text(), QStringLiteral("&Info"));
    }

    // "&Optionen" shows the settings window beside the main window, not modal,
    // also by Alt+O; again on an open one brings it to the front.
    void optionenZeigtEinstellungen() {
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.irrgarten.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.irrgarten));
        QVERIFY(!p.einstellungen.isVisible());
        QTest::keyClick(&p.irrgarten, Qt::Key_O, Qt::AltModifier);
        QVERIFY(p.einstellungen.isVisible());
        QVERIFY(!p.einstellungen.isModal());
        QVERIFY(p.irrgarten.isVisible());
        p.einstellungen.close();
        QVERIFY(!p.einstellungen.isVisible());
        p.menuepunkt(u"Optionen").trigger();
        QVERIFY(p.einstellungen.isVisible());
        p.menuepunkt(u"Optionen").trigger();
        QVERIFY(p.einstellungen.isVisible());
        QVERIFY(p.umgebung.meldungen.isEmpty());
        p.einstellungen.close();
        p.irrgarten.hide();
    }

    // "New" unlocks the settings, copies the sizes, fills every byte with 15 and
    // redraws: every field is passage except those with two even coordinates.
    void neu() {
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
    void konstruieren() {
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
        QCOMPARE((Feld{p.oeffnung().EingangX, p.oeffnung().EingangY}),
                 (Feld{3, 0}));
        QCOMPARE((Feld{p.oeffnung().AusgangX, p.oeffnung().AusgangY}),
                 (Feld{9, 10}));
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

    // Equal colours: the colours are copied and the settings locked, then the
    // refusal; the table keeps the old maze.
    void konstruierenMitGleichenFarben() {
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
        QCOMPARE(p.umgebung.meldungen[0].text,
                 QStringLiteral("Du Blindfisch siehst doch NICHTS!!!"));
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
    void zweimalKonstruieren() {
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

    void wegsucheOhneLabyrinth() {
        Programm p;
        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        QCOMPARE(p.umgebung.meldungen[0].art, Meldungsart::Fehler);
        QCOMPARE(p.umgebung.meldungen[0].text, QStringLiteral("Es gibt KEIN Labyrinth!!!"));
        QCOMPARE(p.suche().Versuche, 0);
        QCOMPARE(anzahl(bildschirm(p.irrgarten), farben::Schwarz), 51 * 31);
    }

    void wegsuche_data() {
        QTest::addColumn<Suchvorlage>("vorlage");
        QTest::addColumn<int>("versuche");
        QTest::addColumn<int>("pfad");
        QTest::newRow("Saat 1, 5 x 5") << Suchvorlage::SaatEins << 145 << 33;
        QTest::newRow("offenes Feld nach Neu") << Suchvorlage::OffenNachNeu << 109 << 19;
        QTest::newRow("Neu als erster Befehl, alles schwarz") << Suchvorlage::NurNeu << 1 << 1;
    }
    // The result message, its kind and place at the main window's bottom-left
    // corner, and afterwards exactly the path in the solution colour.
    void wegsuche() {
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
        QCOMPARE(bild.at(p.oeffnung().EingangX, p.oeffnung().EingangY),
                 farben::Hellgruen);
        QCOMPARE(bild.at(p.oeffnung().AusgangX, p.oeffnung().AusgangY),
                 farben::Hellgruen);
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
    void wegsucheWiederholt() {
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
        QCOMPARE((Feld{p.oeffnung().EingangX, p.oeffnung().EingangY}),
                 (Feld{3, 0}));
        sucheGleich("after new and construct");
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
    }

    // Distinct colours chosen before "new": field (0, 0) is a wall, the first step
    // returns at once and no message is shown.
    void wegsucheNachNeuMitFarbenOhneErgebnis() {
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
    void wegsucheEingangAusserhalb() {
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

    void wegsucheDurchWaende_data() {
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("gleiche Farben gewählt") << false;
        QTest::newRow("Datei direkt nach dem Start geöffnet") << true;
    }
    // When background and passage colour are the same (chosen equal, or both
    // still black after start), every field reads as walkable and the mouse walks
    // through the walls.
    void wegsucheDurchWaende() {
        QFETCH(bool, geoeffnet);
        Programm p;
        if (geoeffnet) {
            QTemporaryDir ordner;
            const QString datei = ordner.filePath(QStringLiteral("m.lab"));
            Programm quelle;
            saatEinsLabyrinth(quelle);
            quelle.umgebung.dialogAntworten.push_back(datei);
            quelle.menuepunkt(u"Speichern").trigger();
            p.umgebung.dialogAntworten.push_back(datei);
            p.menuepunkt(u"Öffnen").trigger();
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
    void animation_data() {
        QTest::addColumn<QString>("wartezeit"); // as the wait field shows it
        QTest::addColumn<int>("ms");
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("getippt 999, noch nicht begrenzt") << "999" << 999;
    }
    void animation() {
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
        int pfad = 0;
        int irrweg = 0;
        for (int x = 0; x < 11; ++x)
            for (int y = 0; y < 11; ++y) {
                pfad += p.suche().Weg.at(x, y) == Wegfeld::Pfad;
                irrweg += p.suche().Weg.at(x, y) == Wegfeld::Irrweg;
            }
        QCOMPARE(pfad, 33);
        QVERIFY(irrweg > 0);
        QCOMPARE(p.umgebung.wartezeiten.size(), pfad + 2 * irrweg);
        QVERIFY(std::all_of(p.umgebung.wartezeiten.begin(), p.umgebung.wartezeiten.end(),
                            [ms](int w) { return w == ms; }));
        const Farbgitter bild = bildschirm(p.irrgarten);
        QCOMPARE(anzahl(bild, farben::Hellgruen), 33);
        QCOMPARE(anzahl(bild, farben::Rot), 0);
    }

    void farbpruefung_data() {
        QTest::addColumn<bool>("mitAnimation");
        QTest::addColumn<Farbe>("loesung");
        QTest::addColumn<Farbe>("irrweg");
        QTest::addColumn<QString>("fehler"); // empty: the search runs
        const QString nichts = QStringLiteral("Du Blindfisch siehst doch NICHTS!!!");
        const QString keine = QStringLiteral("Du Blindfisch siehst doch keine Animation!!!");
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
    void farbpruefung() {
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
    void negativeWartezeit() {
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
    void wegsucheUeberVerdeckteFelder() {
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

    void vorschlagImSpeicherdialog_data() {
        QTest::addColumn<bool>("konstruiert");
        QTest::addColumn<QString>("name");
        QTest::newRow("vor allem anderen") << false << "Labyrinth-0x0-0";
        QTest::newRow("nach Konstruieren") << true << "Labyrinth-25x15-9";
    }
    // The save dialog proposes the record's sizes; cancelling writes nothing.
    void vorschlagImSpeicherdialog() {
        QFETCH(bool, konstruiert);
        QFETCH(QString, name);
        Programm p;
        if (konstruiert)
            p.menuepunkt(u"Konstruieren").trigger();
        QTemporaryDir ordner;
        QVERIFY(QDir::setCurrent(ordner.path()));
        p.menuepunkt(u"Speichern").trigger();
        QCOMPARE(p.umgebung.vorschlaege, QList<QString>{name});
        QVERIFY(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
    }

    // Saved before any construction, "new" or open: zeros for the record's
    // values, the sides as the settings show them, the empty table.
    void speichernVorAllemAnderen() {
        Programm p;
        p.einstellungen.EingangWahl->setItemIndex(3);
        p.einstellungen.AusgangWahl->setItemIndex(1);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("leer.lab"));
        p.umgebung.dialogAntworten.push_back(datei);
        p.menuepunkt(u"Speichern").trigger();
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        const QByteArray bytes = leseAlles(datei);
        QCOMPARE(bytes.size(), 20036);
        const Labyrinthbild bild = dekodieren(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()), 20036));
        QCOMPARE(bild.kopf, (Dateikopf{0, 0, 0, 0, 0, 0, 0, 3, 1}));
        QVERIFY(
            std::all_of(bild.zellen.begin(), bild.zellen.end(), [](Zelle z) { return z == 0; }));
    }

    // The written name is the chosen one up to its first dot, plus ".lab", in the
    // chosen folder, dots in the folder's name notwithstanding.
    void speichernKuerztNamen() {
        Programm p;
        p.menuepunkt(u"Konstruieren").trigger();
        QTemporaryDir basis;
        const QString ordner = basis.filePath(QStringLiteral("mein.ordner"));
        QVERIFY(QDir().mkdir(ordner));
        p.umgebung.dialogAntworten.push_back(ordner + QStringLiteral("/irr.gar.ten"));
        p.menuepunkt(u"Speichern").trigger();
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QCOMPARE(QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("irr.lab")});
        QCOMPARE(QFileInfo(ordner + QStringLiteral("/irr.lab")).size(), 20036);
        QVERIFY(p.umgebung.ersetzenGefragt.isEmpty());
    }

    void ueberschreibenFrage_data() {
        QTest::addColumn<QString>("gewaehlt");
        QTest::addColumn<bool>("vorhanden"); // "ziel.lab" exists before
        QTest::addColumn<bool>("ersetzen");  // the answer to the question
        QTest::addColumn<bool>("gefragt");
        QTest::addColumn<bool>("geschrieben");
        QTest::newRow("gewählter Name, vorhanden") << "ziel.lab" << true << false << false << true;
        QTest::newRow("anderer Name, neu") << "ziel.txt" << false << false << false << true;
        QTest::newRow("ohne Punkt, vorhanden, Ja") << "ziel" << true << true << true << true;
        QTest::newRow("anderer Name, vorhanden, Ja") << "ziel.txt" << true << true << true << true;
        QTest::newRow("anderer Name, vorhanden, Nein")
            << "ziel.a.b" << true << false << true << false;
    }
    // The question is asked for the written name only when it differs from the
    // chosen one (the dialog asked about that) and exists; "Nein" writes nothing.
    void ueberschreibenFrage() {
        QFETCH(QString, gewaehlt);
        QFETCH(bool, vorhanden);
        QFETCH(bool, ersetzen);
        QFETCH(bool, gefragt);
        QFETCH(bool, geschrieben);
        Programm p;
        p.menuepunkt(u"Konstruieren").trigger();
        QTemporaryDir ordner;
        const QString ziel = ordner.filePath(QStringLiteral("ziel.lab"));
        const QByteArray alt("alt");
        if (vorhanden)
            QVERIFY(schreibeAlles(ziel, alt));
        p.umgebung.ersetzen = ersetzen;
        p.umgebung.dialogAntworten.push_back(ordner.filePath(gewaehlt));

        p.menuepunkt(u"Speichern").trigger();
        QCOMPARE(p.umgebung.ersetzenGefragt, gefragt ? QList<QString>{ziel} : QList<QString>{});
        QCOMPARE(QFileInfo(ziel).size(), geschrieben ? 20036 : alt.size());
        QCOMPARE(QDir(ordner.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("ziel.lab")});
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
    }

    // Saved and opened again in a fresh program: cells, sizes, entrance, exit and
    // sides come back exactly, the settings and the grid follow the file, width,
    // length and sides are locked, free walls and the colours are left alone, and
    // a search starts at the loaded entrance.
    void speichernUndOeffnen() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        groesse(p, 7, 6);
        e.EditGang->setValue(12);
        e.EingangWahl->setItemIndex(1);
        e.AusgangWahl->setItemIndex(3);
        e.FM->setChecked(true);
        p.menuepunkt(u"Konstruieren").trigger();
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("rund.lab"));
        p.umgebung.dialogAntworten.push_back(datei);
        p.menuepunkt(u"Speichern").trigger();
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        const QByteArray bytes = leseAlles(datei);
        QCOMPARE(bytes.size(), 20036);
        const Labyrinthbild bild = dekodieren(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()), 20036));
        const Oeffnungen& o = p.oeffnung();
        QCOMPARE(bild.kopf, (Dateikopf{o.EingangSpalte, o.EingangZeile, o.AusgangSpalte,
                                       o.AusgangZeile, 7, 6, 12, 1, 3}));
        QVERIFY(bild.zellen == p.daten().Zellen);
        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        const QString ergebnis = p.umgebung.meldungen[0].text;

        Programm q(99);
        TEinstellungen& f = q.einstellungen;
        waehle(f.HFarben, farben::Blau);
        waehle(f.PFarben, farben::Gelb);
        q.umgebung.meldungen.clear();
        q.umgebung.dialogAntworten.push_back(datei);
        q.menuepunkt(u"Öffnen").trigger();
        QVERIFY(q.umgebung.fehlerboxen.isEmpty());
        QVERIFY(q.umgebung.meldungen.isEmpty());
        QVERIFY(q.daten().Zellen == p.daten().Zellen);
        QCOMPARE(q.daten().Breite, 7);
        QCOMPARE(q.daten().Laenge, 6);
        QCOMPARE(q.daten().Ganghoehe, 12);
        QCOMPARE(q.oeffnung(), p.oeffnung());
        QCOMPARE(q.daten().Hintergrundfarbe, farben::Blau);
        QCOMPARE(q.daten().Pixelfarbe, farben::Gelb);
        QCOMPARE(f.EditBreite->value(), 7);
        QCOMPARE(f.EditLaenge->value(), 6);
        QCOMPARE(f.EditGang->value(), 12);
        QCOMPARE(f.EingangWahl->itemIndex(), 1);
        QCOMPARE(f.AusgangWahl->itemIndex(), 3);
        QCOMPARE(q.gitter().colCount(), 15);
        QCOMPARE(q.gitter().rowCount(), 13);
        QCOMPARE(q.gitter().fieldWidth(), 12);
        QCOMPARE(q.gitter().fieldHeight(), 12);
        QCOMPARE(q.gitter().maximumViewportSize(),
                 feldraum(q.irrgarten, QSize(13 * 15, 13 * 13)));
        for (QWidget* w : std::initializer_list<QWidget*>{f.EditBreite, f.EditLaenge, f.EingangWahl,
                                                          f.AusgangWahl})
            QVERIFY(!w->isEnabled());
        QVERIFY(f.FM->isEnabled());
        QVERIFY(!f.FM->isChecked());
        QVERIFY(f.EditGang->isEnabled());
        QCOMPARE(bildschirm(q.irrgarten), nachRegel(q.irrgarten));

        q.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(q.umgebung.meldungen.size(), 1);
        QCOMPARE(q.umgebung.meldungen[0].text, ergebnis);
        QCOMPARE(bildschirm(q.irrgarten).at(o.EingangX, o.EingangY), farben::Hellgruen);
        QCOMPARE(o.EingangX, 14); // right side
    }

    void oeffnenBegrenzt_data() {
        QTest::addColumn<Dateikopf>("kopf");
        QTest::addColumn<QList<int>>("einstellungen"); // width, length, corridor, sides
        QTest::addColumn<QSize>("gitter");             // the size rule's room for the fields
        QTest::addColumn<QSize>("balken");   // scroll bar extents added for the other side's bar
        QTest::addColumn<QPoint>("eingang"); // the border fields afterwards
        QTest::addColumn<QPoint>("ausgang");
        // Before: the seed-1 maze with entrance field (3, 0) and exit field (9, 10).
        QTest::newRow("zu breit, zu kurz, zu hoch, Seiten daneben")
            << Dateikopf{2, 1, 1, 3, 80, 3, 30, -5, 9} << QList<int>{50, 5, 24, -1, 3}
            << QSize(1010, 25 * 11) << QSize(0, 1) << QPoint(3, 0) << QPoint(9, 10);
        QTest::newRow("zu schmal, zu lang, zu niedrig, Seiten daneben")
            << Dateikopf{2, 1, 1, 3, 4, 77, 2, 7, -1} << QList<int>{5, 50, 4, 3, -1}
            << QSize(5 * 11, 5 * 101) << QSize(0, 0) << QPoint(3, 0) << QPoint(9, 10);
        QTest::newRow("größte Maße")
            << Dateikopf{2, 1, 1, 50, 50, 50, 24, 0, 2} << QList<int>{50, 50, 24, 0, 2}
            << QSize(1010, 704) << QSize(0, 0) << QPoint(3, 0) << QPoint(1, 100);
        QTest::newRow("rechts und links")
            << Dateikopf{2, 1, 1, 3, 6, 5, 9, 1, 3} << QList<int>{6, 5, 9, 1, 3}
            << QSize(10 * 13, 10 * 11) << QSize(0, 0) << QPoint(12, 1) << QPoint(0, 5);
    }
    // Header values outside the ranges are clamped by the settings, the record
    // keeps the file's values, the grid and its area follow the settings, and a
    // side outside 0..3 leaves its border field as it was.
    void oeffnenBegrenzt() {
        QFETCH(Dateikopf, kopf);
        QFETCH(QList<int>, einstellungen);
        QFETCH(QSize, gitter);
        QFETCH(QSize, balken);
        QFETCH(QPoint, eingang);
        QFETCH(QPoint, ausgang);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("grenz.lab"));
        QVERIFY(schreibeAlles(datei, dateiBytes(bildMit(kopf))));
        Programm p;
        saatEinsLabyrinth(p);
        p.umgebung.dialogAntworten.push_back(datei);
        p.menuepunkt(u"Öffnen").trigger();
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        const TEinstellungen& e = p.einstellungen;
        QCOMPARE((QList<int>{e.EditBreite->value(), e.EditLaenge->value(), e.EditGang->value(),
                             e.EingangWahl->itemIndex(), e.AusgangWahl->itemIndex()}),
                 einstellungen);
        QCOMPARE(p.daten().Breite, kopf.Breite);
        QCOMPARE(p.daten().Laenge, kopf.Laenge);
        QCOMPARE(p.daten().Ganghoehe, kopf.Ganghoehe);
        QCOMPARE(p.gitter().colCount(), 2 * einstellungen[0] + 1);
        QCOMPARE(p.gitter().rowCount(), 2 * einstellungen[1] + 1);
        QCOMPARE(p.gitter().fieldWidth(), einstellungen[2]);
        QCOMPARE(p.gitter().maximumViewportSize(), feldraum(p.irrgarten, gitter, balken));
        QCOMPARE(zelle(p.daten(), 50, 100), 5);
        const Oeffnungen& o = p.oeffnung();
        QCOMPARE((QList<int>{o.EingangSpalte, o.EingangZeile, o.AusgangSpalte, o.AusgangZeile}),
                 (QList<int>{kopf.EingangSpalte, kopf.EingangZeile, kopf.AusgangSpalte,
                             kopf.AusgangZeile}));
        QCOMPARE(QPoint(o.EingangX, o.EingangY), eingang);
        QCOMPARE(QPoint(o.AusgangX, o.AusgangY), ausgang);
    }

    void oeffnenZentriert_data() {
        QTest::addColumn<Dateikopf>("kopf");
        // Before: the seed-1 maze, 5 x 5 cells of corridor size 9.
        QTest::newRow("Maße wie eingestellt") << Dateikopf{2, 1, 5, 5, 5, 5, 9, 0, 2};
        QTest::newRow("größte Maße") << Dateikopf{2, 1, 1, 50, 50, 50, 24, 0, 2};
    }
    // Opening puts the main window back in the middle of the screen, also when the
    // file's sizes are those already set, so that no size handler runs.
    void oeffnenZentriert() {
        QFETCH(Dateikopf, kopf);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("mitte.lab"));
        QVERIFY(schreibeAlles(datei, dateiBytes(bildMit(kopf))));
        Programm p;
        saatEinsLabyrinth(p);
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.irrgarten.move(p.irrgarten.screen()->availableGeometry().topLeft() + QPoint(3, 5));
        QVERIFY(!zentriert(p.irrgarten));

        p.umgebung.dialogAntworten.push_back(datei);
        p.menuepunkt(u"Öffnen").trigger();
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QCOMPARE(p.einstellungen.EditBreite->value(), kopf.Breite);
        QCOMPARE(p.einstellungen.EditGang->value(), kopf.Ganghoehe);
        QVERIFY(zentriert(p.irrgarten));
        p.irrgarten.hide();
    }

    // A maze file is opened for reading only, so a write-protected one opens.
    void schreibgeschuetztOeffnen() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("fest.lab"));
        QVERIFY(schreibeAlles(datei, dateiBytes(bildMit({3, 1, 3, 5, 5, 5, 9, 0, 2}))));
        QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup));
        Programm p;
        p.umgebung.dialogAntworten.push_back(datei);
        p.menuepunkt(u"Öffnen").trigger();
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QCOMPARE(p.daten().Breite, 5);
        QCOMPARE(zelle(p.daten(), 1, 1), 5);
        QCOMPARE((Feld{p.oeffnung().EingangX, p.oeffnung().EingangY}),
                 (Feld{5, 0}));
        QCOMPARE((Feld{p.oeffnung().AusgangX, p.oeffnung().AusgangY}),
                 (Feld{5, 10}));
    }

    // Open cancelled: nothing changes.
    void oeffnenAbgebrochen() {
        Programm p;
        saatEinsLabyrinth(p);
        const Zustand vorher(p);
        p.menuepunkt(u"Öffnen").trigger();
        QCOMPARE(p.umgebung.oeffnenGefragt, 1);
        QCOMPARE(vorher.unterschiede(Zustand(p)), QStringList{});
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
    }

    void schliessen_data() {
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
    void schliessen() {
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
        QCOMPARE(p.umgebung.meldungen[0].text, QStringLiteral("Willst du das Programm beenden?"));
        if (geschlossen) {
            QCOMPARE(p.umgebung.meldungen.size(), 2);
            QCOMPARE(p.umgebung.meldungen[1].art, Meldungsart::Warnung);
            QCOMPARE(p.umgebung.meldungen[1].text,
                     QStringLiteral("Das Labyrinth wird geschlossen!"));
            QVERIFY(!p.irrgarten.isVisible());
        } else {
            QCOMPARE(p.umgebung.meldungen.size(), 1);
            QVERIFY(p.irrgarten.isVisible());
            QCOMPARE(vorher.unterschiede(Zustand(p)), QStringList{});
            p.irrgarten.hide();
        }
    }

    void modaleFenster_data() {
        QTest::addColumn<QString>("punkt");
        QTest::newRow("Tips") << "Tips";
        QTest::newRow("Info") << "Info";
    }
    // "&Tips" shows the instructions and "&Info" the about box, each modally over
    // the main window until it is closed.
    void modaleFenster() {
        QFETCH(QString, punkt);
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        QDialog& dialog = punkt == QLatin1String("Tips") ? static_cast<QDialog&>(p.regeln)
                                                         : static_cast<QDialog&>(p.info);
        QAction* aktion = punkt == QLatin1String("Tips") ? &p.menuepunkt(u"Tips") : &p.menuepunkt(u"Info");
        bool modalOffen = false;
        QTimer::singleShot(0, &dialog, [&] {
            modalOffen = dialog.isVisible() && QApplication::activeModalWidget() == &dialog;
            dialog.close();
        });
        QTimer::singleShot(2000, &dialog, [&dialog] { dialog.done(99); });
        aktion->trigger();
        QVERIFY(modalOffen);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(p.irrgarten.isVisible());
        p.irrgarten.hide();
    }
};

// The smallest screen on which the size rule's largest window fits whole, so
// that the rule's room is never cut for the screen.
int main(int argc, char** argv) {
    return aufEinemBildschirm<IrrgartenTest>(argc, argv, QSize(1024, 768));
}
#include "IrrgartenTest.moc"
