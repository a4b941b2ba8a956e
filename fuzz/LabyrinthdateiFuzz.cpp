// Any bytes as a maze file: what the open command decodes, derives and applies,
// and then what the grid, the size rule and the search make of it.
//
// The bytes past the 20036 of the image, which the program ignores, stand for what
// the user does next: the first picks the length typed into the settings (5 to 99),
// the second sets bit 0 for an animated search, bit 1 for a negative wait and bit 2
// for equal background and passage colours.

#include "display/FeldFarbe.h"
#include "display/Fenstergroesse.h"
#include "maze/Einstellbereiche.h"
#include "maze/Laufzeitfehler.h"
#include "mazefile/Labyrinthdatei.h"
#include "search/Wegsuche.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>
#include <vector>

namespace zw {
namespace {

[[noreturn]] void fehlschlag(const char* was) {
    std::fprintf(stderr, "failed: %s\n", was);
    std::abort();
}
void pruefe(bool bedingung, const char* was) {
    if (!bedingung)
        fehlschlag(was);
}

bool passtIn32(std::int64_t wert) {
    return wert >= std::numeric_limits<std::int32_t>::min() &&
           wert <= std::numeric_limits<std::int32_t>::max();
}

// The border field in 64 bits, to tell a right overflow from a wrong one.
bool randfeldPasst(std::int32_t seite, std::int64_t c, std::int64_t r, std::int64_t breite,
                   std::int64_t laenge) {
    switch (seite) {
    case Oben:
        return passtIn32(2 * c) && passtIn32(2 * c - 1);
    case Rechts:
        return passtIn32(2 * breite) && passtIn32(2 * r) && passtIn32(2 * r - 1);
    case Unten:
        return passtIn32(2 * c) && passtIn32(2 * c - 1) && passtIn32(2 * laenge);
    case Links:
        return passtIn32(2 * r) && passtIn32(2 * r - 1);
    default:
        return true;
    }
}

// The size rule against its value in 64 bits: either the cut value or Ueberlauf
// exactly when a step leaves 32 bits.
void pruefeMass(std::int32_t feld, std::int32_t anzahl, std::int32_t zugabe, std::int32_t kappe) {
    const std::int64_t f1 = std::int64_t{feld} + 1;
    const std::int64_t produkt = f1 * anzahl;
    const bool passt = passtIn32(f1) && passtIn32(produkt) && passtIn32(produkt + zugabe);
    try {
        const std::int32_t mass = fensterMass(feld, anzahl, zugabe, kappe);
        pruefe(passt, "fensterMass missed an overflow");
        pruefe(mass == std::min<std::int64_t>(produkt + zugabe, kappe), "fensterMass value");
    } catch (const Ueberlauf&) {
        pruefe(!passt, "fensterMass overflowed without cause");
    }
}

class Begleiter : public Suchbegleiter {
public:
    Begleiter(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}
    std::int32_t grenzeX() override { return x_; }
    std::int32_t grenzeY() override { return y_; }
    void schrittMalen(std::int32_t x, std::int32_t y, Wegfeld art) override {
        pruefe(x >= 0 && x <= x_ && y >= 0 && y <= y_, "painted outside the grid");
        pruefe(art == Wegfeld::Pfad || art == Wegfeld::Irrweg, "painted kind");
    }
    void warten(std::int32_t millisekunden) override {
        pruefe(millisekunden >= 0, "waited a negative time");
    }

private:
    std::int32_t x_;
    std::int32_t y_;
};

// After the walk: a found path joins start and exit through path fields only; an
// unsuccessful walk leaves no path; walls stay walls.
void pruefeSuche(const Suchzustand& s, const Weggitter& vorher, Feld start, Feld ziel) {
    const Weggitter& weg = s.Weg;
    const std::int32_t sp = weg.spalten();
    const std::int32_t ze = weg.zeilen();
    pruefe(s.Versuche >= 1, "no attempt counted");
    for (std::int32_t x = 0; x < sp; ++x)
        for (std::int32_t y = 0; y < ze; ++y) {
            const Wegfeld nachher = weg.at(x, y);
            if (vorher.at(x, y) == Wegfeld::Mauer)
                pruefe(nachher == Wegfeld::Mauer, "entered a wall");
            if (!s.Gefunden)
                pruefe(nachher != Wegfeld::Pfad, "path without a find");
        }
    if (!s.Gefunden)
        return;
    const auto drin = [&](Feld f) { return f.x >= 0 && f.x < sp && f.y >= 0 && f.y < ze; };
    pruefe(drin(start) && drin(ziel), "find outside the grid");
    pruefe(weg.at(start.x, start.y) == Wegfeld::Pfad && weg.at(ziel.x, ziel.y) == Wegfeld::Pfad,
           "start or goal not on the path");
    Feldgitter<std::uint8_t> erreicht(sp, ze);
    std::vector<Feld> offen{start};
    erreicht.at(start.x, start.y) = 1;
    while (!offen.empty()) {
        const Feld f = offen.back();
        offen.pop_back();
        for (const Richtung& r : Richtungen) {
            const Feld n{f.x + r.schrittC, f.y + r.schrittR};
            if (drin(n) && erreicht.at(n.x, n.y) == 0 && weg.at(n.x, n.y) == Wegfeld::Pfad) {
                erreicht.at(n.x, n.y) = 1;
                offen.push_back(n);
            }
        }
    }
    pruefe(erreicht.at(ziel.x, ziel.y) == 1, "path is broken");
}

void durchlaufen(std::span<const std::uint8_t> bytes) {
    Labyrinthbild bild;
    Ladung ladung;
    try {
        bild = dekodieren(bytes);
    } catch (const Dateifehler& e) {
        pruefe(bytes.size() < Dateigroesse && e.code() == Fehlercode::LesenHinterEnde,
               "short file");
        return;
    }
    const Dateikopf& k = bild.kopf;
    const bool passt =
        randfeldPasst(k.EingangSeite, k.EingangSpalte, k.EingangZeile, k.Breite, k.Laenge) &&
        randfeldPasst(k.AusgangSeite, k.AusgangSpalte, k.AusgangZeile, k.Breite, k.Laenge);
    try {
        ladung = vorbereiten(bild);
    } catch (const Ueberlauf&) {
        pruefe(!passt, "overflow without cause");
        return;
    }
    pruefe(passt, "overflow missed");
    const Dateibild neu = kodieren(bild);
    pruefe(std::equal(neu.begin(), neu.end(), bytes.begin()), "image not as read");

    // The window as after start: everything 0, the entrance and exit fields too.
    Labyrinthdaten d;
    Oeffnungen o;
    anwenden(ladung, d, o);
    pruefe(d.Zellen == bild.zellen && d.Breite == k.Breite && d.Laenge == k.Laenge &&
               d.Ganghoehe == k.Ganghoehe,
           "record not as the file");
    pruefe(gueltigeSeite(k.EingangSeite) || (o.EingangX == 0 && o.EingangY == 0),
           "entrance field set without a side");

    // The settings clamp what the file says; a length up to 99 can be typed.
    const std::size_t rest = bytes.size() - Dateigroesse;
    const std::int32_t w = BreiteBereich.begrenzt(k.Breite);
    const std::int32_t l = rest > 0 ? LaengeBereich.kleinster + bytes[Dateigroesse] % 95
                                    : LaengeBereich.begrenzt(k.Laenge);
    const std::uint8_t aktion = rest > 1 ? bytes[Dateigroesse + 1] : 0;
    const std::int32_t gang = GanghoeheBereich.begrenzt(k.Ganghoehe);
    const std::int32_t spalten = 2 * w + 1;
    const std::int32_t zeilen = 2 * l + 1;

    pruefeMass(gang, spalten, FensterzugabeBreite, KappeOeffnen.breite);
    pruefeMass(gang, zeilen, FensterzugabeHoehe, KappeOeffnen.hoehe);
    // The rule itself at any 32-bit input.
    pruefeMass(k.Ganghoehe, k.Breite, FensterzugabeBreite, KappeGanghoehe.breite);
    pruefeMass(k.Ganghoehe, k.Laenge, FensterzugabeHoehe, KappeGanghoehe.hoehe);

    // Every field the grid can show has a cell in the table: FeldFarbe must not fail.
    // The screen shows the two colours, or one where the user chose them equal.
    d.Hintergrundfarbe = 1;
    d.Pixelfarbe = (aktion & 4) != 0 ? 1 : 2;
    Farbgitter bildschirm(spalten, zeilen);
    for (std::int32_t x = 0; x < spalten; ++x)
        for (std::int32_t y = 0; y < zeilen; ++y) {
            const Farbrolle rolle = FeldFarbe(d, x, y);
            if (x % 2 == 1 && y % 2 == 1)
                pruefe(rolle == Farbrolle::Passage, "cell not walkable");
            if (x % 2 == 0 && y % 2 == 0)
                pruefe(rolle == Farbrolle::Hintergrund, "post walkable");
            bildschirm.at(x, y) = farbeVon(d, rolle);
        }
    Suchzustand s;
    s.Weg.groesseSetzen(spalten, zeilen);
    wegEinlesen(s.Weg, bildschirm, d.Pixelfarbe);

    s.MitAnimation = (aktion & 1) != 0;
    s.Wartezeit = (aktion & 2) != 0 ? -1 : 0;
    const Weggitter vorher = s.Weg;
    const Feld start{o.EingangX, o.EingangY};
    const Feld ziel{o.AusgangX, o.AusgangY};
    Begleiter begleiter(2 * w, 2 * l);
    try {
        Besuchen(s, begleiter, start, ziel);
    } catch (const Bereichsfehler&) {
        // Only a negative wait ends the walk early, at its first painted step.
        pruefe(s.MitAnimation && s.Wartezeit < 0, "range error in the search");
        return;
    }
    pruefeSuche(s, vorher, start, ziel);
}

} // namespace
} // namespace zw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    zw::durchlaufen({daten, groesse});
    return 0;
}
