// Speed of the main window: the search command without animation, a full redraw
// of the largest grid beside a plain painter filling the same fields, how long
// an animated step takes beyond its wait, and the save command beside the
// kernel's own steps for the same bytes. Runs under the
// offscreen platform unless QT_QPA_PLATFORM says otherwise, at the scale
// QT_SCALE_FACTOR gives; built as zw_xcb_bench (ZW_XCB) it runs the search
// command on the real xcb platform of the display in DISPLAY, and skips without
// one. The counters vp_w and vp_h give the grid's visible area in points, dpr
// the device pixels a point.
#include "Fensterprogramm.h"

#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/DesktopUmgebung.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/SpinEdit.h"
#include "ui/plattform/Umgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zw {

void sichtZaehlen(benchmark::State& state, const QWidget& sicht) {
    state.counters["vp_w"] = sicht.width();
    state.counters["vp_h"] = sicht.height();
    state.counters["dpr"] = sicht.devicePixelRatio();
}

void suchlabyrinth(Fensterprogramm& p, bool animation, int wartezeit) {
    TEinstellungen& e = p.einstellungen;
    e.EditBreite->setValue(50);
    e.EditLaenge->setValue(50);
    e.EditGang->setValue(9);
    e.Animation->setChecked(animation);
    e.WTime->setValue(wartezeit);
    p.irrgarten.KonstruierenClick();
    QApplication::processEvents();
}

bool groesstesGitter(Fensterprogramm& p, benchmark::State& state) {
    TEinstellungen& e = p.einstellungen;
    e.EditBreite->setValue(50);
    e.EditLaenge->setText(QStringLiteral("99"));
    e.EditGang->setValue(24);
    p.irrgarten.KonstruierenClick();
    QApplication::processEvents();
    const DrawGrid& gitter = p.gitter();
    if (gitter.colCount() != 101 || gitter.rowCount() != 199 || gitter.fieldWidth() != 24) {
        state.SkipWithError("the grid is not 101 x 199 fields of 24 pixels");
        return false;
    }
    return true;
}

namespace {

// The colour of the device pixel under the centre of field (x, y) of a
// picture of the viewport.
Farbe mitteVon(const QImage& bild, const DrawGrid& gitter, int x, int y) {
    const QPointF mitte = QRectF(gitter.cellRect(x, y)).center() * bild.devicePixelRatio();
    return vonQRgb(bild.pixel(mitte.toPoint()));
}

// The search at width 50, length 50, corridor size 9: the redraw before it, the
// read-back of every field, the walk, the message, the redraw after it and the
// painting of the path.
void BM_WegsucheOhneAnimation(benchmark::State& state) {
    Fensterprogramm p;
    suchlabyrinth(p, false);

    for (auto _ : state)
        p.irrgarten.WegsucheClick();
    const Testumgebung& u = p.umgebung;
    if (u.meldungenDerArt(Meldungsart::Information) != static_cast<int>(state.iterations()) ||
        u.meldungen.size() != u.meldungenDerArt(Meldungsart::Information) ||
        !u.fehlerboxen.isEmpty())
        state.SkipWithError("the search did not end with its result message");
    state.counters["Versuche"] = p.suche().Versuche;
    sichtZaehlen(state, *p.gitter().viewport());
}
#ifdef ZW_XCB
BENCHMARK(BM_WegsucheOhneAnimation)
    ->Name("BM_WegsucheOhneAnimationXcb")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
#else
BENCHMARK(BM_WegsucheOhneAnimation)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

// A full redraw of the largest grid.
[[maybe_unused]] void BM_RedrawGroesstesGitter(benchmark::State& state) {
    Fensterprogramm p;
    if (!groesstesGitter(p, state))
        return;
    const DrawGrid& gitter = p.gitter();

    for (auto _ : state)
        p.gitter().redraw();
    // What was measured must be the maze on the screen: field (1, 1) is a passage.
    if (mitteVon(gitter.viewport()->grab().toImage(), gitter, 1, 1) != p.daten().Pixelfarbe)
        state.SkipWithError("the redraw did not show the maze");
    state.counters["sichtbar_px"] =
        static_cast<double>(gitter.viewport()->width() * gitter.viewport()->height());
    sichtZaehlen(state, *gitter.viewport());
}

// The floor beside it: a plain widget of the grid's visible size in a window of
// its own on the same screen, painting the same fields in the same colours one
// fillRect each over a fill in the grid lines' colour.
class Malerflaeche : public QWidget {
public:
    Malerflaeche(const DrawGrid& gitter)
        : farben_(gitter.readBack(QPoint(2, 2))),
          versatz_(gitter.horizontalScrollBar()->value(), gitter.verticalScrollBar()->value()),
          feld_(gitter.fieldWidth()) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(gitter.viewport()->size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), zuQColor(farben::Silber));
        const int schritt = feld_ + 1;
        for (int x = versatz_.x() / schritt;
             x < farben_.spalten() && x * schritt - versatz_.x() < width(); ++x)
            for (int y = versatz_.y() / schritt;
                 y < farben_.zeilen() && y * schritt - versatz_.y() < height(); ++y)
                p.fillRect(
                    QRect(x * schritt - versatz_.x(), y * schritt - versatz_.y(), feld_, feld_),
                    zuQColor(farben_.at(x, y)));
    }

private:
    Farbgitter farben_;
    QPoint versatz_;
    int feld_;
};

[[maybe_unused]] void BM_RedrawGroesstesGitterBoden(benchmark::State& state) {
    Fensterprogramm p;
    if (!groesstesGitter(p, state))
        return;
    const DrawGrid& gitter = p.gitter();
    Malerflaeche boden(gitter);
    boden.move(p.irrgarten.pos());
    boden.show();
    QApplication::processEvents();

    for (auto _ : state)
        boden.repaint();
    if (mitteVon(boden.grab().toImage(), gitter, 1, 1) != p.daten().Pixelfarbe)
        state.SkipWithError("the painter did not show the maze");
    sichtZaehlen(state, boden);
}
#ifndef ZW_XCB
BENCHMARK(BM_RedrawGroesstesGitter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RedrawGroesstesGitterBoden)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

// The animated search at a wait of 1 ms on a 10 x 10 maze with the program's
// own wait: the time it reports is the whole command less 1 ms for each step,
// shared out over the steps: painting a step, handing on what is pending and the
// sleep's overshoot, and each step's share of the redraws, the read-back and the
// result message around the walk.
[[maybe_unused]] void BM_AnimationUeberschuss(benchmark::State& state) {
    Fensterprogramm p;
    TEinstellungen& e = p.einstellungen;
    e.EditBreite->setValue(10);
    e.EditLaenge->setValue(10);
    e.Animation->setChecked(true);
    e.WTime->setValue(1);
    p.irrgarten.KonstruierenClick();
    QApplication::processEvents();
    p.umgebung.beimWarten = [] { schrittWarten(1); };

    for (auto _ : state) {
        const auto schritteVorher = p.umgebung.wartezeiten.size();
        const auto anfang = std::chrono::steady_clock::now();
        p.irrgarten.WegsucheClick();
        const std::chrono::duration<double> dauer = std::chrono::steady_clock::now() - anfang;
        const auto gewartet = p.umgebung.wartezeiten.size() - schritteVorher;
        if (gewartet == 0) {
            state.SkipWithError("the search waited at no step");
            break;
        }
        const auto schritte = static_cast<double>(gewartet);
        state.SetIterationTime((dauer.count() - schritte * 1e-3) / schritte);
    }
    if (p.umgebung.wartezeiten.isEmpty() ||
        p.umgebung.wartezeiten.count(1) != p.umgebung.wartezeiten.size())
        state.SkipWithError("the search did not wait 1 ms at every step");
}
#ifndef ZW_XCB
// Fixed iterations: the time measured is only the overshoot, a few microseconds a run.
BENCHMARK(BM_AnimationUeberschuss)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);
#endif

// The save command over an existing file on tmpfs, in the program's own process
// with its windows and threads, which the save's helper child is forked from.
// Where the save benchmarks write: tmpfs (0), where fsync costs nothing and the
// system calls show, or the disk of the temporary folder (1), ext4 here.
QString speicherordner(benchmark::State& state) {
    return QString::fromLatin1(state.range(0) == 0 ? "/dev/shm" : "/tmp");
}

// The save command over an existing file, in the window's process, as the user
// gives it: dialog answer, image, safe replacement.
[[maybe_unused]] void BM_SpeichernBefehl(benchmark::State& state) {
    Fensterprogramm p;
    p.irrgarten.KonstruierenClick();
    const QString datei =
        QStringLiteral("%1/zw-bench-%2.lab").arg(speicherordner(state)).arg(::getpid());
    p.umgebung.dialogAntworten.push_back(datei);
    p.irrgarten.SpeichernClick();
    for (auto _ : state) {
        p.umgebung.dialogAntworten.push_back(datei);
        p.irrgarten.SpeichernClick();
    }
    QFile::remove(datei);
    if (!p.umgebung.fehlerboxen.isEmpty())
        state.SkipWithError("the save failed");
}

// The floor of the save command: only the kernel's own steps of a replacement
// of the same bytes, with the folder opened once: a file without a name,
// written, made durable, linked, renamed over the file, the folder made durable.
[[maybe_unused]] void BM_SpeichernBoden(benchmark::State& state) {
    const QByteArray ordnerName = QFile::encodeName(speicherordner(state));
    const std::string name = "zw-boden-" + std::to_string(::getpid()) + ".lab";
    const std::string zwischen = ".zw-boden-" + std::to_string(::getpid());
    const std::vector<char> bytes(20036, 7);
    const int ordner = ::open(ordnerName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool gut = ordner >= 0;
    for (auto _ : state) {
        const int fd = ::openat(ordner, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        gut = gut && fd >= 0 &&
              ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0 && ::linkat(fd, "", ordner, zwischen.c_str(), AT_EMPTY_PATH) == 0 &&
              ::renameat(ordner, zwischen.c_str(), ordner, name.c_str()) == 0 &&
              ::fsync(ordner) == 0;
        ::close(fd);
    }
    ::unlinkat(ordner, name.c_str(), 0);
    ::close(ordner);
    if (!gut)
        state.SkipWithError("a step failed (linking a descriptor needs root)");
}
#ifndef ZW_XCB
BENCHMARK(BM_SpeichernBefehl)->Arg(0)->Arg(1)->ArgName("platte")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpeichernBoden)->Arg(0)->Arg(1)->ArgName("platte")->Unit(benchmark::kMicrosecond);
#endif

} // namespace
} // namespace zw

int main(int argc, char** argv) {
#ifdef ZW_XCB
    if (std::getenv("DISPLAY") == nullptr) {
        std::puts("zw_xcb_bench: skipped, no display (run it under Xvfb)");
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
#else
    // The benchmark measures our painting, not a window system.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    setenv("QT_QPA_PLATFORMTHEME", "", 0);
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
