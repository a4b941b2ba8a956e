// The settings window: its look, start values and ranges, the change handlers
// that reshape the main window's grid, the colour choices, the tab order, and
// closing it.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Testumgebung.h"
#include "Zustand.h"

#include "display/Texte.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <vector>

using namespace zw;

namespace {

QWidget* steuerelement(TEinstellungen& e, const QString& name) {
    const std::vector<std::pair<const char*, QWidget*>> alle{
        {"EditLaenge", e.EditLaenge},   {"EditBreite", e.EditBreite},
        {"EditGang", e.EditGang},       {"EingangWahl", e.EingangWahl},
        {"AusgangWahl", e.AusgangWahl}, {"FM", e.FM},
        {"HFarben", e.HFarben},         {"PFarben", e.PFarben},
        {"LFarben", e.LFarben},         {"IFarben", e.IFarben},
        {"Animation", e.Animation},     {"WTime", e.WTime},
        {"LabelLaenge", e.LabelLaenge}, {"LabelBreite", e.LabelBreite},
        {"Labelgang", e.Labelgang},     {"LabelHintergrund", e.LabelHintergrund},
        {"LabelPixel", e.LabelPixel},   {"LabelLoesung", e.LabelLoesung},
        {"LabelIrrweg", e.LabelIrrweg}, {"Label1", e.Label1},
    };
    for (const auto& [n, w] : alle)
        if (name == QLatin1String(n))
            return w;
    return nullptr;
}

SpinEdit* spinEdit(TEinstellungen& e, const QString& name) {
    return qobject_cast<SpinEdit*>(steuerelement(e, name));
}

ColorBox* farbbox(TEinstellungen& e, const QString& name) {
    return qobject_cast<ColorBox*>(steuerelement(e, name));
}

// What a size spin edit sets in the grid: columns, rows or the field size; -1 for
// the wait field, which sets nothing there.
int gitterMass(const TIrrgarten& i, const QString& name) {
    if (name == QLatin1String("EditBreite"))
        return gitterVon(i).colCount();
    if (name == QLatin1String("EditLaenge"))
        return gitterVon(i).rowCount();
    if (name == QLatin1String("EditGang"))
        return gitterVon(i).fieldWidth();
    return -1;
}

} // namespace

class EinstellungenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Caption, fixed client size, place on a small screen, green, system menu and
    // maximise box without minimise; hidden until "Optionen".
    void dasFensterIstGruenFestUndBleibtAufDemSchirm() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        QVERIFY(!e.isVisible());
        QCOMPARE(e.windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(e.size(), QSize(230, 364));
        QCOMPARE(e.minimumSize(), QSize(230, 364));
        QCOMPARE(e.maximumSize(), QSize(230, 364));
        QCOMPARE(e.pos(), QPoint(935, 157));
        const Qt::WindowFlags flags = e.windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        e.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e));
        // This test's screen is 1024 pixels wide: the fixed place would cut the
        // window off, so it moves left just as far as needed.
        const QRect schirm = e.screen()->availableGeometry();
        QCOMPARE(schirm.width(), 1024);
        QCOMPARE(e.pos(), QPoint(schirm.right() + 1 - e.frameGeometry().width(), 157));
        QVERIFY(schirm.contains(e.frameGeometry()));
        QCOMPARE(e.grab().toImage().pixelColor(3, 3), QColor(0x00, 0x80, 0x00));
        e.close();
    }

    void jedesSteuerelementStehtAnSeinemPlatz_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("ort");    // (-1, -1) where none is given
        QTest::addColumn<QSize>("groesse"); // invalid where none is given
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<QColor>("farbe"); // of the text; invalid where none is given
        QTest::newRow("EditLaenge")
            << "EditLaenge" << QPoint(160, 111) << QSize(46, 22) << "15" << 12 << QColor();
        QTest::newRow("EditBreite")
            << "EditBreite" << QPoint(48, 111) << QSize(46, 22) << "25" << 12 << QColor();
        QTest::newRow("EditGang") << "EditGang" << QPoint(74, 159) << QSize(38, 22) << "9" << 12
                                  << QColor();
        QTest::newRow("EingangWahl")
            << "EingangWahl" << QPoint(10, 10) << QSize(92, 85) << "Eingang" << 12 << QColor();
        QTest::newRow("AusgangWahl")
            << "AusgangWahl" << QPoint(125, 10) << QSize(92, 85) << "Ausgang" << 12 << QColor();
        QTest::newRow("FM") << "FM" << QPoint(124, 160) << QSize(97, 17) << "freie Mauern" << 12
                            << QColor();
        QTest::newRow("HFarben") << "HFarben" << QPoint(100, 230) << QSize(97, 22) << "Blau" << 11
                                 << QColor();
        QTest::newRow("PFarben") << "PFarben" << QPoint(100, 262) << QSize(97, 22) << "Gelb" << 11
                                 << QColor();
        QTest::newRow("LFarben") << "LFarben" << QPoint(100, 294) << QSize(97, 22) << "Hellgrün"
                                 << 11 << QColor();
        QTest::newRow("IFarben") << "IFarben" << QPoint(100, 326) << QSize(97, 22) << "Rot" << 11
                                 << QColor();
        QTest::newRow("Animation") << "Animation" << QPoint(16, 200) << QSize(90, 17) << "Animation"
                                   << 13 << QColor(0x00, 0xFF, 0xFF);
        QTest::newRow("WTime") << "WTime" << QPoint(179, 197) << QSize(44, 22) << "100" << 11
                               << QColor();
        QTest::newRow("LabelLaenge")
            << "LabelLaenge" << QPoint(116, 115) << QSize() << "Länge" << 12 << QColor();
        QTest::newRow("LabelBreite")
            << "LabelBreite" << QPoint(10, 115) << QSize() << "Breite" << 12 << QColor();
        QTest::newRow("Labelgang")
            << "Labelgang" << QPoint(10, 163) << QSize() << "Ganghöhe" << 12 << QColor();
        QTest::newRow("Label1") << "Label1" << QPoint(114, 200) << QSize() << "Wartezeit" << 13
                                << QColor(0x00, 0xFF, 0xFF);
        QTest::newRow("LabelHintergrund") << "LabelHintergrund" << QPoint(-1, -1) << QSize()
                                          << "Hintergrund" << 13 << QColor(Qt::black);
        QTest::newRow("LabelPixel")
            << "LabelPixel" << QPoint(-1, -1) << QSize() << "Pixel" << 13 << QColor(Qt::black);
        QTest::newRow("LabelLoesung")
            << "LabelLoesung" << QPoint(-1, -1) << QSize() << "Lösung" << 13 << QColor(Qt::black);
        QTest::newRow("LabelIrrweg")
            << "LabelIrrweg" << QPoint(-1, -1) << QSize() << "Irrweg" << 13 << QColor(Qt::black);
    }
    // Every control at its place with its text (the colour boxes: the name of the
    // start colour), its bold font of the given pixel size and its text colour.
    void jedesSteuerelementStehtAnSeinemPlatz() {
        QFETCH(QString, name);
        QFETCH(QPoint, ort);
        QFETCH(QSize, groesse);
        QFETCH(QString, text);
        QFETCH(int, pixel);
        QFETCH(QColor, farbe);
        Programm p;
        QWidget* w = steuerelement(p.einstellungen, name);
        QVERIFY(w != nullptr);
        QCOMPARE(w->parentWidget(), &p.einstellungen);
        if (ort != QPoint(-1, -1))
            QCOMPARE(w->pos(), ort);
        if (groesse.isValid())
            QCOMPARE(w->size(), groesse);
        QString gezeigt;
        if (auto* l = qobject_cast<QLabel*>(w))
            gezeigt = l->text();
        else if (auto* s = qobject_cast<SpinEdit*>(w))
            gezeigt = s->text();
        else if (auto* g = qobject_cast<RadioGroup*>(w))
            gezeigt = g->title();
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            gezeigt = c->text();
        else if (auto* b = qobject_cast<ColorBox*>(w))
            gezeigt = b->currentText();
        QCOMPARE(gezeigt, text);
        QCOMPARE(w->font().pixelSize(), pixel);
        QVERIFY(w->font().bold());
        if (farbe.isValid())
            QCOMPARE(w->palette().color(QPalette::WindowText), farbe);
        QVERIFY(w->isEnabled());
    }

    void dieZahlenfelderBegrenzenWasDasProgrammSetzt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("wert");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("zeichen");
        QTest::newRow("Länge") << "EditLaenge" << 15 << 5 << 50 << 2;
        QTest::newRow("Breite") << "EditBreite" << 25 << 5 << 50 << 2;
        QTest::newRow("Ganghöhe") << "EditGang" << 9 << 4 << 24 << 2;
        QTest::newRow("Wartezeit") << "WTime" << 100 << 1 << 200 << 3;
    }
    // Start value, range and length limit; the program's values are clamped.
    void dieZahlenfelderBegrenzenWasDasProgrammSetzt() {
        QFETCH(QString, name);
        QFETCH(int, wert);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, zeichen);
        Programm p;
        SpinEdit* s = spinEdit(p.einstellungen, name);
        QCOMPARE(s->value(), wert);
        QCOMPARE(s->minimum(), minimum);
        QCOMPARE(s->maximum(), maximum);
        QCOMPARE(s->maxLength(), zeichen);
        s->setValue(maximum + 1);
        QCOMPARE(s->value(), maximum);
        s->setValue(minimum - 1);
        QCOMPARE(s->value(), minimum);
    }

    // The other start values, and the start values do not reach the grid: it
    // keeps its 51 x 31 fields of 10 pixels while the corridor size shows 9.
    void dieStartwerteErreichenDasGitterNicht() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        QCOMPARE(e.EingangWahl->itemIndex(), 0);
        QCOMPARE(e.AusgangWahl->itemIndex(), 2);
        const QStringList seiten{QStringLiteral("Oben"), QStringLiteral("Rechts"),
                                 QStringLiteral("Unten "), QStringLiteral("Links")};
        for (RadioGroup* g : {e.EingangWahl, e.AusgangWahl}) {
            QCOMPARE(g->count(), 4);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(g->button(i)->text(), seiten[i]);
        }
        QVERIFY(!e.FM->isChecked());
        QVERIFY(!e.Animation->isChecked());
        QCOMPARE(e.HFarben->selected(), farben::Blau);
        QCOMPARE(e.PFarben->selected(), farben::Gelb);
        QCOMPARE(e.LFarben->selected(), farben::Hellgruen);
        QCOMPARE(e.IFarben->selected(), farben::Rot);
        for (ColorBox* b : {e.HFarben, e.PFarben, e.LFarben, e.IFarben})
            QCOMPARE(b->count(), 16);
        QCOMPARE(p.gitter().colCount(), 51);
        QCOMPARE(p.gitter().rowCount(), 31);
        QCOMPARE(p.gitter().fieldWidth(), 10);
        QCOMPARE(p.gitter().size(), QSize(568, 348));
        QVERIFY(p.umgebung.meldungen.isEmpty());
    }

    void dasGitterFolgtJedemGetipptenText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("vorher");     // set by the program first; 0: start value
        QTest::addColumn<QString>("tasten"); // typed over the whole text; "" clears, "^" is Up
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mass");
        QTest::addColumn<QString>("textDanach"); // after the focus has left
        QTest::addColumn<int>("massDanach");
        QTest::newRow("Breite geleert") << "EditBreite" << 7 << ""
                                        << "25" << 51 << "25" << 51;
        QTest::newRow("Breite 3") << "EditBreite" << 0 << "3"
                                  << "5" << 11 << "5" << 11;
        QTest::newRow("Breite 99") << "EditBreite" << 0 << "99"
                                   << "50" << 101 << "50" << 101;
        QTest::newRow("Breite Pfeil bei 50") << "EditBreite" << 50 << "^"
                                             << "50" << 101 << "50" << 101;
        QTest::newRow("Länge geleert") << "EditLaenge" << 7 << ""
                                       << "15" << 31 << "15" << 31;
        QTest::newRow("Länge 3") << "EditLaenge" << 0 << "3"
                                 << "5" << 11 << "5" << 11;
        QTest::newRow("Länge 99") << "EditLaenge" << 0 << "99"
                                  << "99" << 199 << "50" << 101;
        QTest::newRow("Länge Pfeil") << "EditLaenge" << 0 << "^"
                                     << "16" << 33 << "16" << 33;
        QTest::newRow("Ganghöhe geleert") << "EditGang" << 0 << ""
                                          << "" << 4 << "" << 4;
        QTest::newRow("Ganghöhe 2") << "EditGang" << 0 << "2"
                                    << "2" << 2 << "4" << 4;
        QTest::newRow("Ganghöhe 30") << "EditGang" << 0 << "30"
                                     << "30" << 30 << "24" << 24;
        QTest::newRow("Ganghöhe -3") << "EditGang" << 0 << "-3"
                                     << "-3" << -3 << "4" << 4;
        QTest::newRow("Breite Minus") << "EditBreite" << 0 << "-"
                                      << "-" << 11 << "-" << 11;
        QTest::newRow("Wartezeit geleert") << "WTime" << 0 << ""
                                           << "100" << -1 << "100" << -1;
        QTest::newRow("Wartezeit 0") << "WTime" << 0 << "0"
                                     << "0" << -1 << "1" << -1;
        QTest::newRow("Wartezeit 999") << "WTime" << 0 << "999"
                                       << "999" << -1 << "200" << -1;
    }
    // Typing into the spin edits: the handlers repair an empty width, length or
    // wait and raise a small width or length at once; the width is cut at 50; the
    // grid follows every text; other values out of range stand until the focus
    // leaves.
    void dasGitterFolgtJedemGetipptenText() {
        QFETCH(QString, name);
        QFETCH(int, vorher);
        QFETCH(QString, tasten);
        QFETCH(QString, text);
        QFETCH(int, mass);
        QFETCH(QString, textDanach);
        QFETCH(int, massDanach);
        Programm p;
        TEinstellungen& e = p.einstellungen;
        SpinEdit* s = spinEdit(e, name);
        if (vorher > 0)
            s->setValue(vorher);
        QVERIFY(zeigeAktiv(e));
        s->setFocus();
        QVERIFY(s->hasFocus());
        if (tasten == QLatin1String("^")) {
            QTest::keyClick(s, Qt::Key_Up);
        } else {
            s->selectAll();
            if (tasten.isEmpty())
                QTest::keyClick(s, Qt::Key_Backspace);
            else
                QTest::keyClicks(s, tasten);
        }
        QCOMPARE(s->text(), text);
        QCOMPARE(gitterMass(p.irrgarten, name), mass);

        (s == e.EditGang ? e.EditLaenge : e.EditGang)->setFocus();
        QVERIFY(!s->hasFocus());
        QCOMPARE(s->text(), textDanach);
        QCOMPARE(gitterMass(p.irrgarten, name), massDanach);
        if (name == QLatin1String("WTime")) {
            QCOMPARE(p.gitter().colCount(), 51);
            QCOMPARE(p.gitter().rowCount(), 31);
            QCOMPARE(p.gitter().fieldWidth(), 10);
        }
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        e.close();
    }

    // A length typed beyond the range stands while the user works in the main
    // window, so the grid and "Konstruieren" see it; closing the settings window
    // leaves the field and clamps it.
    void getippterWertStehtBisZumSchliessen() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        QVERIFY(zeigeAktiv(e));
        e.EditLaenge->setFocus();
        e.EditLaenge->selectAll();
        QTest::keyClicks(e.EditLaenge, QStringLiteral("99"));
        QVERIFY(zeigeAktiv(p.irrgarten));
        QCOMPARE(e.EditLaenge->text(), QStringLiteral("99"));
        QCOMPARE(p.gitter().rowCount(), 199);
        QVERIFY(zeigeAktiv(e));
        QCOMPARE(e.EditLaenge->text(), QStringLiteral("99"));
        QVERIFY(e.close());
        QCOMPARE(e.EditLaenge->text(), QStringLiteral("50"));
        QCOMPARE(p.gitter().rowCount(), 101);
        QVERIFY(p.umgebung.fehlerboxen.isEmpty());
        p.irrgarten.hide();
    }

    void jedesSteuerelementTraegtDenNamenSeinerBeschriftung_data() {
        QTest::addColumn<QString>("beschriftung");
        QTest::addColumn<QString>("steuerelement");
        QTest::addColumn<QString>("name");
        // Whether the label is also the control's label relation: a spin button
        // carries its name alone, or a reader's where-am-I would say it twice.
        QTest::addColumn<bool>("beschriftet");
        QTest::newRow("Länge") << "LabelLaenge"
                               << "EditLaenge"
                               << "Länge" << false;
        QTest::newRow("Breite") << "LabelBreite"
                                << "EditBreite"
                                << "Breite" << false;
        QTest::newRow("Ganghöhe") << "Labelgang"
                                  << "EditGang"
                                  << "Ganghöhe" << false;
        QTest::newRow("Wartezeit") << "Label1"
                                   << "WTime"
                                   << "Wartezeit" << false;
        // The colour boxes, too: their colour is their value.
        QTest::newRow("Hintergrund") << "LabelHintergrund"
                                     << "HFarben"
                                     << "Hintergrund" << true;
        QTest::newRow("Pixel") << "LabelPixel"
                               << "PFarben"
                               << "Pixel" << true;
        QTest::newRow("Lösung") << "LabelLoesung"
                                << "LFarben"
                                << "Lösung" << true;
        QTest::newRow("Irrweg") << "LabelIrrweg"
                                << "IFarben"
                                << "Irrweg" << true;
    }
    // Each label names the control beside it for screen readers, as the
    // control's accessible name and, but for a spin edit, as its buddy and label
    // relation; the caption stays as it was, without an access key.
    void jedesSteuerelementTraegtDenNamenSeinerBeschriftung() {
        QFETCH(QString, beschriftung);
        QFETCH(QString, steuerelement);
        QFETCH(QString, name);
        QFETCH(bool, beschriftet);
        Programm p;
        auto* label = qobject_cast<QLabel*>(::steuerelement(p.einstellungen, beschriftung));
        QWidget* ziel = ::steuerelement(p.einstellungen, steuerelement);
        QVERIFY(label && ziel);
        QCOMPARE(label->buddy(), beschriftet ? ziel : nullptr);
        QCOMPARE(label->text(), name);
        QVERIFY(QKeySequence::mnemonic(label->text()).isEmpty());
        QCOMPARE(ziel->accessibleName(), name);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ziel);
        QVERIFY(zugang);
        QCOMPARE(zugang->text(QAccessible::Name), name);
        const auto beziehungen = zugang->relations(QAccessible::Label);
        QCOMPARE(std::any_of(beziehungen.begin(), beziehungen.end(),
                             [&](const auto& b) { return b.first->object() == label; }),
                 beschriftet);
    }

    void dieGroessenregelGibtDenFeldernIhrenRaum_data() {
        QTest::addColumn<QString>("schritte"); // B width, L length, G corridor, in order
        QTest::addColumn<QSize>("raum");       // the room for the fields
        QTest::addColumn<QString>("balken");   // scroll bars: w across, s down
        QTest::newRow("Ganghöhe 24 bei 51 x 31") << "G24" << QSize(900 - 10, 700 - 56) << "ws";
        QTest::newRow("Ganghöhe 9 bei 51 x 31") << "G8 G9" << QSize(520 - 10, 366 - 56) << "";
        QTest::newRow("Ganghöhe 10 bei 51 x 31") << "G10" << QSize(11 * 51, 11 * 31) << "";
        QTest::newRow("Breite 50 bei Feld 10") << "B50" << QSize(1020 - 10, 346) << "w";
        QTest::newRow("Breite 50 bei Feld 4") << "G4 B50" << QSize(5 * 101, 5 * 31) << "";
        QTest::newRow("Breite 5") << "B5" << QSize(11 * 11, 346) << "";
        QTest::newRow("Länge 50 bei Feld 10") << "L50" << QSize(566, 760 - 56) << "s";
        QTest::newRow("Länge 5 bei Feld 24") << "G24 L5" << QSize(890, 25 * 11) << "w";
        QTest::newRow("Breite 50, dann 25") << "B50 B25" << QSize(11 * 51, 346) << "";
        QTest::newRow("Länge 50, dann Breite 50") << "L50 B50" << QSize(1010, 704) << "ws";
        QTest::newRow("Ganghöhe 24 bei 5 x 5") << "B5 L5 G24" << QSize(25 * 11, 25 * 11) << "";
        QTest::newRow("Ganghöhe 4 bei 50 x 50") << "B50 L50 G4" << QSize(5 * 101, 5 * 101) << "";
        QTest::newRow("Ganghöhe 9 bei 5 x 5") << "B5 L5 G8 G9" << QSize(10 * 11, 10 * 11) << "";
    }
    // Each size handler gives the fields the room of the size rule: (field + 1) *
    // count plus 10 across and 56 down, cut at the handler's cap, less the same
    // 10 and 56, inside the grid's own frame; the width handler leaves the height
    // and the length handler the width. Where the cap does not cut, every field
    // is in sight without scroll bars: where only the other side scrolls, this
    // side's room has the scroll bar's extent in addition. The grid is never
    // narrower than the menu bar with its four items in one row; the main window
    // is centred again.
    void dieGroessenregelGibtDenFeldernIhrenRaum() {
        QFETCH(QString, schritte);
        QFETCH(QSize, raum);
        QFETCH(QString, balken);
        Programm p;
        p.irrgarten.move(0, 0);
        for (const QString& schritt : schritte.split(QLatin1Char(' ')))
            QVERIFY(groesseEinstellen(p.einstellungen, schritt));
        DrawGrid& gitter = p.gitter();
        QMenuBar& leiste = *p.irrgarten.menuBar();
        const int rahmen = 2 * gitter.frameWidth();
        const QSize soll = feldraum(
            p.irrgarten, raum, QSize(balken == QLatin1String("s"), balken == QLatin1String("w")));
        QCOMPARE(gitter.maximumViewportSize(), soll);
        QCOMPARE(gitter.size(), soll + QSize(rahmen, rahmen));
        QVERIFY(zentriert(p.irrgarten));
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        QCOMPARE(gitter.maximumViewportSize(), soll);
        // The grid fills the client area below the menu.
        QCOMPARE(p.irrgarten.width(), gitter.width());
        QCOMPARE(gitter.horizontalScrollBar()->isVisible(), balken.contains(u'w'));
        QCOMPARE(gitter.verticalScrollBar()->isVisible(), balken.contains(u's'));
        // Scrolled to its end where it scrolls, the grid shows its last field whole.
        gitter.horizontalScrollBar()->setValue(gitter.horizontalScrollBar()->maximum());
        gitter.verticalScrollBar()->setValue(gitter.verticalScrollBar()->maximum());
        const QRect letztes = gitter.cellRect(gitter.colCount() - 1, gitter.rowCount() - 1);
        QVERIFY(gitter.viewport()->rect().contains(letztes));
        // All four menus in one row, none moved into the extension button.
        for (QAction* a : leiste.actions()) {
            const QRect platz = leiste.actionGeometry(a);
            QVERIFY2(platz.top() == leiste.actionGeometry(&p.menuepunkt(u"Datei")).top() &&
                         platz.right() < leiste.width(),
                     qPrintable(a->text()));
        }
        auto* mehr = leiste.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(!mehr || !mehr->isVisible());
        p.irrgarten.hide();
    }

    // Width and length locked by construct: the corridor size still changes the
    // grid's fields and the window, the record keeps its corridor size.
    void dieGanghoeheBleibtNachDemKonstruierenFrei() {
        Programm p;
        p.menuepunkt(u"Konstruieren").trigger();
        p.einstellungen.EditGang->setValue(16);
        QCOMPARE(p.gitter().fieldWidth(), 16);
        QCOMPARE(p.gitter().fieldHeight(), 16);
        QCOMPARE(p.gitter().maximumViewportSize(), QSize(17 * 51, 17 * 31));
        QCOMPARE(p.daten().Ganghoehe, 9);
    }

    void eineGewaehlteFarbeGiltSofort_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Farbe>("farbe");
        QTest::addColumn<Farbe>("pixelVorher"); // PFarben set beforehand, silently
        QTest::addColumn<Farbe>("hintergrund"); // the record's colours afterwards
        QTest::addColumn<Farbe>("pixel");
        QTest::addColumn<bool>("blindfisch");
        using namespace farben;
        QTest::newRow("Hintergrund weiß")
            << "HFarben" << Weiss << Gelb << Weiss << Schwarz << false;
        QTest::newRow("Hintergrund = Pixel")
            << "HFarben" << Gelb << Gelb << Gelb << Schwarz << true;
        QTest::newRow("Pixel weiß") << "PFarben" << Weiss << Gelb << Schwarz << Weiss << false;
        QTest::newRow("Pixel = Hintergrund")
            << "PFarben" << Blau << Gelb << Schwarz << Blau << true;
        QTest::newRow("Lösung") << "LFarben" << Aqua << Gelb << Schwarz << Gelb << false;
        QTest::newRow("Irrweg") << "IFarben" << Fuchsie << Gelb << Schwarz << Gelb << false;
        QTest::newRow("Irrweg bei gleichen Farben")
            << "IFarben" << Fuchsie << Blau << Schwarz << Blau << true;
        QTest::newRow("Lösung, dieselbe Auswahl")
            << "LFarben" << Hellgruen << Olivgruen << Schwarz << Olivgruen << false;
    }
    // Choosing a colour stores the background (and makes it the grid's colour) or
    // the passage colour of PFarben, whichever of the other three boxes was
    // chosen; the grid is redrawn; equal background and passage colours are
    // reported, and the chosen colour stays in effect.
    void eineGewaehlteFarbeGiltSofort() {
        QFETCH(QString, box);
        QFETCH(Farbe, farbe);
        QFETCH(Farbe, pixelVorher);
        QFETCH(Farbe, hintergrund);
        QFETCH(Farbe, pixel);
        QFETCH(bool, blindfisch);
        Programm p;
        TEinstellungen& e = p.einstellungen;
        e.PFarben->setSelected(pixelVorher);
        p.gitter().paintMark(1, 1, farben::Rot);

        waehle(farbbox(e, box), farbe);
        QCOMPARE(farbbox(e, box)->selected(), farbe);
        QCOMPARE(p.daten().Hintergrundfarbe, hintergrund);
        QCOMPARE(p.daten().Pixelfarbe, pixel);
        QCOMPARE(p.gitter().color(), hintergrund);
        const Farbgitter bild = bildschirm(p.irrgarten);
        QCOMPARE(bild.at(1, 1), pixel); // the mark is gone
        if (blindfisch) {
            QCOMPARE(p.umgebung.meldungen.size(), 1);
            QCOMPARE(p.umgebung.meldungen[0].art, Meldungsart::Fehler);
            QCOMPARE(p.umgebung.meldungen[0].text, QString::fromUtf8(texte::Blindfisch));
        } else {
            QVERIFY(p.umgebung.meldungen.isEmpty());
        }
    }

    void einFehlerBeiDerFarbwahlLaesstDieFarbeStehen_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Farbe>("farbe");
        QTest::addColumn<Farbe>("hintergrund"); // the record's colours afterwards
        QTest::addColumn<Farbe>("pixel");
        using namespace farben;
        QTest::newRow("Hintergrund = Pixel") << "HFarben" << Gelb << Gelb << Schwarz;
        QTest::newRow("Pixel = Hintergrund") << "PFarben" << Blau << Schwarz << Blau;
    }
    // An error inside a colour handler ends in the error box like an error of any
    // command; the colour chosen so far stays in effect.
    void einFehlerBeiDerFarbwahlLaesstDieFarbeStehen() {
        QFETCH(QString, box);
        QFETCH(Farbe, farbe);
        QFETCH(Farbe, hintergrund);
        QFETCH(Farbe, pixel);
        Programm p;
        p.umgebung.beiMeldung = [](const GezeigteMeldung&) { throw Bereichsfehler(); };
        waehle(farbbox(p.einstellungen, box), farbe);
        QCOMPARE(p.umgebung.fehlerboxen,
                 QList<QString>{QStringLiteral("Fehler bei Bereichsprüfung.")});
        QCOMPARE(p.daten().Hintergrundfarbe, hintergrund);
        QCOMPARE(p.daten().Pixelfarbe, pixel);
        QCOMPARE(farbbox(p.einstellungen, box)->selected(), farbe);
    }

    // Tab walks the controls in the order length, width, corridor, entrance, exit,
    // free walls, the four colours, animation, wait, and round again.
    void tabGehtDieSteuerelementeDerReiheNachDurch() {
        Programm p;
        TEinstellungen& e = p.einstellungen;
        QVERIFY(zeigeAktiv(e));
        const QList<QWidget*> reihe{e.EditLaenge,  e.EditBreite, e.EditGang,  e.EingangWahl,
                                    e.AusgangWahl, e.FM,         e.HFarben,   e.PFarben,
                                    e.LFarben,     e.IFarben,    e.Animation, e.WTime,
                                    e.EditLaenge};
        e.EditLaenge->setFocus();
        for (qsizetype i = 0; i < reihe.size(); ++i) {
            QWidget* fokus = QApplication::focusWidget();
            QVERIFY(fokus != nullptr);
            QVERIFY2(fokus == reihe[i] || reihe[i]->isAncestorOf(fokus),
                     qPrintable(QStringLiteral("step %1: %2")
                                    .arg(i)
                                    .arg(QString::fromLatin1(fokus->metaObject()->className()))));
            // A choice is entered at its chosen item.
            if (auto* gruppe = qobject_cast<RadioGroup*>(reihe[i]))
                QCOMPARE(fokus, gruppe->button(gruppe->itemIndex()));
            QTest::keyClick(fokus, Qt::Key_Tab);
        }
        e.close();
    }

    // Closing the settings window only hides it: no question, the main window
    // stays, and "Optionen" shows the same window again with its values.
    void schliessenVerstecktDasFensterNur() {
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.menuepunkt(u"Optionen").trigger();
        QVERIFY(p.einstellungen.isVisible());
        p.einstellungen.EditGang->setValue(13);
        QVERIFY(p.einstellungen.close());
        QVERIFY(!p.einstellungen.isVisible());
        QVERIFY(p.irrgarten.isVisible());
        QVERIFY(p.umgebung.meldungen.isEmpty());
        p.menuepunkt(u"Optionen").trigger();
        QVERIFY(p.einstellungen.isVisible());
        QCOMPARE(p.einstellungen.EditGang->value(), 13);
        p.einstellungen.close();
        p.irrgarten.hide();
    }
};

// The smallest screen on which the size rule's largest window fits whole, so
// that the rule's room is never cut for the screen.
int main(int argc, char** argv) {
    return aufEinemBildschirm<EinstellungenTest>(argc, argv, QSize(1024, 768));
}
#include "EinstellungenTest.moc"
