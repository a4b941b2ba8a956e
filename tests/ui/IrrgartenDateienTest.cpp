// "Speichern" and "Öffnen": the proposed and the written name, the overwrite
// question, the file's content, and what an opened file sets in the record, the
// settings and the grid.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Dateihilfen.h"
#include "Irrgartenhilfen.h"
#include "Zustand.h"

#include "mazefile/Labyrinthdatei.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace zw;

Q_DECLARE_METATYPE(zw::Dateikopf)

class IrrgartenDateienTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void derSpeicherdialogSchlaegtDieMasseDesDatensatzesVor_data() {
        QTest::addColumn<bool>("konstruiert");
        QTest::addColumn<QString>("name");
        QTest::newRow("vor allem anderen") << false << "Labyrinth-0x0-0";
        QTest::newRow("nach Konstruieren") << true << "Labyrinth-25x15-9";
    }

    // The save dialog proposes the record's sizes; cancelling writes nothing.
    void derSpeicherdialogSchlaegtDieMasseDesDatensatzesVor() {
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
    void vorAllemAnderenGespeichertStehenNullenImKopf() {
        Programm p;
        p.einstellungen.EingangWahl->setItemIndex(3);
        p.einstellungen.AusgangWahl->setItemIndex(1);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("leer.lab"));
        speichern(p, datei);
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        const std::optional<Labyrinthbild> bild = gespeichertesBild(datei);
        QVERIFY(bild);
        QCOMPARE(bild->kopf, (Dateikopf{.EingangSeite = 3, .AusgangSeite = 1}));
        QVERIFY(
            std::all_of(bild->zellen.begin(), bild->zellen.end(), [](Zelle z) { return z == 0; }));
    }

    // The name is proposed from the record before the dialog; the sides are read
    // from the settings once the dialog has closed.
    void dieSeitenWerdenNachDemSpeicherdialogGelesen() {
        Programm p;
        saatEinsLabyrinth(p);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("seiten.lab"));
        p.umgebung.nachDemSpeichernDialog = [&p] {
            p.einstellungen.EingangWahl->setItemIndex(1);
            p.einstellungen.AusgangWahl->setItemIndex(3);
            p.daten().Breite = 7;
        };
        speichern(p, datei);
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QCOMPARE(p.umgebung.vorschlaege, QList<QString>{QStringLiteral("Labyrinth-5x5-9")});
        const std::optional<Labyrinthbild> bild = gespeichertesBild(datei);
        QVERIFY(bild);
        QCOMPARE(bild->kopf.EingangSeite, 1);
        QCOMPARE(bild->kopf.AusgangSeite, 3);
        QCOMPARE(bild->kopf.Breite, 7);
    }

    // The written name is the chosen one up to its first dot, plus ".lab", in the
    // chosen folder, dots in the folder's name notwithstanding.
    void derGeschriebeneNameEndetAmErstenPunktMitLab() {
        Programm p;
        p.menuepunkt(u"Konstruieren").trigger();
        QTemporaryDir basis;
        const QString ordner = basis.filePath(QStringLiteral("mein.ordner"));
        QVERIFY(QDir().mkdir(ordner));
        speichern(p, ordner + QStringLiteral("/irr.gar.ten"));
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QCOMPARE(QDir(ordner).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{QStringLiteral("irr.lab")});
        QCOMPARE(QFileInfo(ordner + QStringLiteral("/irr.lab")).size(), 20036);
        QVERIFY(p.umgebung.ersetzenGefragt.isEmpty());
    }

    void ersetzenWirdNurFuerEinenAnderenNamenGefragt_data() {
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
    void ersetzenWirdNurFuerEinenAnderenNamenGefragt() {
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

        speichern(p, ordner.filePath(gewaehlt));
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
    void gespeichertUndGeoeffnetKommtAllesGenauZurueck() {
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
        speichern(p, datei);
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        const std::optional<Labyrinthbild> bild = gespeichertesBild(datei);
        QVERIFY(bild);
        const Oeffnungen& o = p.oeffnung();
        QCOMPARE(bild->kopf, (Dateikopf{.EingangSpalte = o.EingangSpalte,
                                        .EingangZeile = o.EingangZeile,
                                        .AusgangSpalte = o.AusgangSpalte,
                                        .AusgangZeile = o.AusgangZeile,
                                        .Breite = 7,
                                        .Laenge = 6,
                                        .Ganghoehe = 12,
                                        .EingangSeite = 1,
                                        .AusgangSeite = 3}));
        QVERIFY(bild->zellen == p.daten().Zellen);
        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.umgebung.meldungen.size(), 1);
        const QString ergebnis = p.umgebung.meldungen[0].text;

        Programm q(99);
        TEinstellungen& f = q.einstellungen;
        waehle(f.HFarben, farben::Blau);
        waehle(f.PFarben, farben::Gelb);
        q.umgebung.meldungen.clear();
        oeffnen(q, datei);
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
        QCOMPARE(q.gitter().maximumViewportSize(), feldraum(q.irrgarten, QSize(13 * 15, 13 * 13)));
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

    void kopfwerteAusserhalbBegrenztDieEinstellung_data() {
        QTest::addColumn<Dateikopf>("kopf");
        QTest::addColumn<QList<int>>("einstellungen"); // width, length, corridor, sides
        QTest::addColumn<QSize>("gitter");             // the size rule's room for the fields
        QTest::addColumn<QSize>("balken");   // scroll bar extents added for the other side's bar
        QTest::addColumn<QPoint>("eingang"); // the border fields afterwards
        QTest::addColumn<QPoint>("ausgang");
        // Before: the seed-1 maze with entrance field (3, 0) and exit field (9, 10).
        QTest::newRow("zu breit, zu kurz, zu hoch, Seiten daneben")
            << Dateikopf{.EingangSpalte = 2,
                         .EingangZeile = 1,
                         .AusgangSpalte = 1,
                         .AusgangZeile = 3,
                         .Breite = 80,
                         .Laenge = 3,
                         .Ganghoehe = 30,
                         .EingangSeite = -5,
                         .AusgangSeite = 9}
            << QList<int>{50, 5, 24, -1, 3} << QSize(1010, 25 * 11) << QSize(0, 1) << QPoint(3, 0)
            << QPoint(9, 10);
        QTest::newRow("zu schmal, zu lang, zu niedrig, Seiten daneben")
            << Dateikopf{.EingangSpalte = 2,
                         .EingangZeile = 1,
                         .AusgangSpalte = 1,
                         .AusgangZeile = 3,
                         .Breite = 4,
                         .Laenge = 77,
                         .Ganghoehe = 2,
                         .EingangSeite = 7,
                         .AusgangSeite = -1}
            << QList<int>{5, 50, 4, 3, -1} << QSize(5 * 11, 5 * 101) << QSize(0, 0) << QPoint(3, 0)
            << QPoint(9, 10);
        QTest::newRow("größte Maße") << Dateikopf{.EingangSpalte = 2,
                                                  .EingangZeile = 1,
                                                  .AusgangSpalte = 1,
                                                  .AusgangZeile = 50,
                                                  .Breite = 50,
                                                  .Laenge = 50,
                                                  .Ganghoehe = 24,
                                                  .EingangSeite = 0,
                                                  .AusgangSeite = 2}
                                     << QList<int>{50, 50, 24, 0, 2} << QSize(1010, 704)
                                     << QSize(0, 0) << QPoint(3, 0) << QPoint(1, 100);
        QTest::newRow("rechts und links") << Dateikopf{.EingangSpalte = 2,
                                                       .EingangZeile = 1,
                                                       .AusgangSpalte = 1,
                                                       .AusgangZeile = 3,
                                                       .Breite = 6,
                                                       .Laenge = 5,
                                                       .Ganghoehe = 9,
                                                       .EingangSeite = 1,
                                                       .AusgangSeite = 3}
                                          << QList<int>{6, 5, 9, 1, 3} << QSize(10 * 13, 10 * 11)
                                          << QSize(0, 0) << QPoint(12, 1) << QPoint(0, 5);
    }

    // Header values outside the ranges are clamped by the settings, the record
    // keeps the file's values, the grid and its area follow the settings, and a
    // side outside 0..3 leaves its border field as it was.
    void kopfwerteAusserhalbBegrenztDieEinstellung() {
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
        oeffnen(p, datei);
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

    void oeffnenZentriertDasFenster_data() {
        QTest::addColumn<Dateikopf>("kopf");
        // Before: the seed-1 maze, 5 x 5 cells of corridor size 9.
        QTest::newRow("Maße wie eingestellt") << Dateikopf{.EingangSpalte = 2,
                                                           .EingangZeile = 1,
                                                           .AusgangSpalte = 5,
                                                           .AusgangZeile = 5,
                                                           .Breite = 5,
                                                           .Laenge = 5,
                                                           .Ganghoehe = 9,
                                                           .EingangSeite = 0,
                                                           .AusgangSeite = 2};
        QTest::newRow("größte Maße") << Dateikopf{.EingangSpalte = 2,
                                                  .EingangZeile = 1,
                                                  .AusgangSpalte = 1,
                                                  .AusgangZeile = 50,
                                                  .Breite = 50,
                                                  .Laenge = 50,
                                                  .Ganghoehe = 24,
                                                  .EingangSeite = 0,
                                                  .AusgangSeite = 2};
    }

    // Opening puts the main window back in the middle of the screen, also when the
    // file's sizes are those already set, so that no size handler runs.
    void oeffnenZentriertDasFenster() {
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

        oeffnen(p, datei);
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QCOMPARE(p.einstellungen.EditBreite->value(), kopf.Breite);
        QCOMPARE(p.einstellungen.EditGang->value(), kopf.Ganghoehe);
        QVERIFY(zentriert(p.irrgarten));
        p.irrgarten.hide();
    }

    // Opening lets the settings take the file's values in the order entrance, exit,
    // width, length, corridor size; each size field that changes applies the size
    // rule with its own caps as it changes, and the open applies it last with its
    // own. The grid's room after each step shows which caps were applied when.
    void oeffnenWendetDieGroessenregelInFesterReihenfolgeAn() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("folge.lab"));
        QVERIFY(schreibeAlles(datei, dateiBytes(bildMit({2, 1, 1, 7, 50, 7, 24, 1, 3}))));
        Programm p;
        saatEinsLabyrinth(p); // 11 x 11 fields of 10, the corridor field still at 9
        QStringList schritte;
        const auto notieren = [&p, &schritte](const QString& was) {
            const QSize raum = p.gitter().maximumViewportSize();
            schritte << QStringLiteral("%1: %2 x %3, sides %4 %5, %6")
                            .arg(was)
                            .arg(raum.width())
                            .arg(raum.height())
                            .arg(p.einstellungen.EingangWahl->itemIndex())
                            .arg(p.einstellungen.AusgangWahl->itemIndex())
                            .arg(zentriert(p.irrgarten) ? QStringLiteral("centred")
                                                        : QStringLiteral("off centre"));
        };
        // Connected after the main window, so each entry shows its answer.
        connect(&p.einstellungen, &Werteingabe::formGeaendert, &p.einstellungen,
                [&notieren](Formaenderung a) {
                    const char* mass = a.mass == Formaenderung::Mass::Spalten  ? "columns"
                                       : a.mass == Formaenderung::Mass::Zeilen ? "rows"
                                                                               : "field";
                    notieren(QStringLiteral("%1 %2").arg(QString::fromLatin1(mass)).arg(a.wert));
                });
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.irrgarten.move(p.irrgarten.screen()->availableGeometry().topLeft());

        oeffnen(p, datei);
        notieren(QStringLiteral("open"));
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        // Only the rows fit; the scroll bar across gets its room below them.
        const auto raum = [&p](int breite, int hoehe) {
            const QSize r = feldraum(p.irrgarten, QSize(breite, hoehe), QSize(0, 1));
            return QStringLiteral("%1 x %2, sides 1 3, centred").arg(r.width()).arg(r.height());
        };
        const QStringList erwartet{
            QStringLiteral("columns 101: ") + raum(1010, 11 * 11), // width's cap 1020
            QStringLiteral("rows 15: ") + raum(1010, 11 * 15),     // length's cap 760
            QStringLiteral("field 24: ") + raum(890, 25 * 15),     // corridor's caps 900, 700
            QStringLiteral("open: ") + raum(1010, 25 * 15),        // open's caps 1020, 760
        };
        QCOMPARE(schritte, erwartet);
        p.irrgarten.hide();
    }

    // A maze file is opened for reading only, so a write-protected one opens.
    void eineSchreibgeschuetzteDateiOeffnetSich() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("fest.lab"));
        QVERIFY(schreibeAlles(datei, dateiBytes(bildMit({3, 1, 3, 5, 5, 5, 9, 0, 2}))));
        QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup));
        Programm p;
        oeffnen(p, datei);
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        QCOMPARE(p.daten().Breite, 5);
        QCOMPARE(zelle(p.daten(), 1, 1), 5);
        QCOMPARE((Feld{p.oeffnung().EingangX, p.oeffnung().EingangY}), (Feld{5, 0}));
        QCOMPARE((Feld{p.oeffnung().AusgangX, p.oeffnung().AusgangY}), (Feld{5, 10}));
    }

    // Open cancelled: nothing changes.
    void abgebrochenesOeffnenAendertNichts() {
        Programm p;
        saatEinsLabyrinth(p);
        const Zustand vorher(p);
        p.menuepunkt(u"Öffnen").trigger();
        QCOMPARE(p.umgebung.oeffnenGefragt, 1);
        QCOMPARE(vorher.unterschiede(Zustand(p)), QStringList{});
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
    }
};

// The smallest screen on which the size rule's largest window fits whole, so
// that the rule's room is never cut for the screen.
int main(int argc, char** argv) {
    return aufEinemBildschirm<IrrgartenDateienTest>(argc, argv, QSize(1024, 768));
}
#include "IrrgartenDateienTest.moc"
