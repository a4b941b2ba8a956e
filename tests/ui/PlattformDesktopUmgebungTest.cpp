// The real desktop's wait: what is painted is shown first, input waits until
// the command is over.

#include "ui/plattform/DesktopUmgebung.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

namespace {
struct Zaehlfenster : QWidget {
    int bilder = 0;
    int tasten = 0;
    void paintEvent(QPaintEvent*) override { ++bilder; }
    void keyPressEvent(QKeyEvent*) override { ++tasten; }
};
} // namespace

class PlattformDesktopUmgebungTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wartenZeigtGemaltesUndLaesstEingabenLiegen();
};

void PlattformDesktopUmgebungTest::wartenZeigtGemaltesUndLaesstEingabenLiegen() {
    Zaehlfenster fenster;
    fenster.resize(50, 50);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QCoreApplication::processEvents();
    zw::DesktopUmgebung umgebung;

    fenster.bilder = 0;
    fenster.update();
    QCoreApplication::postEvent(
        &fenster, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a")));
    QElapsedTimer uhr;
    uhr.start();
    umgebung.warten(40);
    QVERIFY(uhr.elapsed() >= 40);
    QCOMPARE(fenster.bilder, 1);
    QCOMPARE(fenster.tasten, 0);

    QCoreApplication::processEvents();
    QCOMPARE(fenster.tasten, 1);

    umgebung.warten(-5); // returns at once, nothing to show
    QCOMPARE(fenster.bilder, 1);
}

QTEST_MAIN(PlattformDesktopUmgebungTest)
#include "PlattformDesktopUmgebungTest.moc"
