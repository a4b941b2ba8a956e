// The radio groups of the settings: caption, items, the item index with its
// clamping (as the open command relies on it), and what a screen reader hears.

#include "ui/plattform/RadioGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using zw::RadioGroup;

namespace {
const QStringList Seiten{QStringLiteral("Oben"), QStringLiteral("Rechts"), QStringLiteral("Unten "),
                         QStringLiteral("Links")};
}

class PlattformRadioGroupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zeigtBeschriftungUndEintraege() {
        RadioGroup gruppe(QStringLiteral("Eingang"), Seiten);
        QCOMPARE(gruppe.title(), QStringLiteral("Eingang"));
        QCOMPARE(gruppe.count(), 4);
        QCOMPARE(gruppe.itemIndex(), -1);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(gruppe.button(i)->text(), Seiten[i]);
        QCOMPARE(gruppe.button(4), nullptr);

        gruppe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gruppe));
        for (int i = 1; i < 4; ++i) // one below the other
            QVERIFY(gruppe.button(i)->y() > gruppe.button(i - 1)->y());
    }

    // Below -1 means none chosen, beyond the last item the last one; starting from
    // a chosen item so that "none" has to clear it.
    void itemIndexWirdBegrenzt_data() {
        QTest::addColumn<int>("gesetzt");
        QTest::addColumn<int>("index");

        QTest::newRow("weit darunter") << -100 << -1;
        QTest::newRow("-2") << -2 << -1;
        QTest::newRow("keiner") << -1 << -1;
        QTest::newRow("erster") << 0 << 0;
        QTest::newRow("letzter") << 3 << 3;
        QTest::newRow("einer zu viel") << 4 << 3;
        QTest::newRow("weit darueber") << 1000 << 3;
    }

    void itemIndexWirdBegrenzt() {
        QFETCH(int, gesetzt);
        QFETCH(int, index);

        RadioGroup gruppe(QStringLiteral("Ausgang"), Seiten);
        gruppe.setItemIndex(1);
        gruppe.setItemIndex(gesetzt);
        QCOMPARE(gruppe.itemIndex(), index);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(gruppe.button(i)->isChecked(), i == index);
    }

    void klickWaehltDenEintrag() {
        RadioGroup gruppe(QStringLiteral("Eingang"), Seiten);
        gruppe.setItemIndex(0);
        gruppe.button(2)->click();
        QCOMPARE(gruppe.itemIndex(), 2);
        QVERIFY(!gruppe.button(0)->isChecked());
    }

    // Only the chosen item is a tab stop, whatever chose it; the arrow keys move on
    // within the group and choose as they go.
    void tabFuehrtZurWahlPfeileBleibenDarin() {
        RadioGroup gruppe(QStringLiteral("Ausgang"), Seiten);
        const auto tabstopps = [&] {
            QList<int> stopps;
            for (int i = 0; i < gruppe.count(); ++i)
                if (gruppe.button(i)->focusPolicy() & Qt::TabFocus)
                    stopps.append(i);
            return stopps;
        };
        QCOMPARE(tabstopps(), QList<int>{0}); // none chosen: the first
        gruppe.setItemIndex(2);
        QCOMPARE(tabstopps(), QList<int>{2});
        gruppe.button(1)->click();
        QCOMPARE(tabstopps(), QList<int>{1});
        gruppe.setItemIndex(-1);
        QCOMPARE(tabstopps(), QList<int>{0});

        gruppe.setItemIndex(2);
        gruppe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gruppe));
        gruppe.activateWindow();
        gruppe.button(2)->setFocus();
        QTest::keyClick(gruppe.button(2), Qt::Key_Down);
        QCOMPARE(gruppe.itemIndex(), 3);
        QCOMPARE(QApplication::focusWidget(), gruppe.button(3));
        QCOMPARE(tabstopps(), QList<int>{3});
    }

    // Each item is a radio button named by its text without the blank after
    // "Unten ", checked as shown and pressed as a click; the group's caption names the
    // group alone, not also each item as its label.
    void einBildschirmleserHoertDieGruppeEinmal() {
        RadioGroup gruppe(QStringLiteral("Eingang"), Seiten);
        gruppe.setItemIndex(2);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&gruppe);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Eingang"));
        const QStringList namen{QStringLiteral("Oben"), QStringLiteral("Rechts"),
                                QStringLiteral("Unten"), QStringLiteral("Links")};
        for (int i = 0; i < gruppe.count(); ++i) {
            QAccessibleInterface* knopf = QAccessible::queryAccessibleInterface(gruppe.button(i));
            QCOMPARE(knopf->role(), QAccessible::RadioButton);
            QCOMPARE(knopf->text(QAccessible::Name), namen[i]);
            QVERIFY(knopf->state().checkable);
            QCOMPARE(bool(knopf->state().checked), i == 2);
            QVERIFY(knopf->relations(QAccessible::Label).isEmpty());
            QCOMPARE(knopf->parent(), box);
        }
        QCOMPARE(gruppe.button(2)->text(), QStringLiteral("Unten "));
        QAccessibleInterface* links = QAccessible::queryAccessibleInterface(gruppe.button(3));
        QVERIFY(links->actionInterface() != nullptr);
        links->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(gruppe.itemIndex(), 3);
        QVERIFY(links->state().checked);
    }
};

QTEST_MAIN(PlattformRadioGroupTest)
#include "PlattformRadioGroupTest.moc"
