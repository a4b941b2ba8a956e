// What a listening screen reader adds to the commands: a construct and a search
// of the 50 x 50 maze (101 x 101 fields), first with no reader on the
// accessibility bus, then with one (bench/atspileser.py) that listens to every
// event, as Orca does, and has read the name and place of every cell before
// each round. CPU time of the whole process, the D-Bus thread of Qt's bridge
// included; the reader's reading is outside the measured time. Needs a display
// (an Xvfb) and a D-Bus session with the accessibility bus: bench/lesevergleich
// runs it so; without them it skips.
#include "Testumgebung.h"

#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zw {
namespace {

// The program's windows, shown, with a constructed 50 x 50 maze and the grid
// having the keyboard, as a blind user's would.
struct Leserprogramm : Programm {
    Leserprogramm() : Programm(4711u) {
        TEinstellungen& e = einstellungen;
        e.EditBreite->setValue(50);
        e.EditLaenge->setValue(50);
        e.EditGang->setValue(9);
        e.Animation->setChecked(false);
        irrgarten.show();
        irrgarten.activateWindow();
        gitter().setFocus();
        irrgarten.KonstruierenClick();
        QApplication::processEvents();
    }
};

// Made in main, after the application and before the benchmarks, and gone
// before the application.
std::unique_ptr<Leserprogramm> dasProgramm;

Leserprogramm& programm() {
    return *dasProgramm;
}

// The listening reader, started once; it answers each request to read when it
// has read every cell, while this process serves its questions.
class Leser {
public:
    Leser() {
        prozess_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(ZW_LESER_SKRIPT), QCoreApplication::applicationName()});
        bereit_ = antwort().startsWith("bereit");
    }
    ~Leser() {
        prozess_.closeWriteChannel();
        if (!prozess_.waitForFinished(5000))
            prozess_.kill();
    }
    bool bereit() const { return bereit_; }
    // The number of cells read, -1 when the reader did not answer.
    int allesLesen() {
        prozess_.write("lesen\n");
        const QByteArray zeile = antwort();
        return zeile.startsWith("gelesen ") ? zeile.mid(8).trimmed().toInt() : -1;
    }

private:
    QByteArray antwort() {
        while (!prozess_.canReadLine() && prozess_.state() != QProcess::NotRunning)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return prozess_.readLine();
    }
    QProcess prozess_;
    bool bereit_ = false;
};

std::unique_ptr<Leser> derLeser;

void befehle(Leserprogramm& p) {
    p.irrgarten.KonstruierenClick();
    p.irrgarten.WegsucheClick();
    // What the commands left for the event loop: the focus told after them.
    QApplication::processEvents();
}

bool geprueft(benchmark::State& state, const Leserprogramm& p) {
    if (p.gitter().colCount() != 101 || p.gitter().rowCount() != 101 || !p.suche().Gefunden) {
        state.SkipWithError("not a 50 x 50 maze searched to its exit");
        return false;
    }
    state.counters["Fokus"] = p.gitter().hasFocus() ? 1 : 0;
    return true;
}

void BM_BefehleOhneLeser(benchmark::State& state) {
    Leserprogramm& p = programm();
    for (auto _ : state)
        befehle(p);
    geprueft(state, p);
}
BENCHMARK(BM_BefehleOhneLeser)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->MinTime(1.0);

void BM_BefehleMitLeser(benchmark::State& state) {
    Leserprogramm& p = programm();
    if (!derLeser)
        derLeser = std::make_unique<Leser>();
    Leser* leser = derLeser.get();
    if (!leser->bereit()) {
        state.SkipWithError("the reader bench/atspileser.py did not start");
        return;
    }
    int gelesen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        gelesen = leser->allesLesen();
        state.ResumeTiming();
        befehle(p);
    }
    if (geprueft(state, p) && gelesen != 101 * 101)
        state.SkipWithError("the reader did not read every cell");
    state.counters["gelesen"] = gelesen;
}
BENCHMARK(BM_BefehleMitLeser)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(2);

} // namespace
} // namespace zw

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr || std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
        std::puts("zw_leser_bench: skipped, it needs a display and a D-Bus session "
                  "(run bench/lesevergleich)");
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("QT_QPA_PLATFORMTHEME", "", 0);
    // The bridge to the accessibility bus, as a desktop with a screen reader
    // switches it on.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    QApplication anwendung(argc, argv);
    // The bridge asks the session for the accessibility bus and connects to it
    // in the event loop, once a window asks for it.
    zw::dasProgramm = std::make_unique<zw::Leserprogramm>();
    QElapsedTimer warten;
    warten.start();
    while (!QAccessible::isActive() && warten.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!QAccessible::isActive()) {
        std::puts("zw_leser_bench: skipped, no accessibility bus");
        zw::dasProgramm.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zw::derLeser.reset();
    zw::dasProgramm.reset();
    return 0;
}
