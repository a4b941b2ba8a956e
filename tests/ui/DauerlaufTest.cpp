// A long session in one process: construct, search, save, open and "new" over and
// over, at sizes across the whole range the settings reach. The memory in use
// after the first pass (when every cache of the program and of Qt is warm) must
// not grow over the passes that follow. The sanitizer run also checks for leaks
// at the end.

#include "Testumgebung.h"

#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZW_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZW_MIT_ASAN 1
#endif
#endif
#ifdef ZW_MIT_ASAN
// From the sanitizer's allocator interface; gcc ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zw;

namespace {

// Bytes the allocator has handed out and not yet got back.
qint64 belegt() {
#ifdef ZW_MIT_ASAN
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = ::mallinfo2();
    return static_cast<qint64>(m.uordblks + m.hblkhd);
#endif
}

// The offscreen platform says so at every resize of a shown fixed-size window.
QtMessageHandler weiter = nullptr;
void ohneGroessenhinweis(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")))
        weiter(art, ort, text);
}

struct Groesse {
    int breite;
    int laenge; // above 50 only typed
    int gang;
    bool freieMauern;
    int eingang;
    int ausgang;
};

// The corners and the middle of the range, both ways of carving, every side.
constexpr Groesse Groessen[] = {
    {5, 5, 4, false, 0, 2},  {50, 50, 24, true, 1, 3}, {50, 99, 9, false, 3, 1},
    {5, 99, 24, true, 2, 0}, {50, 5, 4, true, 0, 0},   {5, 50, 13, false, 3, 3},
    {25, 15, 9, true, 1, 2}, {37, 71, 6, false, 2, 1}, {12, 44, 17, true, 0, 3},
};

class DauerlaufTest : public QObject {
    Q_OBJECT

private:
    // One round: every command that holds memory, with a check that each did its work.
    static void runde(Programm& f, const Groesse& g, const QString& datei) {
        TEinstellungen& e = f.einstellungen;
        TIrrgarten& w = f.irrgarten;
        w.NeuClick();
        e.EditBreite->setValue(g.breite);
        if (g.laenge > e.EditLaenge->maximum())
            e.EditLaenge->setText(QString::number(g.laenge)); // typed, not yet clamped
        else
            e.EditLaenge->setValue(g.laenge);
        e.EditGang->setValue(g.gang);
        e.FM->setChecked(g.freieMauern);
        e.EingangWahl->setItemIndex(g.eingang);
        e.AusgangWahl->setItemIndex(g.ausgang);

        w.KonstruierenClick();
        QCOMPARE(f.daten().Laenge, g.laenge);
        w.WegsucheClick();
        QVERIFY(f.suche().Gefunden);
        const std::int32_t versuche = f.suche().Versuche;
        const auto zellen = f.daten().Zellen;

        f.umgebung.dialogAntworten.push_back(datei);
        w.SpeichernClick();
        w.NeuClick();
        w.WegsucheClick(); // the open field after "new"
        f.umgebung.dialogAntworten.push_back(datei);
        w.OeffnenClick();
        QVERIFY(f.daten().Zellen == zellen);
        // The loaded maze walks as the constructed one did, unless the length was
        // typed: the file's length is then clamped by the settings.
        if (g.laenge <= e.EditLaenge->maximum()) {
            w.WegsucheClick();
            QVERIFY(f.suche().Gefunden);
            QCOMPARE(f.suche().Versuche, versuche);
        }

        QCOMPARE(f.umgebung.fehlerboxen, QStringList{});
        // Between two commands the program's event loop runs: what the commands
        // posted (moves, resizes, repaints, deferred deletes) is handled here.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What the test itself records must not count as the program's memory.
        f.umgebung.meldungen.clear();
        f.umgebung.vorschlaege.clear();
        f.umgebung.ersetzenGefragt.clear();
    }

private Q_SLOTS:
    void initTestCase() { weiter = qInstallMessageHandler(ohneGroessenhinweis); }
    void cleanupTestCase() { qInstallMessageHandler(weiter); }

    void speicherWaechstNicht() {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString datei = ordner.filePath(QStringLiteral("dauerlauf.lab"));
        Programm f(20240601u);
        // Shown, so that every redraw paints for real.
        f.irrgarten.show();
        f.einstellungen.show();

        // The first passes warm the caches of Qt (glyphs, style pixmaps) and of the
        // allocator; after them, at least this many passes, and more until the time
        // is spent.
        constexpr std::size_t Aufwaermen = 5;
        constexpr std::size_t MindestDurchgaenge = 3;
        constexpr qint64 Zieldauer = 15'000;
        constexpr qint64 Hoechstdauer = 45'000;
        // Growth per pass the memory may show: Qt's caches still settle now and then
        // in steps of some ten kilobytes that then stay, which spread over the passes
        // stay far below this; a leak of one cell table per round exceeds it at once.
        // (Leaks of any size are caught exactly by LeakSanitizer in the sanitizer run.)
        constexpr double ZuwachsJeDurchgang = 4 * 1024;
        QElapsedTimer uhr;
        uhr.start();
        std::vector<qint64> messungen;
        while (uhr.elapsed() < Hoechstdauer &&
               (messungen.size() < Aufwaermen + MindestDurchgaenge || uhr.elapsed() < Zieldauer)) {
            for (const Groesse& g : Groessen) {
                runde(f, g, datei);
                if (QTest::currentTestFailed())
                    return;
            }
            messungen.push_back(belegt());
        }
        QVERIFY2(messungen.size() >= Aufwaermen + MindestDurchgaenge, "too few passes in the time");
        const qint64 warm = messungen[Aufwaermen - 1];
        qInfo("%zu passes in %lld ms; bytes in use after warming up %lld, after the last %lld",
              messungen.size(), static_cast<long long>(uhr.elapsed()), static_cast<long long>(warm),
              static_cast<long long>(messungen.back()));
        // The trend of the memory in use over the passes after warming up, by least
        // squares, so that a single step of a cache does not count as growth.
        const std::vector<qint64> danach(messungen.begin() + Aufwaermen - 1, messungen.end());
        const double n = static_cast<double>(danach.size());
        double summeX = 0, summeY = 0, summeXY = 0, summeXX = 0;
        for (std::size_t i = 0; i < danach.size(); ++i) {
            const double x = static_cast<double>(i);
            const double y = static_cast<double>(danach[i] - warm);
            summeX += x;
            summeY += y;
            summeXY += x * y;
            summeXX += x * x;
        }
        const double zuwachs = (n * summeXY - summeX * summeY) / (n * summeXX - summeX * summeX);
        QVERIFY2(zuwachs <= ZuwachsJeDurchgang,
                 qPrintable(QStringLiteral("memory in use grows by %1 bytes a pass (%2 -> %3)")
                                .arg(zuwachs, 0, 'f', 0)
                                .arg(warm)
                                .arg(messungen.back())));
    }
};

} // namespace

int main(int argc, char** argv) {
#ifndef ZW_MIT_ASAN
    // glibc keeps freed blocks in per-thread caches that mallinfo2 counts as in
    // use; without those caches its count is exact. They are switched off before
    // the first allocation, so the test starts itself once more.
    if (!std::getenv("ZW_DAUERLAUF_GENAU")) {
        ::setenv("ZW_DAUERLAUF_GENAU", "1", 1);
        const char* andere = std::getenv("GLIBC_TUNABLES");
        const std::string stellschrauben =
            (andere ? std::string(andere) + ":" : std::string()) + "glibc.malloc.tcache_count=0";
        ::setenv("GLIBC_TUNABLES", stellschrauben.c_str(), 1);
        ::execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
#endif
    QApplication anwendung(argc, argv);
    anwendung.setAttribute(Qt::AA_Use96Dpi, true);
    DauerlaufTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DauerlaufTest.moc"
