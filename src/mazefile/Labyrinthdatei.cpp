#include "mazefile/Labyrinthdatei.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace zw {
namespace {

void schreibeGanzzahl(std::uint8_t* p, std::int32_t wert) {
    const auto u = static_cast<std::uint32_t>(wert);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u >> 16);
    p[3] = static_cast<std::uint8_t>(u >> 24);
}

std::int32_t leseGanzzahl(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

// The header fields in file order, for both directions.
template <typename Kopf> auto kopfFelder(Kopf& k) {
    return std::array{&k.EingangSpalte, &k.EingangZeile, &k.AusgangSpalte,
                      &k.AusgangZeile,  &k.Breite,       &k.Laenge,
                      &k.Ganghoehe,     &k.EingangSeite, &k.AusgangSeite};
}

} // namespace

// The header fields are nine int32 in file order and the cells follow them
// without a gap: on a little-endian machine the image is a plain copy.
constexpr bool KopieGenuegt =
    std::endian::native == std::endian::little && sizeof(Labyrinthbild) == Dateigroesse &&
    offsetof(Labyrinthbild, zellen) == Kopfgroesse && std::is_trivially_copyable_v<Labyrinthbild>;

Dateibild kodieren(const Labyrinthbild& bild) {
    Dateibild bytes;
    std::uint8_t* p = bytes.data();
    if constexpr (KopieGenuegt) {
        std::memcpy(p, &bild, Dateigroesse);
        return bytes;
    }
    for (const std::int32_t* feld : kopfFelder(bild.kopf)) {
        schreibeGanzzahl(p, *feld);
        p += 4;
    }
    for (Zelle z : bild.zellen) {
        schreibeGanzzahl(p, z);
        p += 4;
    }
    return bytes;
}

Labyrinthbild dekodieren(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < Dateigroesse)
        throw Dateifehler(Fehlercode::LesenHinterEnde);
    Labyrinthbild bild;
    const std::uint8_t* p = bytes.data();
    if constexpr (KopieGenuegt) {
        std::memcpy(&bild, p, Dateigroesse);
        return bild;
    }
    for (std::int32_t* feld : kopfFelder(bild.kopf)) {
        *feld = leseGanzzahl(p);
        p += 4;
    }
    for (Zelle& z : bild.zellen) {
        z = leseGanzzahl(p);
        p += 4;
    }
    return bild;
}

Labyrinthbild bildVon(const Labyrinthdaten& d, const Oeffnungen& o, std::int32_t eingangSeite,
                      std::int32_t ausgangSeite) {
    Labyrinthbild bild;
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
    const std::size_t punkt = pfad.find('.', nameAnfang);
    return pfad.substr(0, punkt) + ".lab";
}

} // namespace zw
