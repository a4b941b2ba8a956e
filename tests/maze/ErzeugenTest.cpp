#include "maze/Erzeugen.h"

#include "maze/Erzeugungsregel.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace zw {
namespace {

// Passages between cells of the maze, each counted once, and the border bits.
struct Zaehlung {
    int gaenge = 0;
    int randbits = 0;
    bool symmetrisch = true;
    bool werteGueltig = true;
};

Zaehlung zaehlen(const Labyrinthdaten& d, int breite, int laenge) {
    Zaehlung z;
    for (int c = 1; c <= breite; ++c)
        for (int r = 1; r <= laenge; ++r) {
            const Zelle v = zelle(d, c, r);
            z.werteGueltig = z.werteGueltig && v >= 1 && v <= 15;
            for (std::size_t i = 0; i < 4; ++i) {
                if ((v & Richtungen[i].bit) == 0)
                    continue;
                const int nc = c + Richtungen[i].schrittC;
                const int nr = r + Richtungen[i].schrittR;
                if (nc < 1 || nc > breite || nr < 1 || nr > laenge) {
                    ++z.randbits;
                    continue;
                }
                const Zelle gegen = Richtungen[static_cast<std::size_t>(Richtungen[i].gegen)].bit;
                z.symmetrisch = z.symmetrisch && (zelle(d, nc, nr) & gegen) != 0;
                if (i == Rechts || i == Unten)
                    ++z.gaenge;
            }
        }
    return z;
}

// How many cells of the maze the passages reach from cell (1, 1); a perfect maze
// reaches all of them, from any cell.
int erreichbar(const Labyrinthdaten& d, int breite, int laenge) {
    std::vector<bool> gesehen(static_cast<std::size_t>(breite * laenge), false);
    const auto index = [laenge](int c, int r) {
        return static_cast<std::size_t>((c - 1) * laenge + r - 1);
    };
    std::vector<std::pair<int, int>> offen{{1, 1}};
    gesehen[index(1, 1)] = true;
    int anzahl = 0;
    while (!offen.empty()) {
        const auto [c, r] = offen.back();
        offen.pop_back();
        ++anzahl;
        for (const Richtung& richtung : Richtungen) {
            const int nc = c + richtung.schrittC;
            const int nr = r + richtung.schrittR;
            if ((zelle(d, c, r) & richtung.bit) == 0 || nc < 1 || nc > breite || nr < 1 ||
                nr > laenge || gesehen[index(nc, nr)])
                continue;
            gesehen[index(nc, nr)] = true;
            offen.push_back({nc, nr});
        }
    }
    return anzahl;
}

// Counting passages is not enough: a 3 x 3 maze with a loop in its top left and
// the cell at the bottom right cut off has N - 1 symmetric passages and valid
// cells, but not every cell can be reached.
TEST(Erzeugen, ReachabilityFindsALoopBesideACutOffCell) {
    const Zelle zeilen[3][3] = {
        {6, 14, 12}, {7, 9, 1}, {3, 8, 4}, // the last one opens only through the border
    };
    Labyrinthdaten d;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            zelle(d, c, r) = zeilen[r - 1][c - 1];
    const Zaehlung z = zaehlen(d, 3, 3);
    EXPECT_TRUE(z.werteGueltig);
    EXPECT_TRUE(z.symmetrisch);
    EXPECT_EQ(z.gaenge, 3 * 3 - 1);
    EXPECT_EQ(erreichbar(d, 3, 3), 8);
}

// Mazes whose every cell is known, each built from its seed with the entrance on
// top and the exit at the bottom: rows from the top, in each row the columns from
// the left; then entrance cell, exit cell, entrance field, exit field; then the
// random state left behind. The first one's hunts land on the same cells whichever
// cell a hunt resumes from; the second's do not, and the third has free walls,
// whose draws take the row before the column.
struct BekanntesLabyrinth {
    struct {
        std::uint32_t saat;
        int breite;
        int laenge;
        bool freieMauern;
    } aufbau;
    Zelle zellen[7][7];
    Oeffnungen oeffnung;
    std::uint32_t saatDanach;
};

const BekanntesLabyrinth BekannteLabyrinthe[] = {
    {{1, 5, 5, false},
     {
         {4, 7, 10, 10, 12},
         {5, 5, 6, 12, 5},
         {7, 9, 5, 3, 9},
         {5, 6, 9, 2, 12},
         {1, 3, 10, 10, 13},
     },
     {2, 1, 5, 5, 3, 0, 9, 10},
     3546253205u},
    {{3, 5, 5, false},
     {
         {6, 10, 10, 10, 13},
         {1, 6, 10, 12, 5},
         {4, 7, 8, 3, 9},
         {3, 11, 10, 14, 12},
         {2, 10, 10, 9, 5},
     },
     {5, 1, 5, 5, 9, 0, 9, 10},
     4225053623u},
    {{1, 7, 7, true},
     {
         {6, 12, 6, 10, 12, 7, 8},
         {5, 7, 9, 6, 11, 15, 12},
         {5, 7, 10, 9, 6, 15, 9},
         {1, 5, 6, 10, 13, 7, 12},
         {6, 11, 15, 14, 11, 11, 9},
         {7, 10, 9, 7, 10, 12, 4},
         {1, 2, 10, 11, 12, 3, 9},
     },
     {6, 1, 5, 7, 11, 0, 9, 14},
     2530941731u},
};

// Entrance cell, exit cell, entrance field, exit field, as the failure shows them.
std::array<std::int32_t, 8> felder(const Oeffnungen& o) {
    return {o.EingangSpalte, o.EingangZeile, o.AusgangSpalte, o.AusgangZeile,
            o.EingangX,      o.EingangY,     o.AusgangX,      o.AusgangY};
}

// One seed always builds one exact maze: its cells, openings and the random state
// it leaves behind.
TEST(Erzeugen, SeedsBuildTheKnownMazes) {
    for (const BekanntesLabyrinth& fall : BekannteLabyrinthe) {
        const auto [saat, breite, laenge, freieMauern] = fall.aufbau;
        SCOPED_TRACE(testing::Message() << "seed " << saat << ", " << breite << "x" << laenge
                                        << (freieMauern ? ", free walls" : ""));
        Labyrinthdaten d;
        Oeffnungen o;
        Zufall zufall(saat);
        Erzeugen(d, o, zufall, breite, laenge, freieMauern, Oben, Unten);
        for (int r = 1; r <= laenge; ++r)
            for (int c = 1; c <= breite; ++c)
                EXPECT_EQ(zelle(d, c, r), fall.zellen[r - 1][c - 1]) << "cell " << c << "," << r;
        EXPECT_EQ(felder(o), felder(fall.oeffnung));
        EXPECT_EQ(zufall.saat(), fall.saatDanach);
    }
}

TEST(Zufall, DrawIsTheUpperHalfOfTheProductWithTheAdvancedSeed) {
    Zufall z(1);
    EXPECT_EQ(z.ziehe(1000000), static_cast<std::int32_t>((134775814ull * 1000000ull) >> 32));
    EXPECT_EQ(z.saat(), 134775814u);
    Zufall w(0xFFFFFFFFu);
    w.ziehe(7); // wraps modulo 2^32
    EXPECT_EQ(w.saat(), 0xFFFFFFFFu * 134775813u + 1u);
    EXPECT_EQ(Zufall(5).ziehe(0), 0);
}

TEST(Zufall, SeedIsTheTimeOfDayInMilliseconds) {
    EXPECT_EQ(saatAusTageszeit(0, 0, 0, 0), 0u);
    EXPECT_EQ(saatAusTageszeit(13, 2, 3, 4), ((13u * 60 + 2) * 60 + 3) * 1000 + 4);
    EXPECT_EQ(saatAusTageszeit(23, 59, 59, 999), 86399999u);
    EXPECT_LE(saatJetzt(), 86399999u);
}

// Without free walls every maze is perfect: N - 1 passages, symmetric, every cell
// reachable, cells 1 to 15, border bits only at entrance and exit.
TEST(Erzeugen, BuildsPerfectMazesOfEverySize) {
    const std::tuple<int, int, int, int> faelle[] = {
        {5, 5, Oben, Unten},      {50, 50, Links, Rechts}, {50, 100, Unten, Oben},
        {25, 15, Rechts, Rechts}, {7, 33, Links, Oben},    {1, 1, Oben, Unten},
        {2, 1, Links, Rechts},
    };
    for (auto [breite, laenge, ein, aus] : faelle)
        for (std::uint32_t saat : {1u, 2u, 77u, 86399999u}) {
            SCOPED_TRACE(testing::Message() << breite << "x" << laenge << " seed " << saat);
            Labyrinthdaten d;
            Oeffnungen o;
            Zufall zufall(saat);
            Erzeugen(d, o, zufall, breite, laenge, false, ein, aus);
            const Zaehlung z = zaehlen(d, breite, laenge);
            EXPECT_TRUE(z.werteGueltig);
            EXPECT_TRUE(z.symmetrisch);
            EXPECT_EQ(z.gaenge, breite * laenge - 1);
            EXPECT_EQ(erreichbar(d, breite, laenge), breite * laenge);
            const bool gemeinsam = o.EingangSpalte == o.AusgangSpalte &&
                                   o.EingangZeile == o.AusgangZeile && ein == aus;
            EXPECT_EQ(z.randbits, gemeinsam ? 1 : 2);
            EXPECT_EQ(randfeld(ein, o.EingangSpalte, o.EingangZeile, breite, laenge),
                      (Feld{o.EingangX, o.EingangY}));
            EXPECT_EQ(randfeld(aus, o.AusgangSpalte, o.AusgangZeile, breite, laenge),
                      (Feld{o.AusgangX, o.AusgangY}));
        }
}

bool amRand(int c, int r, int breite, int laenge) {
    return c == 1 || r == 1 || c == breite || r == laenge;
}

// Free walls add exactly one passage per column, never between two edge cells and
// never through the border.
TEST(Erzeugen, FreeWallsAddOnePassagePerColumnInside) {
    for (auto [breite, laenge] : {std::pair{5, 5}, std::pair{50, 50}, std::pair{12, 40}})
        for (std::uint32_t saat : {3u, 4u, 5u}) {
            SCOPED_TRACE(testing::Message() << breite << "x" << laenge << " seed " << saat);
            Labyrinthdaten ohne, mit;
            Oeffnungen o1, o2;
            Zufall z1(saat), z2(saat);
            Erzeugen(ohne, o1, z1, breite, laenge, false, 5, 5);
            Erzeugen(mit, o2, z2, breite, laenge, true, 5, 5);
            const Zaehlung z = zaehlen(mit, breite, laenge);
            EXPECT_TRUE(z.symmetrisch);
            EXPECT_EQ(z.randbits, 0);
            EXPECT_EQ(z.gaenge, breite * laenge - 1 + breite);
            // The same draws carve the same tree first; the extras join a cell inside.
            for (int c = 1; c <= breite; ++c)
                for (int r = 1; r <= laenge; ++r) {
                    const Zelle neu = zelle(mit, c, r) & ~zelle(ohne, c, r);
                    ASSERT_EQ(zelle(ohne, c, r) & ~zelle(mit, c, r), 0);
                    for (std::size_t i = 0; i < 4; ++i) {
                        if (neu & Richtungen[i].bit) {
                            EXPECT_FALSE(amRand(c, r, breite, laenge) &&
                                         amRand(c + Richtungen[i].schrittC,
                                                r + Richtungen[i].schrittR, breite, laenge));
                        }
                    }
                }
        }
}

TEST(Erzeugen, CellsOutsideTheMazeKeepTheirValues) {
    Labyrinthdaten d;
    fuelleBytes(d, 15);
    Oeffnungen o;
    Zufall zufall(9);
    Erzeugen(d, o, zufall, 25, 15, true, Oben, Unten);
    for (int c = 1; c <= TabelleSpalten; ++c)
        for (int r = 1; r <= TabelleZeilen; ++r) {
            if (c > 25 || r > 15) {
                ASSERT_EQ(zelle(d, c, r), 252645135) << c << "," << r;
            } else {
                ASSERT_LE(zelle(d, c, r), 15) << c << "," << r;
            }
        }
}

// A side outside 0..3 makes no opening, draws nothing and keeps the fields.
TEST(Erzeugen, SideOutsideTheRangeLeavesItsOpeningAlone) {
    for (std::int32_t seite : {-1, 4, 1000}) {
        SCOPED_TRACE(seite);
        Labyrinthdaten d;
        Oeffnungen o{11, 12, 13, 14, 15, 16, 17, 18};
        Zufall zufall(21);
        Erzeugen(d, o, zufall, 9, 9, false, seite, seite);
        EXPECT_EQ(o, (Oeffnungen{11, 12, 13, 14, 15, 16, 17, 18}));
        EXPECT_EQ(zaehlen(d, 9, 9).randbits, 0);

        // A top entrance costs exactly one draw more than no entrance.
        Labyrinthdaten d2;
        Oeffnungen o2;
        Zufall mitEingang(21);
        Erzeugen(d2, o2, mitEingang, 9, 9, false, Oben, seite);
        Zufall danach(zufall.saat());
        danach.ziehe(1);
        EXPECT_EQ(danach.saat(), mitEingang.saat());
        EXPECT_EQ(o2.AusgangX, 0);
    }
}

// A size beyond the table clears the cells in column order until the first one
// outside the table, then raises the range error; a size below 1 clears nothing.
// Either way nothing is drawn and the openings stay.
TEST(Erzeugen, SizeOutsideTheTableIsARangeError) {
    struct Fall {
        int breite, laenge;
        int geleerteSpalten, geleerteZeilen; // from cell (1, 1)
    };
    const Fall faelle[] = {
        {51, 5, 50, 5}, {1000, 1, 50, 1}, {3, 101, 1, 100}, {51, 101, 1, 100},
        {0, 5, 0, 0},   {5, 0, 0, 0},     {-3, 7, 0, 0},
    };
    const Oeffnungen alt{11, 12, 13, 14, 15, 16, 17, 18};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.breite << "x" << f.laenge);
        Labyrinthdaten d;
        fuelleBytes(d, 15);
        Oeffnungen o = alt;
        Zufall zufall(21);
        EXPECT_THROW(Erzeugen(d, o, zufall, f.breite, f.laenge, false, Oben, Unten),
                     Bereichsfehler);
        for (int c = 1; c <= TabelleSpalten; ++c)
            for (int r = 1; r <= TabelleZeilen; ++r) {
                const bool geleert = c <= f.geleerteSpalten && r <= f.geleerteZeilen;
                ASSERT_EQ(zelle(d, c, r), geleert ? 0 : 252645135) << c << "," << r;
            }
        EXPECT_EQ(o, alt);
        EXPECT_EQ(zufall.saat(), 21u);
    }
}

// Entrance and exit on one side may share a cell, which then has one opening for both.
TEST(Erzeugen, EntranceAndExitMayShareOneCell) {
    bool gesehen = false;
    for (std::uint32_t saat = 1; saat < 200 && !gesehen; ++saat) {
        Labyrinthdaten d;
        Oeffnungen o;
        Zufall zufall(saat);
        Erzeugen(d, o, zufall, 5, 5, false, Links, Links);
        if (o.EingangZeile != o.AusgangZeile)
            continue;
        gesehen = true;
        EXPECT_EQ(zaehlen(d, 5, 5).randbits, 1);
        EXPECT_EQ(o.EingangX, o.AusgangX);
        EXPECT_EQ(o.EingangY, o.AusgangY);
    }
    EXPECT_TRUE(gesehen);
}

// The construction against its rules in their plain form: every width, lengths
// drawn from 1 to 100 (5 to 100 with free walls), free walls on and off, every
// pair of sides (also sides outside 0..3), seeds drawn at random, over tables
// that hold old cells. Cells, openings and the random state after the last draw
// must be the same.
TEST(Erzeugen, MatchesThePlainRulesOnThousandsOfMazes) {
    std::mt19937 faelle(20261230);
    const auto zahl = [&](int von, int bis) {
        return std::uniform_int_distribution<int>(von, bis)(faelle);
    };
    for (std::int32_t breite = 1; breite <= TabelleSpalten; ++breite)
        for (std::int32_t ein = -1; ein <= 4; ++ein)
            for (std::int32_t aus = -1; aus <= 4; ++aus)
                for (const bool freieMauern : {false, true}) {
                    if (freieMauern && breite < 5)
                        continue; // free walls need room inside
                    const std::int32_t kleinste = freieMauern ? 5 : 1;
                    const std::int32_t laenge =
                        breite % 10 == 0 ? TabelleZeilen : zahl(kleinste, TabelleZeilen);
                    const auto saat = static_cast<std::uint32_t>(faelle());
                    SCOPED_TRACE(testing::Message()
                                 << breite << "x" << laenge << " sides " << ein << "," << aus
                                 << " free walls " << freieMauern << " seed " << saat);
                    Labyrinthdaten schnell, regel;
                    const auto alt = static_cast<std::uint8_t>(zahl(0, 1) * 15);
                    fuelleBytes(schnell, alt);
                    fuelleBytes(regel, alt);
                    Oeffnungen o1{1, 2, 3, 4, 5, 6, 7, 8}, o2 = o1;
                    Zufall z1(saat), z2(saat);
                    Erzeugen(schnell, o1, z1, breite, laenge, freieMauern, ein, aus);
                    regel::Erzeugen(regel, o2, z2, breite, laenge, freieMauern, ein, aus);
                    ASSERT_EQ(schnell.Zellen, regel.Zellen);
                    ASSERT_EQ(o1, o2);
                    ASSERT_EQ(z1.saat(), z2.saat());
                }
}

// The hunt reads eight cells at a time and wraps after the last cell. It reaches
// the last cell as its target only when the carving started there, went off by
// one of its two sides and the hunt's steps of eight land on it; random sizes and
// seeds almost never meet that. These sizes and seeds do, each starting in the
// last cell.
TEST(Erzeugen, HuntsIntoTheLastCellLikeThePlainRules) {
    struct Fall {
        std::int32_t breite;
        std::int32_t laenge;
        std::uint32_t saat;
        bool freieMauern;
    };
    for (const Fall f :
         {Fall{3, 10, 253, false}, Fall{6, 16, 2613, true}, Fall{16, 51, 14020, false},
          Fall{32, 64, 55768, true}, Fall{30, 95, 78776, false}, Fall{50, 15, 2613, true}}) {
        SCOPED_TRACE(testing::Message() << f.breite << "x" << f.laenge << " seed " << f.saat);
        Zufall start(f.saat);
        ASSERT_EQ(start.ziehe(f.breite), f.breite - 1) << "the carving starts in the last column";
        ASSERT_EQ(start.ziehe(f.laenge), f.laenge - 1) << "the carving starts in the last row";
        Labyrinthdaten schnell, regel;
        Oeffnungen o1, o2;
        Zufall z1(f.saat), z2(f.saat);
        Erzeugen(schnell, o1, z1, f.breite, f.laenge, f.freieMauern, Oben, Unten);
        regel::Erzeugen(regel, o2, z2, f.breite, f.laenge, f.freieMauern, Oben, Unten);
        EXPECT_EQ(schnell.Zellen, regel.Zellen);
        EXPECT_EQ(o1, o2);
        EXPECT_EQ(z1.saat(), z2.saat());
    }
}

// The seed the random source holds `schritte` draws before it holds `saat`.
std::uint32_t zurueck(std::uint32_t saat, int schritte) {
    // The inverse of the multiplier modulo 2^32, by Newton's step from itself.
    std::uint32_t invers = 134775813u;
    for (int i = 0; i < 5; ++i)
        invers *= 2u - 134775813u * invers;
    for (; schritte > 0; --schritte)
        saat = (saat - 1u) * invers;
    return saat;
}

// A draw among one to four candidates changes its result where the seed passes a
// quarter, a third, a half, two thirds or three quarters of its range. Each
// carving draw of a small maze is made to meet those seeds and their neighbours.
TEST(Erzeugen, CarvesLikeThePlainRulesAtTheSeedsWhereADrawChanges) {
    Zufall probe(zurueck(12345u, 3));
    for (int i = 0; i < 3; ++i)
        probe.ziehe(7);
    ASSERT_EQ(probe.saat(), 12345u);
    for (const std::uint32_t grenze :
         {0u, 1u << 30, 1431655766u, 1u << 31, 2863311531u, 3u << 30, 0xFFFFFFFFu})
        for (const std::uint32_t saat : {grenze - 1, grenze, grenze + 1})
            for (int ziehung = 2; ziehung < 26; ++ziehung) { // draws 0 and 1 are the start
                SCOPED_TRACE(testing::Message() << "seed " << saat << " at draw " << ziehung);
                Labyrinthdaten schnell, regel;
                Oeffnungen o1, o2;
                Zufall z1(zurueck(saat, ziehung + 1)), z2 = z1;
                Erzeugen(schnell, o1, z1, 5, 5, false, Oben, Links);
                regel::Erzeugen(regel, o2, z2, 5, 5, false, Oben, Links);
                ASSERT_EQ(schnell.Zellen, regel.Zellen);
                ASSERT_EQ(o1, o2);
                ASSERT_EQ(z1.saat(), z2.saat());
            }
}

} // namespace
} // namespace zw
