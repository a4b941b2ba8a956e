#pragma once
// What the window benchmarks share: the program's windows as main.cpp makes
// them, shown, and the largest grid constructed in them.

#include "Testumgebung.h"

#include <QWidget>

#include <benchmark/benchmark.h>

namespace zw {

// The program's windows as main.cpp makes them, shown, so every redraw paints.
struct Fensterprogramm : Programm {
    Fensterprogramm() : Programm(4711u) { irrgarten.show(); }
};

// The counters vp_w and vp_h (the widget's size in points) and dpr.
void sichtZaehlen(benchmark::State& state, const QWidget& sicht);

// The searches' maze: 50 x 50 cells of corridor size 9, animated or not at
// the wait given, constructed.
void suchlabyrinth(Fensterprogramm& p, bool animation, int wartezeit = 1);

// The largest grid: 101 x 199 fields of 24 pixels (width 50 and a length of 99
// typed, which stands until the spin edit loses the focus), constructed; false,
// with the benchmark skipped, where it is not.
bool groesstesGitter(Fensterprogramm& p, benchmark::State& state);

} // namespace zw
