/*
 * Turns the maze record into the bytes of a file image and back, and carries a decoded image into
 * the program's data. Saving runs bildVon and then kodieren; loading runs dekodieren, vorbereiten
 * and anwenden in that order. The border fields are worked out in vorbereiten, so a header that
 * makes them overflow throws while the current maze is still untouched.
 */
#include "mazefile/Labyrinthdatei.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace zw {

// The header fields are nine int32 in file order and the cells follow them
// without a gap: the image is the record's bytes, on a little-endian machine a
// plain copy. A big-endian one turns each value round as well.
static_assert(sizeof(Labyrinthbild) == Dateigroesse &&
                  offsetof(Labyrinthbild, zellen) == Kopfgroesse &&
                  std::is_trivially_copyable_v<Labyrinthbild>,
              "the file image is the record's bytes");
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "a value's bytes in one order or the other");

namespace {

// Between the file's byte order and the machine's, in place: bytes holds the
// 5009 values of an image.
void dateiordnungTauschen(std::uint8_t* bytes) {
    // Swapping twice gives the old bytes again, so one function serves both directions: 01 02 03
    // 04 becomes 04 03 02 01.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < Dateigroesse; i += 4) {
            std::swap(bytes[i], bytes[i + 3]);
            std::swap(bytes[i + 1], bytes[i + 2]);
        }
    }
}

} // namespace

Dateibild kodieren(const Labyrinthbild& bild) {
    Dateibild bytes;
    std::memcpy(bytes.data(), &bild, Dateigroesse);
    dateiordnungTauschen(bytes.data());
    return bytes;
}

Labyrinthbild dekodieren(std::span<const std::uint8_t> bytes) {
    // Must come before the copy, which takes Dateigroesse bytes whatever the span holds.
    if (bytes.size() < Dateigroesse)
        throw Dateifehler(Fehlercode::LesenHinterEnde);
    Labyrinthbild bild;
    std::memcpy(&bild, bytes.data(), Dateigroesse);
    // Turned round in the copy, since the caller's bytes are const.
    dateiordnungTauschen(reinterpret_cast<std::uint8_t*>(&bild));
    return bild;
}

Labyrinthbild bildVon(const Labyrinthdaten& d, const Oeffnungen& o, std::int32_t eingangSeite,
                      std::int32_t ausgangSeite) {
    Labyrinthbild bild;
    // Filled by position, so the order must match Dateikopf: all nine are int32, and two exchanged
    // values would still compile.
    bild.kopf = {o.EingangSpalte, o.EingangZeile, o.AusgangSpalte, o.AusgangZeile, d.Breite,
                 d.Laenge,        d.Ganghoehe,    eingangSeite,    ausgangSeite};
    bild.zellen = d.Zellen;
    return bild;
}

Ladung vorbereiten(const Labyrinthbild& bild) {
    const Dateikopf& k = bild.kopf;
    return {bild, randfeld(k.EingangSeite, k.EingangSpalte, k.EingangZeile, k.Breite, k.Laenge),
            randfeld(k.AusgangSeite, k.AusgangSpalte, k.AusgangZeile, k.Breite, k.Laenge)};
}

void anwenden(const Ladung& ladung, Labyrinthdaten& d, Oeffnungen& o) {
    const Dateikopf& k = ladung.bild.kopf;
    o.EingangSpalte = k.EingangSpalte;
    o.EingangZeile = k.EingangZeile;
    o.AusgangSpalte = k.AusgangSpalte;
    o.AusgangZeile = k.AusgangZeile;
    d.Breite = k.Breite;
    d.Laenge = k.Laenge;
    d.Ganghoehe = k.Ganghoehe;
    d.Zellen = ladung.bild.zellen;
    // Without a border field the old X and Y stay, although column and row above are already the
    // new ones.
    if (ladung.eingang) {
        o.EingangX = ladung.eingang->x;
        o.EingangY = ladung.eingang->y;
    }
    if (ladung.ausgang) {
        o.AusgangX = ladung.ausgang->x;
        o.AusgangY = ladung.ausgang->y;
    }
}

std::string vorgeschlagenerName(std::int32_t breite, std::int32_t laenge, std::int32_t ganghoehe) {
    return "Labyrinth-" + std::to_string(breite) + "x" + std::to_string(laenge) + "-" +
           std::to_string(ganghoehe);
}

std::string mitEndung(const std::string& pfad) {
    const std::size_t nameAnfang = pfad.find_last_of('/') + 1; // npos + 1 == 0
    // Searched from the name on, so "a.b/maze.v2.txt" finds the dot at 8 and gives "a.b/maze.lab".
    // With no dot, npos makes substr take the whole path.
    const std::size_t punkt = pfad.find('.', nameAnfang);
    return pfad.substr(0, punkt) + ".lab";
}

} // namespace zw
