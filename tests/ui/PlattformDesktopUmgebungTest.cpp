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
#include <limits>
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

    // Where a wait ends: in step with the previous one, whatever the work between
    // them took, also when the machine woke the thread late, so a step's lateness
    // never adds up; a hold-up longer than Nachholzeit starts anew.
    void taktHaeltDieRate_data() {
        QTest::addColumn<qint64>("vorigesEnde");
        QTest::addColumn<qint64>("jetzt");
        QTest::addColumn<qint64>("dauer");
        QTest::addColumn<qint64>("ende");
        constexpr qint64 ms = 1'000'000;
        constexpr qint64 t = 5'000 * ms;
        QTest::newRow("im Takt nach kurzer Arbeit") << t << t + 30'000 << ms << t + ms;
        QTest::newRow("im Takt nach langer Arbeit") << t << t + ms - 1 << ms << t + ms;
        QTest::newRow("Ende genau erreicht") << t << t + ms << ms << t + ms;
        QTest::newRow("spaet geweckt, nachgeholt") << t << t + 3 * ms << ms << t + ms;
        QTest::newRow("am Rand des Nachholens") << t << t + ms + zw::Nachholzeit << ms << t + ms;
        QTest::newRow("zu lange aufgehalten")
            << t << t + ms + zw::Nachholzeit + 1 << ms << t + 2 * ms + zw::Nachholzeit + 1;
        QTest::newRow("lange Wartezeit im Takt") << t << t + 150 * ms << 200 * ms << t + 200 * ms;
        QTest::newRow("erster Schritt")
            << std::numeric_limits<qint64>::min() / 2 << t << 7 * ms << t + 7 * ms;
    }
    void taktHaeltDieRate() {
        QFETCH(qint64, vorigesEnde);
        QFETCH(qint64, jetzt);
        QFETCH(qint64, dauer);
        QFETCH(qint64, ende);
        QCOMPARE(zw::taktende(vorigesEnde, jetzt, dauer), ende);
    }

    // A run of waits that starts after a pause ends its n-th wait no earlier than
    // n times the wait after its start, also when signals keep interrupting the
    // sleep: each wait goes on to its deadline.
    void wartenEndetNieVorSeinemTakt() {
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
        // Longer than the steps may fall behind: the run starts its own rate.
        std::this_thread::sleep_for(std::chrono::nanoseconds(zw::Nachholzeit) +
                                    std::chrono::milliseconds(1));
        const auto anfang = std::chrono::steady_clock::now();
        std::chrono::milliseconds takt{0};
        for (const int ms : {1, 1, 1, 2, 3, 5, 1, 2}) {
            zw::schrittWarten(ms);
            takt += std::chrono::milliseconds(ms);
            QVERIFY2(std::chrono::steady_clock::now() - anfang >= takt,
                     qPrintable(QString::number(takt.count())));
        }
        fertig = true;
        stoerer.join();
        sigaction(SIGUSR1, &vorher, nullptr);
    }
};

QTEST_MAIN(PlattformDesktopUmgebungTest)
#include "PlattformDesktopUmgebungTest.moc"
