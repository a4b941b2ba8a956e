// On a screen large enough for both, the settings window opens at its fixed place
// and the search result right below the main window, unmoved.

#include "Bedienung.h"
#include "Dateihilfen.h"
#include "Testumgebung.h"

#include "ui/plattform/Meldung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace zw;

class GrosserBildschirmTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void einstellungenAmFestenPlatz() {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1600, 1200));
        Programm p;
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.irrgarten.Options->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&p.einstellungen));
        QCOMPARE(p.einstellungen.pos(), QPoint(935, 157));
    }

    void ergebnisUnterDemHauptfenster() {
        QWidget hauptfenster;
        hauptfenster.setGeometry(400, 700, 520, 366);
        hauptfenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster));
        const QRect rahmen = hauptfenster.frameGeometry();
        const QPoint unten(rahmen.left(), rahmen.top() + rahmen.height());
        QPoint gesehen;
        beimNaechstenDialog<MeldungsDialog>([&](MeldungsDialog& d) {
            gesehen = d.pos();
            d.knopf(Antwort::Ok)->click();
        });
        zeigeMeldung(&hauptfenster, Meldungsart::Information,
                     QStringLiteral("die Maus hat den Ausgang in 145 Versuchen gefunden!!!"),
                     unten);
        QCOMPARE(gesehen, unten);
    }
};

// The offscreen platform takes its screens from a file named when it starts.
int main(int argc, char** argv) {
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("bildschirm.json"));
    if (!schreibeAlles(
            datei,
            R"({"screens": [{"name": "gross", "x": 0, "y": 0, "width": 1600, "height": 1200}]})"))
        return 1;
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(datei).toUtf8());
    QApplication anwendung(argc, argv);
    GrosserBildschirmTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GrosserBildschirmTest.moc"
