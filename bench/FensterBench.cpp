// Speed of the main window: the search command without animation, and a full
// redraw of the largest grid. Runs under the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include "Testumgebung.h"

#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/SpinEdit.h"
#include "ui/plattform/Umgebung.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

namespace zw {
namespace {

// The program's windows as main.cpp makes them, shown, so every redraw paints.
struct Fensterprogramm : Programm {
    Fensterprogramm() : Programm(4711u) { irrgarten.show(); }
};

// The search at width 50, length 50, corridor size 9: the redraw before it, the
// read-back of every field, the walk, the message, the redraw after it and the
// painting of the path.
void BM_WegsucheOhneAnimation(benchmark::State& state) {
    Fensterprogramm p;
    TEinstellungen& e = p.einstellungen;
    e.EditBreite->setValue(50);
    e.EditLaenge->setValue(50);
    e.EditGang->setValue(9);
    e.Animation->setChecked(false);
    p.irrgarten.KonstruierenClick();
    QApplication::processEvents();

    for (auto _ : state)
        p.irrgarten.WegsucheClick();
    const Testumgebung& u = p.umgebung;
    if (u.meldungenDerArt(Meldungsart::Information) != static_cast<int>(state.iterations()) ||
        u.meldungen.size() != u.meldungenDerArt(Meldungsart::Information) ||
        !u.fehlerboxen.isEmpty())
        state.SkipWithError("the search did not end with its result message");
    state.counters["Versuche"] = p.irrgarten.Suche.Versuche;
}
BENCHMARK(BM_WegsucheOhneAnimation)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A full redraw of the largest grid: 101 x 199 fields of 24 pixels (width 50 and
// a length of 99 typed, which stands until the spin edit loses the focus).
void BM_RedrawGroesstesGitter(benchmark::State& state) {
    Fensterprogramm p;
    TEinstellungen& e = p.einstellungen;
    e.EditBreite->setValue(50);
    e.EditLaenge->setText(QStringLiteral("99"));
    e.EditGang->setValue(24);
    p.irrgarten.KonstruierenClick();
    QApplication::processEvents();
    const DrawGrid& gitter = *p.irrgarten.Ausgabe;
    if (gitter.colCount() != 101 || gitter.rowCount() != 199 || gitter.fieldWidth() != 24)
        state.SkipWithError("the grid is not 101 x 199 fields of 24 pixels");

    for (auto _ : state)
        p.irrgarten.Ausgabe->redraw();
    // What was measured must be the maze on the screen: field (1, 1) is a passage.
    const QImage bild = gitter.viewport()->grab().toImage();
    const QPoint innen = gitter.cellRect(1, 1).topLeft() + QPoint(2, 2);
    if (vonQRgb(bild.pixel(innen)) != p.irrgarten.Daten.Pixelfarbe)
        state.SkipWithError("the redraw did not show the maze");
    state.counters["sichtbar_px"] =
        static_cast<double>(gitter.viewport()->width() * gitter.viewport()->height());
}
BENCHMARK(BM_RedrawGroesstesGitter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace zw

int main(int argc, char** argv) {
    // The benchmark measures our painting, not a window system.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QPA_PLATFORMTHEME", "", 0);
    QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
