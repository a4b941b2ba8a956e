// What the user waits for on a real screen (xcb, e.g. under Xvfb), each beside
// a floor that puts the same pixels on the same screen and does nothing else:
// - an animated search at a wait of 1 ms on a 50 x 50 maze, in steps a second
//   as a share of the rate asked for, and the process's CPU time a step, beside
//   a window that paints one field a step and waits the same way;
// - "Konstruieren" on the largest grid until the new maze is on the screen,
//   beside a window of the grid's size that shows the same pixels;
// - "Wegsuche" until the result message is mapped, beside a window that shows
//   the grid's pixels and then maps a window of the message's size and pixels.
// "On the screen" is the X server having carried out every request sent.
#include "Fensterprogramm.h"

#include "ui/Labyrinth.h"
#include "ui/plattform/DesktopUmgebung.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/Meldung.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

namespace zw {
namespace {

using Uhr = std::chrono::steady_clock;

// Returns once the X server has carried out every request sent so far: what
// was flushed is on the screen then.
void xAbgleichen() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* verbindung = x11->connection();
    std::free(xcb_get_input_focus_reply(verbindung, xcb_get_input_focus(verbindung), nullptr));
}

// CPU time of the whole process (all its threads) in seconds.
double prozesszeit() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool gezeigt(QWidget& fenster) {
    fenster.show();
    for (int i = 0; i < 1000 && !(fenster.windowHandle() && fenster.windowHandle()->isExposed());
         ++i)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    return fenster.windowHandle() && fenster.windowHandle()->isExposed();
}

// The counters of an animated run: the share of the asked rate (steps of 1 ms
// a second, as a fraction of 1000) and the CPU time a step in microseconds.
void schritteZaehlen(benchmark::State& state, double schritte, double dauer, double cpu) {
    state.counters["schritte"] = schritte;
    state.counters["anteil"] = schritte * 1e-3 / dauer;
    state.counters["cpu_us"] = cpu / schritte * 1e6;
}

constexpr int Wartezeit = 1; // ms

// A pause longer than the wait makes up for, so the first step measured waits
// its whole time.
void neuerTakt() {
    std::this_thread::sleep_for(std::chrono::nanoseconds(Nachholzeit) +
                                std::chrono::milliseconds(1));
}

// The animated search at 1 ms on a 50 x 50 maze of corridor size 9, with the
// program's own wait, every step shown on the screen.
void BM_AnimationXcb(benchmark::State& state) {
    Fensterprogramm p;
    suchlabyrinth(p, true, Wartezeit);
    if (!gezeigt(p.irrgarten)) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    p.umgebung.beimWarten = [] { schrittWarten(Wartezeit); };
    neuerTakt();

    double schritte = 0, dauer = 0, cpu = 0;
    for (auto _ : state) {
        const auto vorher = p.umgebung.wartezeiten.size();
        const double cpuVorher = prozesszeit();
        const auto anfang = Uhr::now();
        p.irrgarten.WegsucheClick();
        xAbgleichen();
        const std::chrono::duration<double> d = Uhr::now() - anfang;
        cpu += prozesszeit() - cpuVorher;
        schritte += static_cast<double>(p.umgebung.wartezeiten.size() - vorher);
        dauer += d.count();
        state.SetIterationTime(d.count());
    }
    if (schritte == 0 || p.umgebung.meldungenDerArt(Meldungsart::Information) == 0) {
        state.SkipWithError("the search painted no step or found no exit");
        return;
    }
    schritteZaehlen(state, schritte, dauer, cpu);
    sichtZaehlen(state, *p.gitter().viewport());
}
BENCHMARK(BM_AnimationXcb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A plain window of the grid's size that paints one field a step, as the mouse
// does, through the window's usual repaint, and waits as the program waits.
class Feldflaeche : public QWidget {
public:
    explicit Feldflaeche(QSize groesse) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(groesse);
    }
    QColor farbe = Qt::black;

protected:
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), farbe); }
};

void BM_AnimationBodenXcb(benchmark::State& state) {
    // The program at the same size only for the grid's visible size.
    QSize sicht;
    {
        Fensterprogramm p;
        suchlabyrinth(p, true, Wartezeit);
        sicht = p.gitter().viewport()->size();
    }
    Feldflaeche flaeche(sicht);
    if (!gezeigt(flaeche)) {
        state.SkipWithError("the floor's window was not shown");
        return;
    }
    neuerTakt();
    constexpr int Schritte = 1500; // about as many as the search paints
    constexpr int Feld = 10;       // points a step, with the line
    const int spalten = flaeche.width() / Feld;
    const int zeilen = flaeche.height() / Feld;
    double schritte = 0, dauer = 0, cpu = 0;
    for (auto _ : state) {
        const double cpuVorher = prozesszeit();
        const auto anfang = Uhr::now();
        for (int k = 0; k < Schritte; ++k) {
            flaeche.farbe = (k / spalten) % 2 ? Qt::red : Qt::green;
            flaeche.repaint(
                QRect((k % spalten) * Feld, (k / spalten % zeilen) * Feld, Feld - 1, Feld - 1));
            schrittWarten(Wartezeit);
        }
        xAbgleichen();
        const std::chrono::duration<double> d = Uhr::now() - anfang;
        cpu += prozesszeit() - cpuVorher;
        schritte += Schritte;
        dauer += d.count();
        state.SetIterationTime(d.count());
    }
    schritteZaehlen(state, schritte, dauer, cpu);
    sichtZaehlen(state, flaeche);
}
BENCHMARK(BM_AnimationBodenXcb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// "Konstruieren" through its menu item on the largest grid, until the X server
// has the new maze.
void BM_KonstruierenXcb(benchmark::State& state) {
    Fensterprogramm p;
    if (!groesstesGitter(p, state) || !gezeigt(p.irrgarten)) {
        state.SkipWithError("the largest grid was not shown");
        return;
    }
    QAction& konstruieren = p.menuepunkt(u"Konstruieren");
    xAbgleichen();
    for (auto _ : state) {
        konstruieren.trigger();
        QApplication::processEvents();
        xAbgleichen();
    }
    sichtZaehlen(state, *p.gitter().viewport());
}
BENCHMARK(BM_KonstruierenXcb)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// What the grid shows, as a picture in the screen's pixels.
class Bildflaeche : public QWidget {
public:
    explicit Bildflaeche(QPixmap bild) : bild_(std::move(bild)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize((QSizeF(bild_.size()) / bild_.devicePixelRatio()).toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, bild_); }

private:
    QPixmap bild_;
};

void BM_KonstruierenBodenXcb(benchmark::State& state) {
    Fensterprogramm p;
    if (!groesstesGitter(p, state) || !gezeigt(p.irrgarten)) {
        state.SkipWithError("the largest grid was not shown");
        return;
    }
    Bildflaeche flaeche(p.gitter().viewport()->grab());
    p.irrgarten.hide();
    if (!gezeigt(flaeche)) {
        state.SkipWithError("the floor's window was not shown");
        return;
    }
    xAbgleichen();
    for (auto _ : state) {
        flaeche.repaint();
        xAbgleichen();
    }
    sichtZaehlen(state, flaeche);
}
BENCHMARK(BM_KonstruierenBodenXcb)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// Ends a modal dialog once its window is exposed, that is mapped on the
// screen, and notes when.
class BeimZeigenSchliessen : public QObject {
public:
    explicit BeimZeigenSchliessen(QWidget& fenster) : fenster_(fenster) {
        qApp->installEventFilter(this);
    }
    ~BeimZeigenSchliessen() override { qApp->removeEventFilter(this); }
    std::optional<Uhr::time_point> gezeigt;

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override {
        if (e->type() == QEvent::Expose && !gezeigt && ziel == fenster_.windowHandle() &&
            fenster_.windowHandle()->isExposed()) {
            gezeigt = Uhr::now();
            QTimer::singleShot(0, &fenster_, [this] { fenster_.close(); });
        }
        return false;
    }

private:
    QWidget& fenster_;
};

// The search at width 50, length 50, corridor size 9, without animation, until
// its result message is mapped; the message is the program's own dialog.
void BM_WegsucheBisMeldungXcb(benchmark::State& state) {
    Fensterprogramm p;
    suchlabyrinth(p, false);
    if (!gezeigt(p.irrgarten)) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    std::optional<Uhr::time_point> gemeldet;
    p.umgebung.beiMeldung = [&](const GezeigteMeldung& m) {
        MeldungsDialog dialog(m.art, m.text, &p.irrgarten);
        BeimZeigenSchliessen schliessen(dialog);
        dialog.zeigen(m.obenLinks);
        gemeldet = schliessen.gezeigt;
    };
    QAction& wegsuche = p.menuepunkt(u"Wegsuche");
    for (auto _ : state) {
        gemeldet.reset();
        const auto anfang = Uhr::now();
        wegsuche.trigger();
        if (!gemeldet) {
            state.SkipWithError("no result message was mapped");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*gemeldet - anfang).count());
    }
    sichtZaehlen(state, *p.gitter().viewport());
}
BENCHMARK(BM_WegsucheBisMeldungXcb)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The grid's pixels shown anew, then a window of the result message's size and
// pixels mapped where the program places it.
void BM_WegsucheBisMeldungBodenXcb(benchmark::State& state) {
    Fensterprogramm p;
    suchlabyrinth(p, false);
    if (!gezeigt(p.irrgarten)) {
        state.SkipWithError("the main window was not shown");
        return;
    }
    const QPixmap gitterbild = p.gitter().viewport()->grab();
    Bildflaeche gitter(gitterbild);
    gitter.move(p.irrgarten.pos());
    QPixmap meldungsbild;
    {
        MeldungsDialog muster(
            Meldungsart::Information,
            QStringLiteral("die Maus hat den Ausgang in 12345 Versuchen gefunden!!!"),
            &p.irrgarten);
        meldungsbild = muster.grab();
    }
    const QPoint ort = p.irrgarten.frameGeometry().bottomLeft() + QPoint(0, 1);
    p.irrgarten.hide();
    if (!gezeigt(gitter)) {
        state.SkipWithError("the floor's window was not shown");
        return;
    }
    for (auto _ : state) {
        const auto anfang = Uhr::now();
        gitter.repaint();
        Bildflaeche meldung(meldungsbild);
        meldung.setWindowFlags(Qt::Dialog);
        meldung.move(ort);
        BeimZeigenSchliessen schliessen(meldung);
        meldung.show();
        while (!schliessen.gezeigt)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(std::chrono::duration<double>(*schliessen.gezeigt - anfang).count());
        QApplication::processEvents();
    }
    sichtZaehlen(state, gitter);
}
BENCHMARK(BM_WegsucheBisMeldungBodenXcb)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
} // namespace zw
