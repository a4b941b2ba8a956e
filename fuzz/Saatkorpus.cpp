// Writes the files the fuzzer starts from into the folder given: a constructed
// maze, the table after "new", headers at the 32-bit limits, and the largest maze
// with a typed length of 99 and an animated search (the bytes past the image).

#include "maze/Erzeugen.h"
#include "mazefile/Labyrinthdatei.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace zw {
namespace {

constexpr std::int32_t Groesste = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Kleinste = std::numeric_limits<std::int32_t>::min();

bool schreiben(const std::filesystem::path& datei, const Labyrinthbild& bild,
               const std::vector<std::uint8_t>& danach = {}) {
    const Dateibild bytes = kodieren(bild);
    std::ofstream aus(datei, std::ios::binary);
    aus.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    aus.write(reinterpret_cast<const char*>(danach.data()),
              static_cast<std::streamsize>(danach.size()));
    return static_cast<bool>(aus);
}

Labyrinthbild konstruiert(std::int32_t breite, std::int32_t laenge, bool freieMauern,
                          std::int32_t eingang, std::int32_t ausgang) {
    Labyrinthdaten d;
    Oeffnungen o;
    Zufall zufall(1);
    d.Breite = breite;
    d.Laenge = laenge;
    d.Ganghoehe = 9;
    Erzeugen(d, o, zufall, breite, laenge, freieMauern, eingang, ausgang);
    return bildVon(d, o, eingang, ausgang);
}

// Every header field at one limit, the cells at both limits and around 0..15.
Labyrinthbild anGrenzen(std::int32_t grenze) {
    Labyrinthbild b;
    b.kopf = {grenze, grenze, grenze, grenze, grenze, grenze, grenze, grenze, grenze};
    const std::int32_t werte[] = {Kleinste, -1, 0, 7, 8, 15, 16, Groesste};
    for (std::size_t i = 0; i < b.zellen.size(); ++i)
        b.zellen[i] = werte[i % std::size(werte)];
    return b;
}

} // namespace
} // namespace zw

int main(int argc, char** argv) {
    using namespace zw;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path ordner = argv[1];
    std::filesystem::create_directories(ordner);

    Labyrinthdaten neu;
    fuelleBytes(neu, 15);
    neu.Breite = 25;
    neu.Laenge = 15;
    neu.Ganghoehe = 9;

    const bool gut =
        schreiben(ordner / "konstruiert.lab", konstruiert(25, 15, true, Oben, Unten)) &&
        schreiben(ordner / "neu.lab", bildVon(neu, Oeffnungen{}, Oben, Unten)) &&
        schreiben(ordner / "grenzen-oben.lab", anGrenzen(Groesste)) &&
        schreiben(ordner / "grenzen-unten.lab", anGrenzen(Kleinste)) &&
        schreiben(ordner / "gross-getippt.lab", konstruiert(50, 99, false, Links, Rechts),
                  {99 - 5, 1});
    return gut ? 0 : 1;
}
