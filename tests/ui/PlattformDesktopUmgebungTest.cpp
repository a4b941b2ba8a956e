// The real desktop's wait: what is painted is shown first, input waits until
// the command is over.

#include "ui/plattform/DesktopUmgebung.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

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
    void wartenZeigtGemaltesUndLaesstEingabenLiegen() {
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

    // A wait is never shorter than asked, also when signals keep interrupting the
    // sleep: the wait goes on to its deadline.
    void wartenNieKuerzerAlsVerlangt() {
        struct sigaction leer {};
        leer.sa_handler = [](int) {};
        struct sigaction vorher {};
        QCOMPARE(sigaction(SIGUSR1, &leer, &vorher), 0); // no SA_RESTART: sleeps end early
        const pthread_t warter = pthread_self();
        std::atomic<bool> fertig{false};
        std::thread stoerer([&] {
            while (!fertig) {
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                pthread_kill(warter, SIGUSR1);
            }
        });
        for (const int ms : {1, 1, 1, 2, 3, 5, 1, 2}) {
            const auto anfang = std::chrono::steady_clock::now();
            zw::schrittWarten(ms);
            const auto gewartet = std::chrono::steady_clock::now() - anfang;
            QVERIFY2(gewartet >= std::chrono::milliseconds(ms), qPrintable(QString::number(ms)));
        }
        fertig = true;
        stoerer.join();
        sigaction(SIGUSR1, &vorher, nullptr);
    }
};

QTEST_MAIN(PlattformDesktopUmgebungTest)
#include "PlattformDesktopUmgebungTest.moc"
