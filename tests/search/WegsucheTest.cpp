#include "search/Wegsuche.h"

#include "display/FeldFarbe.h"
#include "maze/Erzeugen.h"
#include "search/Suchregel.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace zw {
namespace {

// Records every painted step and wait; the bounds come from the grid's size.
class Protokoll : public Suchbegleiter {
public:
    explicit Protokoll(std::int32_t x, std::int32_t y) : x_(x), y_(y) {}
    std::int32_t grenzeX() override {
        ++grenzAbfragen;
        return x_;
    }
    std::int32_t grenzeY() override { return y_; }
    void schrittMalen(std::int32_t x, std::int32_t y, Wegfeld art) override {
        schritte.push_back({x, y, art});
    }
    void warten(std::int32_t ms) override { wartezeiten.push_back(ms); }

    std::vector<std::tuple<int, int, Wegfeld>> schritte;
    std::vector<int> wartezeiten;
    int grenzAbfragen = 0;

private:
    std::int32_t x_, y_;
};

// The colours the screen shows for a maze of breite x laenge cells.
Farbgitter bildschirm(const Labyrinthdaten& d, int breite, int laenge) {
    Farbgitter bild(2 * breite + 1, 2 * laenge + 1);
    for (int x = 0; x <= 2 * breite; ++x)
        for (int y = 0; y <= 2 * laenge; ++y)
            bild.at(x, y) = farbeVon(d, FeldFarbe(d, x, y));
    return bild;
}

// The walk grid the search reads from that screen.
Suchzustand ausMaze(const Labyrinthdaten& d, int breite, int laenge) {
    Suchzustand s;
    s.Weg.groesseSetzen(2 * breite + 1, 2 * laenge + 1);
    wegEinlesen(s.Weg, bildschirm(d, breite, laenge), d.Pixelfarbe);
    return s;
}

// The walk grid from a picture: '.' walkable, '#' wall.
Suchzustand ausBild(const std::vector<std::string>& bild) {
    Suchzustand s;
    const auto spalten = static_cast<std::int32_t>(bild[0].size());
    const auto zeilen = static_cast<std::int32_t>(bild.size());
    s.Weg.groesseSetzen(spalten, zeilen);
    for (int y = 0; y < zeilen; ++y)
        for (int x = 0; x < spalten; ++x)
            s.Weg.at(x, y) = bild[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.'
                                 ? Wegfeld::Frei
                                 : Wegfeld::Mauer;
    return s;
}

Labyrinthdaten farbig() {
    Labyrinthdaten d;
    d.Hintergrundfarbe = 0xFF0000;
    d.Pixelfarbe = 0x00FFFF;
    return d;
}

TEST(Wegsuche, SeedOneMazeNeeds145AttemptsForA33FieldPath) {
    Labyrinthdaten d = farbig();
    Oeffnungen o;
    Zufall zufall(1);
    Erzeugen(d, o, zufall, 5, 5, false, Oben, Unten);
    Suchzustand s = ausMaze(d, 5, 5);
    Protokoll p(10, 10);
    Besuchen(s, p, {o.EingangX, o.EingangY}, {o.AusgangX, o.AusgangY});
    EXPECT_TRUE(s.Gefunden);
    EXPECT_EQ(s.Versuche, 145);
    EXPECT_EQ(pfadLaenge(s.Weg), 33);
    EXPECT_EQ(s.Weg.at(3, 0), Wegfeld::Pfad);
    EXPECT_EQ(s.Weg.at(9, 10), Wegfeld::Pfad);
    EXPECT_TRUE(p.schritte.empty()); // no animation, nothing painted
    EXPECT_EQ(p.grenzAbfragen, 1);   // input is held during the walk: the bounds are read once
}

TEST(Wegsuche, OpenFieldAfterNewNeeds109AttemptsForA19FieldPath) {
    Labyrinthdaten d = farbig();
    fuelleBytes(d, 15);
    Suchzustand s = ausMaze(d, 5, 5);
    Protokoll p(10, 10);
    Besuchen(s, p, {1, 0}, {9, 10});
    EXPECT_TRUE(s.Gefunden);
    EXPECT_EQ(s.Versuche, 109);
    EXPECT_EQ(pfadLaenge(s.Weg), 19);
}

// With equal colours every field reads walkable and the mouse walks through walls.
TEST(Wegsuche, EqualColoursMakeEveryFieldWalkable) {
    Labyrinthdaten d;
    d.Hintergrundfarbe = d.Pixelfarbe = 0x00FF00;
    Oeffnungen o;
    Zufall zufall(1);
    Erzeugen(d, o, zufall, 5, 5, false, Oben, Unten);
    Suchzustand s = ausMaze(d, 5, 5);
    for (int x = 0; x <= 10; ++x)
        for (int y = 0; y <= 10; ++y)
            ASSERT_EQ(s.Weg.at(x, y), Wegfeld::Frei);
    Protokoll p(10, 10);
    Besuchen(s, p, {0, 0}, {0, 0});
    EXPECT_EQ(s.Versuche, 1);
    EXPECT_TRUE(s.Gefunden);
}

// Up, right, down, left; each step painted and waited for; abandoned ways marked.
TEST(Wegsuche, AnimationPaintsEveryStepInVisitingOrder) {
    Suchzustand s = ausBild({
        "#.#",
        "...",
        "#.#",
    });
    s.MitAnimation = true;
    s.Wartezeit = 7;
    Protokoll p(2, 2);
    Besuchen(s, p, {1, 0}, {1, 2});
    constexpr Wegfeld P = Wegfeld::Pfad;
    constexpr Wegfeld I = Wegfeld::Irrweg;
    const std::vector<std::tuple<int, int, Wegfeld>> erwartet = {
        {1, 0, P}, {1, 1, P}, {2, 1, P}, {2, 1, I}, {1, 2, P},
    };
    EXPECT_EQ(p.schritte, erwartet);
    EXPECT_EQ(p.wartezeiten, std::vector<int>(5, 7));
    // (1,0): up out, right wall, down -> (1,1): up visited, right (2,1): 4 calls,
    // down finds; then left of (1,1) and left of (1,0) still count.
    EXPECT_EQ(s.Versuche, 1 + 1 + 1 + 1 + 1 + 4 + 1 + 1 + 1 + 1);
    EXPECT_EQ(s.Weg.at(2, 1), Wegfeld::Irrweg);
    EXPECT_EQ(s.Weg.at(0, 1), Wegfeld::Frei);
    EXPECT_EQ(pfadLaenge(s.Weg), 3);
}

TEST(Wegsuche, UnreachableExitLeavesEverythingAbandoned) {
    Suchzustand s = ausBild({
        "...",
        "###",
        "...",
    });
    Protokoll p(2, 2);
    Besuchen(s, p, {0, 0}, {2, 2});
    EXPECT_FALSE(s.Gefunden);
    EXPECT_EQ(pfadLaenge(s.Weg), 0);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(s.Weg.at(x, 0), Wegfeld::Irrweg);
    // 3 entered fields try 4 neighbours each: 1 + 3 * 4 calls.
    EXPECT_EQ(s.Versuche, 13);
}

TEST(Wegsuche, StartOutsideTheGridEndsAfterOneAttempt) {
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{11, 3}, std::pair{3, 11}, std::pair{0, -5}}) {
        Labyrinthdaten d = farbig();
        fuelleBytes(d, 15);
        Suchzustand s = ausMaze(d, 5, 5);
        Protokoll p(10, 10);
        Besuchen(s, p, {x, y}, {9, 10});
        EXPECT_EQ(s.Versuche, 1);
        EXPECT_FALSE(s.Gefunden);
    }
}

// A negative wait ends the search at the first painted step, before any wait.
TEST(Wegsuche, NegativeWaitIsARangeErrorAfterTheFirstPaint) {
    Suchzustand s = ausBild({"..."});
    s.MitAnimation = true;
    s.Wartezeit = -1;
    Protokoll p(2, 0);
    EXPECT_THROW(Besuchen(s, p, {0, 0}, {2, 0}), Bereichsfehler);
    EXPECT_EQ(p.schritte.size(), 1u);
    EXPECT_TRUE(p.wartezeiten.empty());
}

// Bounds larger than the walk grid are an index error, not a read outside it.
TEST(Wegsuche, BoundsBeyondTheWalkGridAreARangeError) {
    Suchzustand s = ausBild({"..."});
    Protokoll p(5, 0);
    EXPECT_THROW(Besuchen(s, p, {0, 0}, {9, 9}), Bereichsfehler);
}

// The deepest walks the table allows: the open field of the widest maze (50 cells)
// at the longest length that can be typed (99 cells), 101 x 199 fields and
// thousands of nested steps; and a serpentine that nests every field.
TEST(Wegsuche, SurvivesTheDeepestWalks) {
    Labyrinthdaten d = farbig();
    fuelleBytes(d, 15);
    Suchzustand offen = ausMaze(d, 50, 99);
    Protokoll p(100, 198);
    Besuchen(offen, p, {1, 0}, {99, 198});
    EXPECT_TRUE(offen.Gefunden);

    std::vector<std::string> schlange;
    for (int y = 0; y < 199; ++y)
        schlange.push_back(
            y % 2 == 0 ? std::string(101, '.')
                       : (y % 4 == 1 ? std::string(100, '#') + "." : "." + std::string(100, '#')));
    Suchzustand s = ausBild(schlange);
    Protokoll q(100, 198);
    Besuchen(s, q, {0, 0}, {0, 198});
    EXPECT_TRUE(s.Gefunden);
    EXPECT_EQ(pfadLaenge(s.Weg), 100 * 101 + 99); // every row and every gap
}

// Only the passage colour is walkable; fields the screen does not have are walls,
// as when the settings ask for more rows than the grid shows.
TEST(Wegsuche, ReadBackColoursBecomeTheWalkGrid) {
    Farbgitter gelesen(3, 2, 0x111111);
    gelesen.at(0, 0) = gelesen.at(2, 1) = gelesen.at(1, 1) = 0x00FFFF;
    Weggitter weg(3, 3, Wegfeld::Irrweg);
    wegEinlesen(weg, gelesen, 0x00FFFF);
    const auto F = Wegfeld::Frei;
    const auto M = Wegfeld::Mauer;
    for (const auto& [x, y, soll] : std::vector<std::tuple<int, int, Wegfeld>>{{0, 0, F},
                                                                               {1, 0, M},
                                                                               {2, 0, M},
                                                                               {0, 1, M},
                                                                               {1, 1, F},
                                                                               {2, 1, F},
                                                                               {0, 2, M},
                                                                               {1, 2, M},
                                                                               {2, 2, M}}) {
        EXPECT_EQ(weg.at(x, y), soll) << x << ", " << y;
    }
}

TEST(Wegsuche, ColourChecksNameWhatCouldNotBeSeen) {
    constexpr Farbe Gelb = 1, Gruen = 2, Rot = 3;
    struct Fall {
        Farbe loesung, irrweg, passage;
        bool animation;
        Farbeinwand soll;
    };
    for (const Fall& f : std::vector<Fall>{
             {Gruen, Rot, Gelb, true, Farbeinwand::Keiner},
             {Gelb, Rot, Gelb, false, Farbeinwand::PfadUnsichtbar},
             {Gelb, Gelb, Gelb, true, Farbeinwand::PfadUnsichtbar}, // the first check wins
             {Gruen, Gelb, Gelb, true, Farbeinwand::AnimationUnsichtbar},
             {Gruen, Gruen, Gelb, true, Farbeinwand::AnimationUnsichtbar},
             {Gruen, Gelb, Gelb, false, Farbeinwand::Keiner}, // unseen steps need no colour
         }) {
        EXPECT_EQ(suchfarbenPruefen(f.loesung, f.irrweg, f.passage, f.animation), f.soll)
            << f.loesung << " " << f.irrweg << " " << f.passage << " " << f.animation;
    }
}

TEST(Weggitter, AccessOutsideIsARangeError) {
    Weggitter w;
    w.groesseSetzen(3, 2);
    EXPECT_NO_THROW(w.at(2, 1));
    EXPECT_THROW(w.at(3, 0), Bereichsfehler);
    EXPECT_THROW(w.at(0, 2), Bereichsfehler);
    EXPECT_THROW(w.at(-1, 0), Bereichsfehler);
    EXPECT_THROW(w.groesseSetzen(-1, 3), Bereichsfehler);
}

// A stack deep enough for the plain recursion of the longest walk, taken from
// the system once and used by every thread that runs on it, with a page below
// it that stops an overflow. Under an emulator a thread's own stack of this
// size may stay in memory after the thread ended, thousands of times over.
void* tieferStapel(std::size_t groesse) {
    static void* const stapel = [groesse] {
        const auto seite = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        void* bereich = ::mmap(nullptr, groesse + seite, PROT_READ | PROT_WRITE,
                               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (bereich == MAP_FAILED || ::mprotect(bereich, seite, PROT_NONE) != 0)
            return static_cast<void*>(nullptr);
        return static_cast<void*>(static_cast<char*>(bereich) + seite);
    }();
    return stapel;
}

// Runs f on a thread with a stack deep enough for the plain recursion of the
// longest walk; an error of f is raised again here.
void mitTiefemStapel(const std::function<void()>& f) {
    struct Auftrag {
        const std::function<void()>& f;
        std::exception_ptr fehler;
    } auftrag{f, nullptr};
    constexpr std::size_t Groesse = std::size_t{1} << 30;
    void* stapel = tieferStapel(Groesse);
    ASSERT_NE(stapel, nullptr) << "no room for the deep stack";
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstack(&attr, stapel, Groesse);
    pthread_t faden;
    const auto lauf = [](void* a) -> void* {
        auto& auf = *static_cast<Auftrag*>(a);
        try {
            auf.f();
        } catch (...) {
            auf.fehler = std::current_exception();
        }
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&faden, &attr, lauf, &auftrag), 0);
    pthread_join(faden, nullptr);
    pthread_attr_destroy(&attr);
    if (auftrag.fehler)
        std::rethrow_exception(auftrag.fehler);
}

// The walk and its rule in plain recursive form, on the same grid and bounds:
// the walk grid, the count, the flag, every painted step and wait, and whether
// and where an error ends the walk must be the same.
void vergleichen(const Suchzustand& vorlage, std::int32_t grenzeX, std::int32_t grenzeY, Feld start,
                 Feld ziel) {
    Suchzustand schnell = vorlage, regel = vorlage;
    Protokoll p1(grenzeX, grenzeY), p2(grenzeX, grenzeY);
    bool fehler1 = false, fehler2 = false;
    try {
        Besuchen(schnell, p1, start, ziel);
    } catch (const Bereichsfehler&) {
        fehler1 = true;
    }
    mitTiefemStapel([&] {
        try {
            regel::Besuchen(regel, p2, start, ziel);
        } catch (const Bereichsfehler&) {
            fehler2 = true;
        }
    });
    ASSERT_EQ(fehler1, fehler2);
    ASSERT_EQ(schnell.Versuche, regel.Versuche);
    ASSERT_EQ(schnell.Gefunden, regel.Gefunden);
    ASSERT_EQ(p1.schritte, p2.schritte);
    ASSERT_EQ(p1.wartezeiten, p2.wartezeiten);
    ASSERT_TRUE(schnell.Weg == regel.Weg);
}

// Thousands of searches: constructed mazes of every size with and without free
// walls and every pair of sides, the open field after "new", equal colours; with
// and without animation; the bounds of the grid, smaller ones, larger ones that
// run into the grid's end, and starts and exits anywhere, also outside.
TEST(Wegsuche, MatchesThePlainRecursionOnThousandsOfSearches) {
    std::mt19937 faelle(4711);
    const auto zahl = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(faelle);
    };
    for (int fall = 0; fall < 3000; ++fall) {
        const int art = fall % 10; // 0..5 maze, 6..7 open field, 8 equal colours, 9 free walls
        const bool freieMauern = art == 9 || (art < 6 && zahl(0, 1) == 1);
        const std::int32_t breite = freieMauern ? zahl(5, 50) : zahl(1, 50);
        const std::int32_t laenge = freieMauern ? zahl(5, 100) : zahl(1, 100);
        const std::int32_t ein = zahl(0, 3), aus = zahl(0, 3);
        SCOPED_TRACE(testing::Message() << "case " << fall << ": " << breite << "x" << laenge
                                        << " sides " << ein << "," << aus);
        Labyrinthdaten d = farbig();
        if (art == 8)
            d.Pixelfarbe = d.Hintergrundfarbe;
        Oeffnungen o;
        Zufall zufall(static_cast<std::uint32_t>(faelle()));
        Erzeugen(d, o, zufall, breite, laenge, freieMauern, ein, aus);
        if (art == 6 || art == 7)
            fuelleBytes(d, 15);
        Suchzustand vorlage = ausMaze(d, breite, laenge);
        // Animation only on small grids: every step is recorded.
        vorlage.MitAnimation = breite * laenge <= 100 && zahl(0, 1) == 1;
        vorlage.Wartezeit = zahl(0, 5) == 0 ? -1 : 3;
        std::int32_t grenzeX = 2 * breite, grenzeY = 2 * laenge;
        const int grenzen = zahl(0, 9);
        if (grenzen == 0)
            grenzeX = zahl(-1, grenzeX);
        else if (grenzen == 1)
            grenzeY = zahl(-1, grenzeY);
        else if (grenzen == 2)
            grenzeX += zahl(1, 3);
        else if (grenzen == 3)
            grenzeY += zahl(1, 3);
        Feld start{o.EingangX, o.EingangY}, ziel{o.AusgangX, o.AusgangY};
        if (zahl(0, 4) == 0)
            start = {zahl(-1, 2 * breite + 1), zahl(-1, 2 * laenge + 1)};
        if (zahl(0, 4) == 0)
            ziel = {zahl(-1, 2 * breite + 1), zahl(-1, 2 * laenge + 1)};
        vergleichen(vorlage, grenzeX, grenzeY, start, ziel);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace zw
