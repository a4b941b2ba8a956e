// The first frame of a window just shown is painted before the program goes on.

#include "ui/plattform/Erstbild.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {
struct Zaehlfenster : QWidget {
    int bilder = 0;
    void paintEvent(QPaintEvent*) override { ++bilder; }
};
} // namespace

class PlattformErstbildTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gemaltBevorEsWeitergeht();
};

void PlattformErstbildTest::gemaltBevorEsWeitergeht() {
    Zaehlfenster fenster;
    fenster.resize(80, 60);
    fenster.show();
    QVERIFY(!fenster.windowHandle()->isExposed()); // the window system has not answered yet
    zw::erstesBildZeigen(fenster, 5000);
    QVERIFY(fenster.windowHandle()->isExposed());
    QCOMPARE(fenster.bilder, 1);
}

QTEST_MAIN(PlattformErstbildTest)
#include "PlattformErstbildTest.moc"
