#include "display/Feldname.h"
#include "display/FeldFarbe.h"
#include "display/Texte.h"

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

// A field's names joined as the screen reader hears them.
template <typename... Woerter> std::string namen(const char* erstes, Woerter... weitere) {
    std::string name = erstes;
    ((name += texte::FeldTrenner, name += weitere), ...);
    return name;
}

struct Fall {
    const char* wozu;
    int x, y;
    Feldmarke marke;
    std::string name;
};

// Walls and passages by the colour rule, the openings by their fields, the
// search's marks on top, and openings with a mark named by both.
TEST(Feldname, NamesWhatTheFieldIs) {
    const KleinesLabyrinth l;
    const Fall faelle[] = {
        {"corner post", 0, 0, Feldmarke::Keine, texte::FeldMauer},
        {"closed top border", 1, 0, Feldmarke::Keine, texte::FeldMauer},
        {"open left border", 0, 1, Feldmarke::Keine, texte::FeldGang},
        {"cell", 1, 1, Feldmarke::Keine, texte::FeldGang},
        {"open inner wall", 2, 1, Feldmarke::Keine, texte::FeldGang},
        {"closed inner wall", 3, 2, Feldmarke::Keine, texte::FeldMauer},
        {"inner post", 2, 2, Feldmarke::Keine, texte::FeldMauer},
        {"entrance", 3, 0, Feldmarke::Keine, texte::FeldEingang},
        {"exit", 1, 4, Feldmarke::Keine, texte::FeldAusgang},
        {"path", 1, 1, Feldmarke::Loesung, texte::FeldLoesung},
        {"dead end", 3, 3, Feldmarke::Irrweg, texte::FeldIrrweg},
        {"entrance on the path", 3, 0, Feldmarke::Loesung,
         namen(texte::FeldEingang, texte::FeldLoesung)},
        {"exit on the path", 1, 4, Feldmarke::Loesung,
         namen(texte::FeldAusgang, texte::FeldLoesung)},
        {"abandoned entrance", 3, 0, Feldmarke::Irrweg,
         namen(texte::FeldEingang, texte::FeldIrrweg)},
        // Walked through when the two colours are one: the mark is what shows.
        {"wall with a mark", 2, 2, Feldmarke::Loesung, texte::FeldLoesung},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(feldName(l.d, l.o, f.x, f.y, f.marke), f.name) << f.wozu;
}

// An opening is one only where it shows open: directly after start both lie on the
// post (0, 0), which is a wall; where both are one open field, it is named both.
TEST(Feldname, OpeningsCountOnlyWhereTheyShowOpen) {
    Labyrinthdaten d;
    Oeffnungen o;
    EXPECT_EQ(feldName(d, o, 0, 0, Feldmarke::Keine), texte::FeldMauer);
    const KleinesLabyrinth l;
    Oeffnungen geschlossen = l.o;
    geschlossen.EingangX = 1; // field (1, 0) is closed
    EXPECT_EQ(feldName(l.d, geschlossen, 1, 0, Feldmarke::Keine), texte::FeldMauer);
    Oeffnungen eins = l.o;
    eins.AusgangX = 3;
    eins.AusgangY = 0;
    EXPECT_EQ(feldName(l.d, eins, 3, 0, Feldmarke::Keine),
              namen(texte::FeldEingang, texte::FeldAusgang));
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
                      std::string(FeldFarbe(d, x, y) == Farbrolle::Passage ? texte::FeldGang
                                                                           : texte::FeldMauer))
                << x << ", " << y;
    EXPECT_THROW((void)FeldFarbe(d, 102, 1), Bereichsfehler);
    EXPECT_EQ(feldName(d, o, 102, 1, Feldmarke::Keine), texte::FeldMauer);
    EXPECT_EQ(feldName(d, o, 151, 8, Feldmarke::Loesung), texte::FeldLoesung);
}

} // namespace
} // namespace zw
