// The main window as it starts, its menu, and the windows it opens: the settings
// beside it, the instructions and the about box modally.

#include "Bildschirm.h"
#include "Irrgartenhilfen.h"
#include "Zustand.h"

#include "display/Texte.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>

using namespace zw;

namespace {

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

class IrrgartenFensterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After start: the caption, a black grid of 51 x 31 fields of 10 pixels in a
    // grid area of 568 x 348, an empty table, both colours black; the clock is
    // asked once, for the seed.
    void startetMitSchwarzemGitterUndLeererTabelle() {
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
        QCOMPARE(
            QAccessible::queryAccessibleInterface(&gitterVon(irrgarten))->text(QAccessible::Name),
            QString::fromUtf8(texte::GitterName));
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
    void menueHatSeineTitelUndZugriffstastenOhneKuerzel() {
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
    void optionenZeigtDieEinstellungenNebenDemFenster() {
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

    void tipsUndInfoZeigenIhrFensterModal_data() {
        QTest::addColumn<QString>("punkt");
        QTest::newRow("Tips") << "Tips";
        QTest::newRow("Info") << "Info";
    }

    // "&Tips" shows the instructions and "&Info" the about box, each modally over
    // the main window until it is closed.
    void tipsUndInfoZeigenIhrFensterModal() {
        QFETCH(QString, punkt);
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        QDialog& dialog = punkt == QLatin1String("Tips") ? static_cast<QDialog&>(p.regeln)
                                                         : static_cast<QDialog&>(p.info);
        QAction* aktion =
            punkt == QLatin1String("Tips") ? &p.menuepunkt(u"Tips") : &p.menuepunkt(u"Info");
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
    return aufEinemBildschirm<IrrgartenFensterTest>(argc, argv, QSize(1024, 768));
}
#include "IrrgartenFensterTest.moc"
