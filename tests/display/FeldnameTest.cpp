#include "display/Feldname.h"
#include "display/FeldFarbe.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

// A 2 x 2 maze with its entrance at the top of cell (2, 1), field (3, 0), and its
// exit at the bottom of cell (1, 2), field (1, 4):
//   "###.#"
//   "....#"
//   "#.###"
//   "#...#"
//   "#.###"
struct KleinesLabyrinth {
    Labyrinthdaten d;
    Oeffnungen o;
    KleinesLabyrinth() {
        zelle(d, 1, 1) = 2 | 4 | 8;
        zelle(d, 2, 1) = 8 | 1;
        zelle(d, 1, 2) = 1 | 2 | 4;
        zelle(d, 2, 2) = 8;
        o.EingangX = 3;
        o.EingangY = 0;
        o.AusgangX = 1;
        o.AusgangY = 4;
    }
};

struct Fall {
    const char* wozu;
    int x, y;
    Feldmarke marke;
    const char* name;
};

// Walls and passages by the colour rule, the openings by their fields, the
// search's marks on top, and openings with a mark named by both.
TEST(Feldname, NamesWhatTheFieldIs) {
    const KleinesLabyrinth l;
    const Fall faelle[] = {
        {"corner post", 0, 0, Feldmarke::Keine, "Mauer"},
        {"closed top border", 1, 0, Feldmarke::Keine, "Mauer"},
        {"open left border", 0, 1, Feldmarke::Keine, "Gang"},
        {"cell", 1, 1, Feldmarke::Keine, "Gang"},
        {"open inner wall", 2, 1, Feldmarke::Keine, "Gang"},
        {"closed inner wall", 3, 2, Feldmarke::Keine, "Mauer"},
        {"inner post", 2, 2, Feldmarke::Keine, "Mauer"},
        {"entrance", 3, 0, Feldmarke::Keine, "Eingang"},
        {"exit", 1, 4, Feldmarke::Keine, "Ausgang"},
        {"path", 1, 1, Feldmarke::Loesung, "Lösung"},
        {"dead end", 3, 3, Feldmarke::Irrweg, "Irrweg"},
        {"entrance on the path", 3, 0, Feldmarke::Loesung, "Eingang, Lösung"},
        {"exit on the path", 1, 4, Feldmarke::Loesung, "Ausgang, Lösung"},
        {"abandoned entrance", 3, 0, Feldmarke::Irrweg, "Eingang, Irrweg"},
        // Walked through when the two colours are one: the mark is what shows.
        {"wall with a mark", 2, 2, Feldmarke::Loesung, "Lösung"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(feldName(l.d, l.o, f.x, f.y, f.marke), f.name) << f.wozu;
}

// An opening is one only where it shows open: directly after start both lie on the
// post (0, 0), which is a wall; where both are one open field, it is named both.
TEST(Feldname, OpeningsCountOnlyWhereTheyShowOpen) {
    Labyrinthdaten d;
    Oeffnungen o;
    EXPECT_EQ(feldName(d, o, 0, 0, Feldmarke::Keine), "Mauer");
    const KleinesLabyrinth l;
    Oeffnungen geschlossen = l.o;
    geschlossen.EingangX = 1; // field (1, 0) is closed
    EXPECT_EQ(feldName(l.d, geschlossen, 1, 0, Feldmarke::Keine), "Mauer");
    Oeffnungen eins = l.o;
    eins.AusgangX = 3;
    eins.AusgangY = 0;
    EXPECT_EQ(feldName(l.d, eins, 3, 0, Feldmarke::Keine), "Eingang, Ausgang");
}

// Every field of the table after "new" is named as the colour rule paints it, and
// a field beyond the table's 50 columns, which the grid paints in its own colour,
// is a wall instead of an error.
TEST(Feldname, FollowsTheColourRuleAndSurvivesFieldsBeyondTheTable) {
    Labyrinthdaten d;
    fuelleBytes(d, 15);
    const Oeffnungen o;
    for (int x = 1; x <= 100; ++x)
        for (int y = 1; y <= 200; ++y)
            ASSERT_EQ(feldName(d, o, x, y, Feldmarke::Keine),
                      FeldFarbe(d, x, y) == Farbrolle::Passage ? "Gang" : "Mauer")
                << x << ", " << y;
    EXPECT_THROW((void)FeldFarbe(d, 102, 1), Bereichsfehler);
    EXPECT_EQ(feldName(d, o, 102, 1, Feldmarke::Keine), "Mauer");
    EXPECT_EQ(feldName(d, o, 151, 8, Feldmarke::Loesung), "Lösung");
}

} // namespace
} // namespace zw
