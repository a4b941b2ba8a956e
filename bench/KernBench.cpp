// Speed of the maze logic: construction, the search on the largest open field,
// the file image, and saving it.
#include "display/FeldFarbe.h"
#include "maze/Erzeugen.h"
#include "mazefile/Abschirmung.h"
#include "mazefile/Dateizugriff.h"
#include "mazefile/Labyrinthdatei.h"
#include "search/Wegsuche.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace zw {
namespace {

void BM_Erzeugen(benchmark::State& state) {
    const bool freieMauern = state.range(0) != 0;
    Labyrinthdaten d;
    Oeffnungen o;
    Zufall zufall(12345);
    for (auto _ : state) {
        Erzeugen(d, o, zufall, 50, 100, freieMauern, Oben, Unten);
        benchmark::DoNotOptimize(d.Zellen.data());
    }
}
BENCHMARK(BM_Erzeugen)->Arg(0)->Arg(1)->ArgName("freieMauern")->Unit(benchmark::kMicrosecond);

class OhneFenster : public Suchbegleiter {
public:
    std::int32_t grenzeX() override { return 100; }
    std::int32_t grenzeY() override { return 198; }
    void schrittMalen(std::int32_t, std::int32_t, Wegfeld) override {}
    void warten(std::int32_t) override {}
};

// The open field after "new" at the largest size the settings can reach: 101 x 199.
void BM_SucheOffenesFeld(benchmark::State& state) {
    Labyrinthdaten d;
    fuelleBytes(d, 15);
    d.Pixelfarbe = 1;
    Suchzustand vorlage;
    vorlage.Weg.groesseSetzen(101, 199);
    for (int x = 0; x <= 100; ++x)
        for (int y = 0; y <= 198; ++y)
            vorlage.Weg.at(x, y) =
                FeldFarbe(d, x, y) == Farbrolle::Passage ? Wegfeld::Frei : Wegfeld::Mauer;
    OhneFenster b;
    for (auto _ : state) {
        state.PauseTiming();
        Suchzustand s = vorlage;
        state.ResumeTiming();
        Besuchen(s, b, {1, 0}, {99, 198});
        benchmark::DoNotOptimize(s.Versuche);
    }
}
BENCHMARK(BM_SucheOffenesFeld)->Unit(benchmark::kMicrosecond);

Labyrinthbild beispielbild() {
    Labyrinthdaten d;
    Oeffnungen o;
    Zufall zufall(7);
    Erzeugen(d, o, zufall, 50, 100, true, Oben, Unten);
    return bildVon(d, o, Oben, Unten);
}

void BM_Kodieren(benchmark::State& state) {
    const Labyrinthbild bild = beispielbild();
    for (auto _ : state) {
        Dateibild bytes = kodieren(bild);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Kodieren)->Unit(benchmark::kMicrosecond);

void BM_Dekodieren(benchmark::State& state) {
    const Dateibild bytes = kodieren(beispielbild());
    for (auto _ : state) {
        Labyrinthbild bild = dekodieren(bytes);
        benchmark::DoNotOptimize(bild.zellen.data());
    }
}
BENCHMARK(BM_Dekodieren)->Unit(benchmark::kMicrosecond);

// A whole save over an existing file: replaced (0) or, with a second hard link,
// written in place (1); on tmpfs, where fsync costs nothing and the system calls
// show (0), or on the disk of the temporary folder (1).
void BM_Speichern(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path ordner = fs::path(state.range(1) == 0 ? "/dev/shm" : "/tmp") /
                            ("zw-bench-" + std::to_string(::getpid()));
    fs::create_directories(ordner);
    const std::string datei = (ordner / "a.lab").string();
    const Dateibild bytes = kodieren(beispielbild());
    schreibeDatei(datei, bytes);
    if (state.range(0) == 1)
        fs::create_hard_link(datei, ordner / "b.lab");
    for (auto _ : state)
        schreibeDatei(datei, bytes);
    fs::remove_all(ordner);
}
BENCHMARK(BM_Speichern)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"imOrt", "platte"})
    ->Unit(benchmark::kMicrosecond);

// What shielding a step from signals costs by itself: a child that shares this
// process's memory runs an empty step while this thread waits.
void BM_Abschirmung(benchmark::State& state) {
    auto leer = [] { return 0; };
    for (auto _ : state)
        benchmark::DoNotOptimize(abgeschirmt(leer));
}
BENCHMARK(BM_Abschirmung)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zw
