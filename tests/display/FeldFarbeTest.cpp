#include "display/FeldFarbe.h"
#include "display/Fenstergroesse.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace zw {
namespace {

constexpr auto P = Farbrolle::Passage;
constexpr auto H = Farbrolle::Hintergrund;

// The grid of breite x laenge cells drawn as text: '.' passage, '#' background.
std::vector<std::string> bild(const Labyrinthdaten& d, int breite, int laenge) {
    std::vector<std::string> zeilen;
    for (int y = 0; y <= 2 * laenge; ++y) {
        std::string z;
        for (int x = 0; x <= 2 * breite; ++x)
            z += FeldFarbe(d, x, y) == P ? '.' : '#';
        zeilen.push_back(z);
    }
    return zeilen;
}

// Two cells side by side in a 2 x 2 maze: walls show open from the cell on their left
// or above only, the border only for left and top bits.
TEST(FeldFarbe, SmallMazeDrawnFromTheCellsLeftAndAbove) {
    Labyrinthdaten d;
    zelle(d, 1, 1) = 2 | 4 | 8; // right, down, left border
    zelle(d, 2, 1) = 8 | 1;     // left, top border
    zelle(d, 1, 2) = 1 | 2;
    zelle(d, 2, 2) = 8 | 4; // bottom border
    const std::vector<std::string> erwartet = {
        "###.#", //
        "....#", //
        "#.###", //
        "#...#", //
        "###.#", //
    };
    EXPECT_EQ(bild(d, 2, 2), erwartet);
}

// Every byte 15 after "new": everything open except the posts.
TEST(FeldFarbe, TableAfterNewShowsOpenExceptPosts) {
    Labyrinthdaten d;
    fuelleBytes(d, 15);
    for (int x = 0; x <= 100; ++x)
        for (int y = 0; y <= 198; ++y)
            ASSERT_EQ(FeldFarbe(d, x, y), (x % 2 == 0 && y % 2 == 0) ? H : P) << x << "," << y;
}

// Directly after start every cell is 0: isolated passage squares.
TEST(FeldFarbe, EmptyTableShowsIsolatedCells) {
    Labyrinthdaten d;
    const std::vector<std::string> erwartet = {"#####", "#.#.#", "#####", "#.#.#", "#####"};
    EXPECT_EQ(bild(d, 2, 2), erwartet);
}

// Values outside 0..15: the left border compares signed, the inner walls unsigned,
// the top border looks at the lowest bit only.
TEST(FeldFarbe, ValuesOutsideZeroToFifteen) {
    const std::tuple<Zelle, Farbrolle, Farbrolle, Farbrolle, Farbrolle> faelle[] = {
        // value,   left border, top border, wall right, wall below
        {16, P, H, P, P}, {17, P, P, P, P}, {-1, H, P, P, P},         {-2, H, H, P, P},
        {8, P, H, H, H},  {7, H, P, P, P},  {2147483647, P, P, P, P}, {-2147483647 - 1, H, H, P, P},
    };
    for (auto [wert, links, oben, rechts, unten] : faelle) {
        SCOPED_TRACE(wert);
        Labyrinthdaten d;
        zelle(d, 1, 1) = wert;
        EXPECT_EQ(FeldFarbe(d, 0, 1), links);
        EXPECT_EQ(FeldFarbe(d, 1, 0), oben);
        EXPECT_EQ(FeldFarbe(d, 2, 1), rechts);
        EXPECT_EQ(FeldFarbe(d, 1, 2), unten);
        EXPECT_EQ(FeldFarbe(d, 1, 1), P);
        EXPECT_EQ(FeldFarbe(d, 2, 2), H);
        EXPECT_EQ(FeldFarbe(d, 0, 0), H);
    }
}

TEST(FeldFarbe, FieldsBeyondTheTableAreARangeError) {
    Labyrinthdaten d;
    EXPECT_THROW(FeldFarbe(d, 102, 1), Bereichsfehler);
    EXPECT_THROW(FeldFarbe(d, 1, 202), Bereichsfehler);
    EXPECT_THROW(FeldFarbe(d, 0, 201), Bereichsfehler);
    EXPECT_EQ(FeldFarbe(d, 101, 201), P); // a cell field reads no cell
    EXPECT_EQ(FeldFarbe(d, 100, 200), H); // nor does a post
}

TEST(FeldFarbe, ColourOfARole) {
    Labyrinthdaten d;
    d.Hintergrundfarbe = 0xFF0000;
    d.Pixelfarbe = 0x00FFFF;
    EXPECT_EQ(farbeVon(d, P), 0x00FFFFu);
    EXPECT_EQ(farbeVon(d, H), 0xFF0000u);
}

// (field + 1) * count + frame, cut at the caller's cap.
TEST(Fenstergroesse, SizeRuleWithCaps) {
    const std::tuple<int, int, int, int, int> faelle[] = {
        // field, count, frame, cap, size
        {9, 51, FensterzugabeBreite, KappeBreitenwahl.breite, 520},
        {9, 31, FensterzugabeHoehe, KappeLaengenwahl.hoehe, 366},
        {4, 201, FensterzugabeBreite, KappeBreitenwahl.breite, 1015},
        {24, 51, FensterzugabeBreite, KappeGanghoehe.breite, 900},
        {24, 31, FensterzugabeHoehe, KappeGanghoehe.hoehe, 700},
        {24, 101, FensterzugabeBreite, KappeOeffnen.breite, 1020},
        {0, 51, FensterzugabeBreite, 1020, 61},
        {-5, 51, FensterzugabeBreite, 1020, -194},
    };
    for (auto [feld, anzahl, zugabe, kappe, mass] : faelle)
        EXPECT_EQ(fensterMass(feld, anzahl, zugabe, kappe), mass) << feld << " " << anzahl;
    EXPECT_THROW(fensterMass(2147483647, 2, 10, 1020), Ueberlauf);
}

} // namespace
} // namespace zw
