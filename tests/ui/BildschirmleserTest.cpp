// The program through a screen reader's eyes, asked through QAccessible as the
// desktop's bridge asks: the maze as a table whose cells say what each field is
// and never disagree with the screen, its changes announced, the settings'
// spin edits with their values, and the roles and names of the other windows.

#include "Bildschirmleser.h"
#include "Bedienung.h"
#include "Bildschirm.h"
#include "Irrgartenhilfen.h"
#include "Testumgebung.h"
#include "Zustand.h"

#include "display/Texte.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/SpinEdit.h"
#include "ui/plattform/Verweis.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace zw;

namespace {

// A field's names as the screen reader hears them, from the program's words.
template <typename... Woerter> QString namen(Woerter... woerter) {
    return QStringList{QString::fromUtf8(woerter)...}.join(QString::fromUtf8(texte::FeldTrenner));
}

// The grid's description without a result.
QString beschreibung(int breite, int laenge) {
    return QString::fromUtf8(texte::GitterBeschreibung).arg(breite).arg(laenge);
}

// What the bridge would have been told.
struct Ereignis {
    QAccessible::Event art = QAccessible::InvalidEvent;
    QObject* objekt = nullptr;
    QAccessible::Id id = 0;
    int modellArt = -1;
    int zeile = -1;
    int spalte = -1;
    QVariant wert;
};
std::vector<Ereignis> ereignisse;

void mitschreiben(QAccessibleEvent* e) {
    Ereignis neu;
    neu.art = e->type();
    neu.objekt = e->object();
    neu.id = QAccessible::uniqueId(e->accessibleInterface());
    if (e->type() == QAccessible::TableModelChanged) {
        const auto* t = static_cast<QAccessibleTableModelChangeEvent*>(e);
        neu.modellArt = t->modelChangeType();
        neu.zeile = t->firstRow();
        neu.spalte = t->firstColumn();
    } else if (e->type() == QAccessible::ValueChanged) {
        neu.wert = static_cast<QAccessibleValueChangeEvent*>(e)->value();
    }
    ereignisse.push_back(neu);
}

QAccessibleInterface* zugang(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QAccessibleTableInterface* tabelle(const Programm& p) {
    return zugang(&p.gitter())->tableInterface();
}

// Where field (x, y) lies, as its cell's name tells after what it is.
QString ort(int x, int y) {
    const QString trenner = QString::fromUtf8(texte::FeldTrenner);
    return trenner + QString::fromUtf8(texte::Zeile).arg(y + 1) + trenner +
           QString::fromUtf8(texte::Spalte).arg(x + 1);
}

// What field (x, y) is, as its cell's name says before the field's place; "-"
// where the table gives no cell, the whole name where the place is not the field's.
QString feld(const Programm& p, int x, int y) {
    QAccessibleInterface* zelle = tabelle(p)->cellAt(y, x);
    if (zelle == nullptr)
        return QStringLiteral("-");
    const QString name = zelle->text(QAccessible::Name);
    return name.endsWith(ort(x, y)) ? name.chopped(ort(x, y).size())
                                    : QStringLiteral("misplaced: ") + name;
}

int anzahlMit(const Programm& p, const QString& teil) {
    int n = 0;
    for (int x = 0; x < p.gitter().colCount(); ++x)
        for (int y = 0; y < p.gitter().rowCount(); ++y)
            n += feld(p, x, y).contains(teil) ? 1 : 0;
    return n;
}

// Every field's name against the colour the screen shows there: passage colour
// for passages and openings, solution colour for the path, wrong-path colour for
// dead ends, background colour for walls. Empty when all agree.
QStringList widersprueche(const Programm& p) {
    const TEinstellungen& e = p.einstellungen;
    const Farbgitter bild = bildschirm(p.irrgarten);
    QStringList falsch;
    for (int x = 0; x < bild.spalten(); ++x)
        for (int y = 0; y < bild.zeilen(); ++y) {
            const QString name = feld(p, x, y);
            const Farbe farbe = name.contains(namen(texte::FeldLoesung))  ? e.LFarben->selected()
                                : name.contains(namen(texte::FeldIrrweg)) ? e.IFarben->selected()
                                : name == namen(texte::FeldMauer) ? p.daten().Hintergrundfarbe
                                                                  : p.daten().Pixelfarbe;
            if (name == QStringLiteral("-") || bild.at(x, y) != farbe)
                falsch << QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(name);
        }
    return falsch;
}

// The seed-1 maze (entrance field (3, 0), exit field (9, 10)) in the window on
// screen, searched with animation and a wait of 1 ms.
void animiertesSaatEinsLabyrinth(Programm& p) {
    saatEinsLabyrinth(p);
    p.einstellungen.Animation->setChecked(true);
    p.einstellungen.WTime->setValue(1);
}

int zaehle(QAccessible::Event art, const QObject* objekt, int modellArt = -1) {
    int n = 0;
    for (const Ereignis& e : ereignisse)
        n += e.art == art && e.objekt == objekt && (modellArt < 0 || e.modellArt == modellArt);
    return n;
}

} // namespace

class BildschirmleserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(zw::bildschirmleserEinschalten(mitschreiben)); }
    void init() { ereignisse.clear(); }

    // At start: a table of 51 x 31 fields, black on black, cells as passages;
    // asked outside the grid it gives nothing.
    void beimStartIstDasGitterEineSchwarzeTabelle() {
        Programm p;
        QAccessibleInterface* gitter = zugang(&p.gitter());
        QCOMPARE(gitter->role(), QAccessible::Table);
        QCOMPARE(gitter->text(QAccessible::Name), QString::fromUtf8(texte::GitterName));
        QCOMPARE(gitter->text(QAccessible::Description), beschreibung(25, 15));
        QAccessibleTableInterface* t = gitter->tableInterface();
        QVERIFY(t != nullptr);
        QCOMPARE(t->columnCount(), 51);
        QCOMPARE(t->rowCount(), 31);
        QCOMPARE(gitter->childCount(), 51 * 31);
        QCOMPARE(feld(p, 0, 0), namen(texte::FeldMauer));
        QCOMPARE(feld(p, 1, 1), namen(texte::FeldGang));
        QCOMPARE(feld(p, 2, 1), namen(texte::FeldMauer));
        QCOMPARE(feld(p, 50, 30), namen(texte::FeldMauer));
        QCOMPARE(t->rowDescription(0), QString::fromUtf8(texte::Zeile).arg(1));
        QCOMPARE(t->columnDescription(50), QString::fromUtf8(texte::Spalte).arg(51));

        for (const auto& [zeile, spalte] :
             {std::pair{-1, 0}, {0, -1}, {31, 0}, {0, 51}, {INT_MAX, INT_MAX}, {INT_MIN, 3}})
            QVERIFY2(t->cellAt(zeile, spalte) == nullptr,
                     qPrintable(QStringLiteral("%1, %2").arg(zeile).arg(spalte)));
        QVERIFY(gitter->child(-1) == nullptr);
        QVERIFY(gitter->child(51 * 31) == nullptr);
        QCOMPARE(t->rowDescription(31), QString());
        QCOMPARE(t->columnDescription(-1), QString());
    }

    // The seed-1 maze: entrance and exit where the construction put them, and every
    // field named as the screen shows it; children run row by row.
    void jedesFeldHeisstWieDerSchirmEsZeigt() {
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        saatEinsLabyrinth(p);
        QAccessibleInterface* gitter = zugang(&p.gitter());
        QCOMPARE(tabelle(p)->columnCount(), 11);
        QCOMPARE(tabelle(p)->rowCount(), 11);
        QCOMPARE(gitter->text(QAccessible::Description), beschreibung(5, 5));
        QCOMPARE(feld(p, 3, 0), namen(texte::FeldEingang));
        QCOMPARE(feld(p, 9, 10), namen(texte::FeldAusgang));
        QCOMPARE(feld(p, 1, 0), namen(texte::FeldMauer));
        QCOMPARE(feld(p, 3, 1), namen(texte::FeldGang));
        QCOMPARE(feld(p, 10, 10), namen(texte::FeldMauer));
        QCOMPARE(anzahlMit(p, namen(texte::FeldEingang)), 1);
        QCOMPARE(anzahlMit(p, namen(texte::FeldAusgang)), 1);
        QCOMPARE(widersprueche(p), QStringList());

        QAccessibleInterface* kind = gitter->child(10 * 11 + 9);
        QVERIFY(kind != nullptr);
        QCOMPARE(kind->role(), QAccessible::Cell);
        QCOMPARE(kind->text(QAccessible::Name), namen(texte::FeldAusgang) + ort(9, 10));
        QCOMPARE(kind->tableCellInterface()->rowIndex(), 10);
        QCOMPARE(kind->tableCellInterface()->columnIndex(), 9);
        QCOMPARE(gitter->indexOfChild(kind), 10 * 11 + 9);
        QCOMPARE(kind->parent(), gitter);
        // The same field is the same cell, asked either way.
        QCOMPARE(tabelle(p)->cellAt(10, 9), kind);
        // The cell lies where the field is painted.
        const QRect ort = kind->rect();
        QCOMPARE(gitter->childAt(ort.center().x(), ort.center().y()), kind);
        QCOMPARE(ort.size(), p.gitter().cellRect(9, 10).size());
    }

    // After the search the path's 33 fields are named as the solution, the
    // openings included, and the table tells the result; the next redraw takes
    // both away again, as it takes the path off the screen.
    void nachDerSucheHeisstDerWegLoesung() {
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        saatEinsLabyrinth(p);
        p.menuepunkt(u"Wegsuche").trigger();
        QCOMPARE(p.suche().Versuche, 145);
        QAccessibleInterface* gitter = zugang(&p.gitter());
        QCOMPARE(gitter->text(QAccessible::Description),
                 beschreibung(5, 5) + QString::fromUtf8(texte::GitterGefunden).arg(145));
        QCOMPARE(anzahlMit(p, namen(texte::FeldLoesung)), 33);
        QCOMPARE(feld(p, 3, 0), namen(texte::FeldEingang, texte::FeldLoesung));
        QCOMPARE(feld(p, 9, 10), namen(texte::FeldAusgang, texte::FeldLoesung));
        QCOMPARE(feld(p, 3, 1), namen(texte::FeldLoesung));
        QCOMPARE(anzahlMit(p, namen(texte::FeldIrrweg)), 0);
        QCOMPARE(widersprueche(p), QStringList());

        // Choosing a solution colour redraws the grid: the path is gone.
        waehle(p.einstellungen.LFarben, farben::Fuchsie);
        QCOMPARE(anzahlMit(p, namen(texte::FeldLoesung)), 0);
        QCOMPARE(gitter->text(QAccessible::Description), beschreibung(5, 5));
        QCOMPARE(widersprueche(p), QStringList());
    }

    // A maze larger than the window: the fields scrolled out of view are named
    // as the grid paints them, path included, and are off the screen.
    void auchFelderAusserSichtHeissenWieGemalt() {
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.einstellungen.EditGang->setValue(24);
        p.einstellungen.EditBreite->setValue(40);
        p.einstellungen.EditLaenge->setValue(30);
        p.menuepunkt(u"Konstruieren").trigger();
        p.menuepunkt(u"Wegsuche").trigger();
        QVERIFY(p.suche().Gefunden);
        QCOMPARE(tabelle(p)->columnCount(), 81);
        QCOMPARE(tabelle(p)->rowCount(), 61);
        // The view follows the current field, the entrance at the top.
        const Feld hier = p.gitter().currentCell();
        QCOMPARE(hier, (Feld{p.oeffnung().EingangX, 0}));
        QVERIFY(!tabelle(p)->cellAt(hier.y, hier.x)->state().offscreen);
        QVERIFY(tabelle(p)->cellAt(60, hier.x)->state().offscreen);
        QVERIFY(anzahlMit(p, namen(texte::FeldLoesung)) > 0);
        QCOMPARE(widersprueche(p), QStringList());
    }

    // While the mouse walks, the table names no field, also not through a cell met
    // before, and tells nothing of its steps; once the walk is over the whole
    // table is announced once, as new cells, and the description once.
    void waehrendDerSucheNenntDieTabelleKeinFeld() {
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        animiertesSaatEinsLabyrinth(p);
        QAccessibleInterface* eingang = tabelle(p)->cellAt(0, 3);
        QVERIFY(eingang != nullptr);
        const QAccessible::Id eingangId = QAccessible::uniqueId(eingang);
        int gefragt = 0;
        QStringList auskuenfte; // what the table told during the walk
        std::size_t ereignisseImLauf = 0;
        p.umgebung.beimWarten = [&] {
            ++gefragt;
            if (tabelle(p)->cellAt(0, 3) != nullptr || tabelle(p)->cellAt(1, 1) != nullptr)
                auskuenfte << QStringLiteral("a cell at step %1").arg(gefragt);
            if (!eingang->text(QAccessible::Name).isEmpty())
                auskuenfte << eingang->text(QAccessible::Name);
            const QString beschreibung = zugang(&p.gitter())->text(QAccessible::Description);
            if (beschreibung.contains(QStringLiteral("gefunden")))
                auskuenfte << beschreibung;
            ereignisseImLauf = ereignisse.size();
        };
        ereignisse.clear();
        p.menuepunkt(u"Wegsuche").trigger();
        QVERIFY(p.suche().Gefunden);
        QCOMPARE(gefragt, p.umgebung.wartezeiten.size());
        QVERIFY(gefragt > 0);
        QCOMPARE(auskuenfte, QStringList());

        // Nothing up to the last step, then one new table and one description.
        QCOMPARE(ereignisseImLauf, std::size_t{0});
        QCOMPARE(zaehle(QAccessible::TableModelChanged, &p.gitter()), 1);
        QCOMPARE(zaehle(QAccessible::TableModelChanged, &p.gitter(),
                        QAccessibleTableModelChangeEvent::ModelReset),
                 1);
        QCOMPARE(zaehle(QAccessible::DescriptionChanged, &p.gitter()), 1);
        QCOMPARE(zaehle(QAccessible::NameChanged, nullptr), 0);
        // The cell met before is given up; the field's new cell names it anew.
        QVERIFY(QAccessible::accessibleInterface(eingangId) == nullptr);
        QCOMPARE(feld(p, 3, 0), namen(texte::FeldEingang, texte::FeldLoesung));
        QCOMPARE(widersprueche(p), QStringList());
    }

    // The end of the session agreed to ("Ja") stops the walk with its marks on
    // the screen, the window still open: path and dead ends, each named as it
    // shows.
    void nachAbgebrochenerSucheHeissenSchritteWieGezeigt() {
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        animiertesSaatEinsLabyrinth(p);
        p.umgebung.antworten.push_back(Antwort::Ja);
        // The request comes in the wait after the first dead end was painted.
        std::optional<int> anfrage;
        p.umgebung.beimWarten = [&] {
            const Farbgitter bild = bildschirm(p.irrgarten);
            if (!anfrage && std::count(bild.begin(), bild.end(), farben::Rot) > 0) {
                anfrage = p.umgebung.wartezeiten.size();
                p.irrgarten.beendenFragen();
            }
        };
        p.menuepunkt(u"Wegsuche").trigger();
        QVERIFY(anfrage.has_value());
        QCOMPARE(p.umgebung.wartezeiten.size(), *anfrage);
        QVERIFY(!p.suche().Gefunden);
        QVERIFY(p.irrgarten.isVisible());
        QVERIFY(anzahlMit(p, namen(texte::FeldIrrweg)) > 0);
        QVERIFY(anzahlMit(p, namen(texte::FeldLoesung)) > 0);
        QVERIFY(!zugang(&p.gitter())
                     ->text(QAccessible::Description)
                     .contains(QStringLiteral("gefunden")));
        QCOMPARE(widersprueche(p), QStringList());
    }

    // Construct, "new" and a size change: each announced once, as a new table
    // with new cells, never as names cell by cell; what renames no field (the
    // corridor size, the passage colour) is not announced at all.
    void aenderungenWerdenEinmalGemeldet() {
        Programm p;
        groesse(p, 5, 5);
        QAccessibleInterface* fern = tabelle(p)->cellAt(10, 10);
        QVERIFY(fern != nullptr);
        const QAccessible::Id fernId = QAccessible::uniqueId(fern);
        const QAccessible::Id nahId = QAccessible::uniqueId(tabelle(p)->cellAt(0, 3));

        struct Fall {
            const char* was;
            std::function<void()> tun;
            int neueTabellen;
        };
        const Fall faelle[] = {
            {"construct", [&] { p.menuepunkt(u"Konstruieren").trigger(); }, 1},
            {"corridor size", [&] { p.einstellungen.EditGang->setValue(12); }, 0},
            {"passage colour", [&] { waehle(p.einstellungen.PFarben, farben::Aqua); }, 0},
            {"new", [&] { p.menuepunkt(u"Neu").trigger(); }, 1},
            {"new once more", [&] { p.menuepunkt(u"Neu").trigger(); }, 0},
            {"width", [&] { p.einstellungen.EditBreite->setValue(7); }, 1},
        };
        for (const Fall& f : faelle) {
            ereignisse.clear();
            f.tun();
            QCoreApplication::sendPostedEvents();
            QVERIFY2(zaehle(QAccessible::TableModelChanged, &p.gitter(),
                            QAccessibleTableModelChangeEvent::ModelReset) == f.neueTabellen,
                     f.was);
            QVERIFY2(zaehle(QAccessible::TableModelChanged, &p.gitter()) == f.neueTabellen, f.was);
            QVERIFY2(zaehle(QAccessible::NameChanged, nullptr) == 0, f.was);
            if (f.neueTabellen == 0)
                QVERIFY2(zaehle(QAccessible::DescriptionChanged, &p.gitter()) == 0, f.was);
        }
        // The cells met before the construct are gone; new ones name the fields.
        QVERIFY(QAccessible::accessibleInterface(fernId) == nullptr);
        QVERIFY(QAccessible::accessibleInterface(nahId) == nullptr);
        QCOMPARE(feld(p, 2, 1), namen(texte::FeldGang));
        QCOMPARE(tabelle(p)->columnCount(), 15);
    }

    // The current field is the table's one selected cell, and its focused one
    // while the grid has the keyboard: after a construct the entrance, told once
    // the command is done; each arrow key tells the new cell at once, and the
    // cell before loses the selection.
    void dasAktuelleFeldIstDieGewaehlteZelleMitFokus() {
        Programm p;
        p.irrgarten.show();
        p.irrgarten.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.irrgarten));
        p.gitter().setFocus();
        QVERIFY(p.gitter().hasFocus());
        saatEinsLabyrinth(p);
        QCOMPARE(p.gitter().currentCell(), (Feld{3, 0}));
        // The entrance's cell has the keyboard once the events of the command are
        // handled, after the table's own announcement.
        ereignisse.clear();
        QCoreApplication::sendPostedEvents();
        QAccessibleInterface* eingang = tabelle(p)->cellAt(0, 3);
        QCOMPARE(zaehle(QAccessible::Focus, nullptr), 1);
        QCOMPARE(ereignisse.back().art, QAccessible::Focus);
        QCOMPARE(ereignisse.back().id, QAccessible::uniqueId(eingang));
        QVERIFY(eingang->state().focused);
        QVERIFY(eingang->state().selected);
        QVERIFY(eingang->tableCellInterface()->isSelected());
        QCOMPARE(tabelle(p)->selectedCellCount(), 1);
        QCOMPARE(tabelle(p)->selectedCells(), QList<QAccessibleInterface*>{eingang});
        QCOMPARE(zugang(&p.gitter())->focusChild(), eingang);
        QCOMPARE(eingang->text(QAccessible::Name), QStringLiteral("Eingang, Zeile 1, Spalte 4"));

        struct Schritt {
            Qt::Key taste;
            Feld nach;
            const char* name;
        };
        const Schritt schritte[] = {{Qt::Key_Down, {3, 1}, "Gang, Zeile 2, Spalte 4"},
                                    {Qt::Key_Right, {4, 1}, "Gang, Zeile 2, Spalte 5"},
                                    {Qt::Key_Right, {5, 1}, "Gang, Zeile 2, Spalte 6"}};
        QAccessible::Id vorher = QAccessible::uniqueId(eingang);
        for (const Schritt& s : schritte) {
            ereignisse.clear();
            QTest::keyClick(&p.gitter(), s.taste);
            QAccessibleInterface* zelle = tabelle(p)->cellAt(s.nach.y, s.nach.x);
            QCOMPARE(zelle->text(QAccessible::Name), QString::fromUtf8(s.name));
            // At once, in the key's own handling: the selection moves, then the focus.
            QCOMPARE(zaehle(QAccessible::Focus, nullptr), 1);
            QCOMPARE(ereignisse.back().id, QAccessible::uniqueId(zelle));
            const auto weg =
                std::find_if(ereignisse.begin(), ereignisse.end(), [&](const Ereignis& e) {
                    return e.art == QAccessible::SelectionRemove;
                });
            QVERIFY(weg != ereignisse.end());
            QCOMPARE(weg->id, vorher);
            QVERIFY(zelle->state().focused && zelle->state().selected);
            QVERIFY(!QAccessible::accessibleInterface(vorher)->state().selected);
            QCOMPARE(tabelle(p)->selectedCells(), QList<QAccessibleInterface*>{zelle});
            QCOMPARE(zaehle(QAccessible::TableModelChanged, &p.gitter()), 0);
            vorher = QAccessible::uniqueId(zelle);
        }

        // Without the keyboard the cell is still selected, but not focused, and
        // getting the keyboard back tells it once the focus events are done.
        p.einstellungen.show();
        p.einstellungen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.einstellungen));
        QAccessibleInterface* hier = QAccessible::accessibleInterface(vorher);
        QVERIFY(!hier->state().focused);
        QVERIFY(hier->state().selected);
        QVERIFY(zugang(&p.gitter())->focusChild() == nullptr);
        ereignisse.clear();
        p.irrgarten.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.irrgarten));
        QCoreApplication::sendPostedEvents();
        QVERIFY(p.gitter().hasFocus());
        QVERIFY(!ereignisse.empty());
        QCOMPARE(ereignisse.back().art, QAccessible::Focus);
        QCOMPARE(ereignisse.back().id, vorher);
        p.einstellungen.hide();
    }

    // A reader that walks all 101 x 101 cells leaves few of them alive: the
    // oldest are given up as it goes, never the current field's, and each cell
    // asked for again names its field.
    void wenigeZellenLebenAuchWennAlleGelesenSind() {
        Programm p;
        groesse(p, 50, 50);
        p.menuepunkt(u"Konstruieren").trigger();
        const Feld hier = p.gitter().currentCell();
        const QAccessible::Id aktuell = QAccessible::uniqueId(tabelle(p)->cellAt(hier.y, hier.x));
        std::vector<QAccessible::Id> ids;
        for (int y = 0; y < 101; ++y)
            for (int x = 0; x < 101; ++x)
                ids.push_back(QAccessible::uniqueId(tabelle(p)->cellAt(y, x)));
        const auto lebend = std::count_if(ids.begin(), ids.end(), [](QAccessible::Id id) {
            return QAccessible::accessibleInterface(id) != nullptr;
        });
        QVERIFY2(lebend <= 1024 && lebend >= 1000, qPrintable(QString::number(lebend)));
        QVERIFY(QAccessible::accessibleInterface(aktuell) != nullptr);
        QVERIFY(QAccessible::accessibleInterface(ids.back()) != nullptr);
        QVERIFY(QAccessible::accessibleInterface(ids.front()) == nullptr);
        QCOMPARE(feld(p, 0, 0), QStringLiteral("Mauer"));
        QCOMPARE(feld(p, 1, 1), QStringLiteral("Gang"));
    }

    // The four spin edits are spin buttons with their values as shown and their
    // ranges; a typed value outside the range stands until the focus leaves and
    // every change of the value is announced.
    void zahlenfelderSindDrehfelderMitIhrenWerten() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        struct Fall {
            SpinEdit* edit;
            const char* name;
            int wert, minimum, maximum;
        };
        const Fall faelle[] = {{e.EditBreite, "Breite", 25, 5, 50},
                               {e.EditLaenge, "Länge", 15, 5, 50},
                               {e.EditGang, "Ganghöhe", 9, 4, 24},
                               {e.WTime, "Wartezeit", 100, 1, 200}};
        for (const Fall& f : faelle) {
            QAccessibleInterface* i = zugang(f.edit);
            QCOMPARE(i->role(), QAccessible::SpinBox);
            QCOMPARE(i->text(QAccessible::Name), QString::fromUtf8(f.name));
            QAccessibleValueInterface* v = i->valueInterface();
            QVERIFY(v != nullptr);
            QCOMPARE(v->currentValue().toInt(), f.wert);
            QCOMPARE(v->minimumValue().toInt(), f.minimum);
            QCOMPARE(v->maximumValue().toInt(), f.maximum);
            QCOMPARE(i->text(QAccessible::Value), QString::number(f.wert));
        }

        e.show();
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        e.EditLaenge->setFocus();
        e.EditLaenge->selectAll();
        ereignisse.clear();
        QTest::keyClicks(e.EditLaenge, QStringLiteral("99"));
        QAccessibleValueInterface* laenge = zugang(e.EditLaenge)->valueInterface();
        QCOMPARE(laenge->currentValue().toInt(), 99);
        QVERIFY(std::any_of(ereignisse.begin(), ereignisse.end(), [&](const Ereignis& x) {
            return x.art == QAccessible::ValueChanged && x.objekt == e.EditLaenge &&
                   x.wert.toInt() == 99;
        }));
        e.EditBreite->setFocus();
        QCOMPARE(laenge->currentValue().toInt(), 50);
        const auto letzter =
            std::find_if(ereignisse.rbegin(), ereignisse.rend(), [&](const Ereignis& x) {
                return x.art == QAccessible::ValueChanged && x.objekt == e.EditLaenge;
            });
        QVERIFY(letzter != ereignisse.rend());
        QCOMPARE(letzter->wert.toInt(), 50);

        // A value set by a screen reader is set as the program sets one: clamped.
        zugang(e.EditGang)->valueInterface()->setCurrentValue(30);
        QCOMPARE(e.EditGang->text(), QStringLiteral("24"));
        QCOMPARE(p.gitter().fieldWidth(), 24);
        e.hide();
    }

    // The settings window is a window, the instructions' memo is named, and the
    // about box's two links are links to their targets that a screen reader can
    // follow; nothing of this takes the focus.
    void fensterMemoUndLinksHabenRolleUndNamen() {
        Programm p;
        QCOMPARE(zugang(&p.einstellungen)->role(), QAccessible::Window);
        QCOMPARE(zugang(&p.einstellungen)->text(QAccessible::Name),
                 QStringLiteral("Einstellungen"));

        auto* memo = p.regeln.findChild<QPlainTextEdit*>(QStringLiteral("MemoTip"));
        QVERIFY(memo != nullptr);
        QCOMPARE(zugang(memo)->text(QAccessible::Name), QStringLiteral("Anleitung"));

        struct Fall {
            const char* objekt;
            QString ziel;
        };
        const Fall faelle[] = {
            {"Internet", QStringLiteral("https://www.example.org/")},
            {"MailTo", QStringLiteral("mailto:maus@example.org?subject=Probieren")}};
        for (const Fall& f : faelle) {
            auto* link = p.info.findChild<QLabel*>(QLatin1String(f.objekt));
            QVERIFY(link != nullptr);
            QAccessibleInterface* i = zugang(link);
            QCOMPARE(i->role(), QAccessible::Link);
            QCOMPARE(i->text(QAccessible::Name), link->text());
            QCOMPARE(i->text(QAccessible::Description), f.ziel);
            QCOMPARE(link->focusPolicy(), Qt::StrongFocus);
            QVERIFY(i->actionInterface() != nullptr);
            p.umgebung.urls.clear();
            i->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(p.umgebung.urls, QList<QUrl>{QUrl(f.ziel)});
        }
        // The credit is a link within the program, to the author window.
        QAccessibleInterface* urheber = zugang(p.info.Copyright);
        QCOMPARE(urheber->role(), QAccessible::Link);
        QCOMPARE(urheber->text(QAccessible::Name), p.info.Copyright->text());
        QCOMPARE(urheber->text(QAccessible::Description), QString());
    }
};

QTEST_MAIN(BildschirmleserTest)
#include "BildschirmleserTest.moc"
