// The colour boxes: the 16 standard colours in their order with exact values,
// a select signal that only the user's choice sends, and what a screen reader
// hears of them.

#include "Bildschirmleser.h"

#include "ui/plattform/ColorBox.h"
#include "ui/plattform/Farben.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using zw::ColorBox;
using zw::Farbe;

namespace {
QFont auswahlschrift() {
    QFont schrift;
    schrift.setPixelSize(11);
    schrift.setBold(true);
    return schrift;
}

// The items a screen reader was told have the keyboard, by name.
QStringList fokusse;

void mitschreiben(QAccessibleEvent* e) {
    if (e->type() == QAccessible::Focus)
        if (QAccessibleInterface* ziel = e->accessibleInterface())
            fokusse << ziel->text(QAccessible::Name);
}

// The colour box's items as a screen reader reads them: name, and whether selected
// and focused.
QStringList eintraege(QAccessibleInterface& box, bool nurMarkierte) {
    QStringList text;
    for (int i = 0; i < box.childCount(); ++i) {
        QAccessibleInterface* e = box.child(i);
        const QAccessible::State z = e->state();
        if (nurMarkierte && !z.selected && !z.focused)
            continue;
        text << e->text(QAccessible::Name) + (z.selected ? QStringLiteral(" gewählt") : QString()) +
                    (z.focused ? QStringLiteral(" fokussiert") : QString());
    }
    return text;
}

} // namespace

class PlattformColorBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(zw::bildschirmleserEinschalten(mitschreiben)); }

    void init() { fokusse.clear(); }

    // A combo box named by its label, whose value and displayed text are the colour;
    // its 16 items carry the colours' names, the chosen one selected. Asking builds
    // no popup list.
    void einBildschirmleserHoertFarbeUndBeschriftung() {
        QWidget fenster;
        auto* label = new QLabel(QStringLiteral("Hintergrund"), &fenster);
        auto* box = new ColorBox(&fenster);
        label->setBuddy(box);
        box->setSelected(zw::farben::Blau);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(box);
        QVERIFY(zugang != nullptr);
        QCOMPARE(zugang->role(), QAccessible::ComboBox);
        QCOMPARE(zugang->text(QAccessible::Name), QStringLiteral("Hintergrund"));
        QCOMPARE(zugang->text(QAccessible::Value), QStringLiteral("Blau"));
        QAccessibleTextInterface* text = zugang->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Blau"));
        const auto beschriftet = zugang->relations(QAccessible::Label);
        QCOMPARE(beschriftet.size(), 1);
        QCOMPARE(beschriftet.first().first->object(), label);
        QVERIFY(zugang->state().expandable);
        QVERIFY(!zugang->state().expanded);

        QCOMPARE(zugang->childCount(), 16);
        QStringList alle;
        for (const zw::Standardfarbe& f : zw::Standardfarben)
            alle << QString::fromUtf8(f.name);
        QStringList namen;
        for (int i = 0; i < zugang->childCount(); ++i) {
            QAccessibleInterface* e = zugang->child(i);
            QCOMPARE(e->role(), QAccessible::ListItem);
            QCOMPARE(e->parent(), zugang);
            QCOMPARE(zugang->indexOfChild(e), i);
            QVERIFY(e->state().selectable);
            namen << e->text(QAccessible::Name);
        }
        QCOMPARE(namen, alle);
        QCOMPARE(eintraege(*zugang, true), QStringList{QStringLiteral("Blau gewählt")});

        box->setSelected(zw::farben::Gelb);
        QCOMPARE(zugang->text(QAccessible::Value), QStringLiteral("Gelb"));
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Gelb"));
        QCOMPARE(eintraege(*zugang, true), QStringList{QStringLiteral("Gelb gewählt")});
        QCOMPARE(box->findChild<QAbstractItemView*>(), nullptr);
    }

    // With the keyboard on the box, each new colour, by key or set by the program,
    // hands it on to its item, and the item reads as focused; without the keyboard
    // nothing is announced.
    void jedeNeueWahlMitTastaturGehtAnIhrenEintrag_data() {
        QTest::addColumn<bool>("mitFokus");
        QTest::newRow("mit Tastatur") << true;
        QTest::newRow("ohne Tastatur") << false;
    }

    void jedeNeueWahlMitTastaturGehtAnIhrenEintrag() {
        QFETCH(bool, mitFokus);
        QWidget fenster;
        auto* box = new ColorBox(&fenster);
        auto* anderes = new QLabel(&fenster);
        anderes->setFocusPolicy(Qt::StrongFocus);
        box->setSelected(zw::farben::Blau);
        fenster.show();
        fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster));
        (mitFokus ? static_cast<QWidget*>(box) : anderes)->setFocus();
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(box);
        fokusse.clear();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        box->setSelected(zw::farben::Rot);
        if (mitFokus) {
            QCOMPARE(fokusse, (QStringList{QStringLiteral("Fuchsie"), QStringLiteral("Aqua"),
                                           QStringLiteral("Rot")}));
            QCOMPARE(eintraege(*zugang, true),
                     QStringList{QStringLiteral("Rot gewählt fokussiert")});
        } else {
            QCOMPARE(fokusse, QStringList{});
            QCOMPARE(eintraege(*zugang, true), QStringList{QStringLiteral("Rot gewählt")});
        }
    }

    // The list of the colour box, item by item: value (0x00BBGGRR) and name.
    void bietetDieSechzehnStandardfarben_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<Farbe>("wert");
        QTest::addColumn<QString>("name");

        const struct {
            Farbe wert;
            const char* name;
        } erwartet[] = {
            {0x000000, "Schwarz"},  {0x000080, "Kastanienbraun"}, {0x008000, "Grün"},
            {0x008080, "Olivgrün"}, {0x800000, "Marineblau"},     {0x800080, "Purpur"},
            {0x808000, "Blaugrün"}, {0x808080, "Grau"},           {0xC0C0C0, "Silber"},
            {0x0000FF, "Rot"},      {0x00FF00, "Hellgrün"},       {0x00FFFF, "Gelb"},
            {0xFF0000, "Blau"},     {0xFF00FF, "Fuchsie"},        {0xFFFF00, "Aqua"},
            {0xFFFFFF, "Weiß"},
        };
        int i = 0;
        for (const auto& e : erwartet) {
            QTest::newRow(e.name) << i << e.wert << QString::fromUtf8(e.name);
            ++i;
        }
    }

    void bietetDieSechzehnStandardfarben() {
        QFETCH(int, index);
        QFETCH(Farbe, wert);
        QFETCH(QString, name);

        ColorBox box;
        QCOMPARE(box.count(), 16);
        QCOMPARE(box.itemText(index), name);
        box.setCurrentIndex(index);
        QCOMPARE(box.selected(), wert);
    }

    // Red is the low byte of a colour value; Qt keeps it in the high byte of QRgb.
    void farbenKommenVonQtUnveraendertZurueck_data() {
        QTest::addColumn<Farbe>("farbe");
        QTest::addColumn<QColor>("qt");

        QTest::newRow("rot") << zw::farben::Rot << QColor(255, 0, 0);
        QTest::newRow("blau") << zw::farben::Blau << QColor(0, 0, 255);
        QTest::newRow("kastanienbraun") << zw::farben::Kastanienbraun << QColor(128, 0, 0);
        QTest::newRow("gemischt") << Farbe{0x123456} << QColor(0x56, 0x34, 0x12);
    }

    void farbenKommenVonQtUnveraendertZurueck() {
        QFETCH(Farbe, farbe);
        QFETCH(QColor, qt);

        QCOMPARE(zw::zuQColor(farbe), qt);
        QCOMPARE(zw::vonQRgb(qt.rgb()), farbe);
    }

    void setSelectedWaehltDieFarbe() {
        ColorBox box;
        for (const zw::Standardfarbe& f : zw::Standardfarben) {
            box.setSelected(f.wert);
            QCOMPARE(box.selected(), f.wert);
            QCOMPARE(box.currentText(), QString::fromUtf8(f.name));
        }
    }

    void unbekannteFarbeWaehltNichts() {
        ColorBox box;
        box.setSelected(zw::farben::Gelb);
        box.setSelected(0x123456);
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(box.selected(), zw::farben::Schwarz);
    }

    // The handlers run when the user picks a colour, also the same one again, but
    // not when the program sets one.
    void signalNurBeiWahlDesBenutzers() {
        ColorBox box;
        QSignalSpy wahl(&box, &ColorBox::selectedChanged);
        box.setSelected(zw::farben::Blau);
        box.setCurrentIndex(3);
        QCOMPARE(wahl.count(), 0);

        box.setSelected(zw::farben::Blau);
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(wahl.count(), 1);
        QCOMPARE(box.selected(), zw::farben::Fuchsie);

        // The same item once more, chosen in the open list.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.showPopup();
        QAbstractItemView* liste = box.view();
        QVERIFY(QTest::qWaitForWindowExposed(liste->window()));
        const QRect eintrag = liste->visualRect(liste->model()->index(box.currentIndex(), 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, eintrag.center());
        QTRY_COMPARE(wahl.count(), 2);
        QCOMPARE(box.selected(), zw::farben::Fuchsie);
    }

    void eintraegeSindSechzehnPixelHoch() {
        ColorBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (int i = 0; i < box.count(); ++i)
            QCOMPARE(box.view()->sizeHintForRow(i), 16);
    }

    // A box that is made, given its font and polished, but never shown, has no list;
    // shown, the list has the box's font, swatches of 12 pixels and rows of 16.
    void listeEntstehtErstBeimZeigen() {
        ColorBox box;
        box.setFont(auswahlschrift());
        box.setSelected(zw::farben::Rot);
        QCoreApplication::sendPostedEvents();
        box.ensurePolished();
        QCOMPARE(box.findChild<QAbstractItemView*>(), nullptr);
        QCOMPARE(box.font().pixelSize(), 11);

        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* liste = box.findChild<QAbstractItemView*>();
        QVERIFY(liste != nullptr);
        QCOMPARE(liste, box.view());
        QCOMPARE(box.iconSize(), QSize(12, 12));
        QCOMPARE(liste->iconSize(), QSize(12, 12));
        QCOMPARE(liste->font().pixelSize(), 11);
        QVERIFY(liste->font().bold());
        QCOMPARE(liste->sizeHintForRow(0), 16);

        // A font given later reaches the list at once.
        QFont groesser = auswahlschrift();
        groesser.setPixelSize(14);
        box.setFont(groesser);
        QCOMPARE(liste->font().pixelSize(), 14);
    }

    // Rendered without ever being shown, a box draws its swatch at 12 pixels, as a
    // combo box given that size at once does.
    void versteckterKastenMaltSichWieGezeigt() {
        ColorBox box;
        QComboBox sofort;
        sofort.setIconSize(QSize(12, 12));
        for (int i = 0; i < box.count(); ++i)
            sofort.addItem(box.itemIcon(i), box.itemText(i));
        for (QComboBox* b : {static_cast<QComboBox*>(&box), &sofort}) {
            b->setGeometry(0, 0, 97, 22);
            b->setFont(auswahlschrift());
            b->setCurrentIndex(11);
        }
        QCOMPARE(box.grab().toImage(), sofort.grab().toImage());
        QCOMPARE(box.iconSize(), QSize(12, 12));
    }
};

QTEST_MAIN(PlattformColorBoxTest)
#include "PlattformColorBoxTest.moc"
