/*
 * Pins down what the rest of the program relies on in the maze record and its helpers: byte
 * layout, checked cell access, direction table, border fields, overflow-checked arithmetic and
 * error texts. Expected numbers are written out by hand, so a changed layout or rounding shows up
 * here. Each test builds its own record and shares no state, so the order of the tests does not
 * matter.
 */
#include "maze/Labyrinthdaten.h"

#include "Fehlermeldung.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <tuple>

namespace zw {
namespace {

// The record is the file image's source: fields in this order, 4 bytes each.
TEST(Labyrinthdaten, FieldsLieInFileOrderWithoutPadding) {
    EXPECT_EQ(offsetof(Labyrinthdaten, Zellen), 0u);
    // 50 columns of 100 rows at 4 bytes each make 20000 bytes. The length comes before the
    // breadth; swapping the two would keep the size but exchange their meaning in a file.
    EXPECT_EQ(offsetof(Labyrinthdaten, Laenge), 20000u);
    EXPECT_EQ(offsetof(Labyrinthdaten, Breite), 20004u);
    EXPECT_EQ(offsetof(Labyrinthdaten, Ganghoehe), 20008u);
    EXPECT_EQ(offsetof(Labyrinthdaten, Hintergrundfarbe), 20012u);
    EXPECT_EQ(offsetof(Labyrinthdaten, Pixelfarbe), 20016u);
}

// Cell (c, r) is element (c - 1) * 100 + (r - 1): the table runs column after column.
TEST(Labyrinthdaten, CellsAreStoredColumnAfterColumn) {
    Labyrinthdaten d;
    zelle(d, 1, 1) = 11;
    zelle(d, 1, 100) = 22;
    zelle(d, 2, 1) = 33;
    zelle(d, 50, 100) = 44;
    EXPECT_EQ(d.Zellen[0], 11);
    EXPECT_EQ(d.Zellen[99], 22);
    // Tells the two possible layouts apart: stored row after row, cell (2, 1) would be element 1,
    // not 100.
    EXPECT_EQ(d.Zellen[100], 33);
    EXPECT_EQ(d.Zellen[4999], 44);
}

TEST(Labyrinthdaten, CellAccessOutsideTheTableIsARangeError) {
    Labyrinthdaten d;
    // One step beyond each edge, then the smallest int, for which a signed c - 1 would itself
    // overflow: the bounds must be tested before such a subtraction.
    const std::tuple<int, int> ausserhalb[] = {
        {0, 1}, {51, 1}, {1, 0}, {1, 101}, {-1, 5}, {std::numeric_limits<int>::min(), 1}};
    for (auto [c, r] : ausserhalb) {
        SCOPED_TRACE(testing::Message() << c << "," << r);
        EXPECT_THROW(zelle(d, c, r), Bereichsfehler);
        EXPECT_THROW(zelle(std::as_const(d), c, r), Bereichsfehler);
    }
    EXPECT_EQ(test::meldungVon<Bereichsfehler>([&] { zelle(d, 51, 1); }),
              "Fehler bei Bereichsprüfung");
}

TEST(Labyrinthdaten, AMazeExistsExactlyWhenCellOneOneIsNotZero) {
    Labyrinthdaten d;
    fuelleBytes(d, 0);
    EXPECT_FALSE(labyrinthVorhanden(d));
    fuelleBytes(d, 15);
    EXPECT_TRUE(labyrinthVorhanden(d));
    // Every byte is 15, so a cell reads 0x0F0F0F0F = 252645135. That is no valid cell value, yet
    // it counts as a maze.
    for (Zelle z : d.Zellen)
        ASSERT_EQ(z, 252645135);
    // The other 4999 cells stay filled, so this one alone decides.
    zelle(d, 1, 1) = 0;
    EXPECT_FALSE(labyrinthVorhanden(d));
}

TEST(Labyrinthdaten, DirectionsHaveBitStepAndOpposite) {
    for (std::int32_t d = 0; d < 4; ++d) {
        const Richtung& r = Richtungen[static_cast<std::size_t>(d)];
        const Richtung& g = Richtungen[static_cast<std::size_t>(r.gegen)];
        EXPECT_EQ(r.bit, 1 << d);
        // Opposites lie two apart: 0 with 2, 1 with 3.
        EXPECT_EQ(r.gegen, (d + 2) % 4);
        EXPECT_EQ(r.schrittC, -g.schrittC);
        EXPECT_EQ(r.schrittR, -g.schrittR);
        // Exactly one step along one axis, neither diagonal nor standing still.
        EXPECT_EQ(std::abs(r.schrittC) + std::abs(r.schrittR), 1);
    }
    // The loop would also pass with all steps negated; these two lines fix the orientation.
    EXPECT_EQ(Richtungen[Oben].schrittR, -1); // row 1 is at the top
    EXPECT_EQ(Richtungen[Rechts].schrittC, 1);
}

// The border field in front of an opening of cell (c, r) in a maze of 25 x 15 cells.
TEST(Labyrinthdaten, BorderFieldOfEachSide) {
    // Cell n lies at field 2n - 1, so column 4 gives 7 and row 6 gives 11. The border fields are 0
    // and twice the size: 50 on the right, 30 at the bottom.
    EXPECT_EQ(randfeld(Oben, 4, 1, 25, 15), (Feld{7, 0}));
    EXPECT_EQ(randfeld(Rechts, 25, 6, 25, 15), (Feld{50, 11}));
    EXPECT_EQ(randfeld(Unten, 4, 15, 25, 15), (Feld{7, 30}));
    EXPECT_EQ(randfeld(Links, 1, 6, 25, 15), (Feld{0, 11}));
    EXPECT_FALSE(randfeld(4, 1, 1, 25, 15));
    EXPECT_FALSE(randfeld(-1, 1, 1, 25, 15));
}

TEST(Labyrinthdaten, BorderFieldOverflowIsReported) {
    const std::int32_t gross = std::numeric_limits<std::int32_t>::max();
    const std::int32_t klein = std::numeric_limits<std::int32_t>::min();
    EXPECT_THROW(randfeld(Oben, gross, 1, 5, 5), Ueberlauf);
    EXPECT_THROW(randfeld(Rechts, 1, 1, gross, 5), Ueberlauf);
    EXPECT_THROW(randfeld(Unten, klein, 1, 5, 5), Ueberlauf);
    // Doubling 1073741824 gives 2^31, one too many, although subtracting 1 would bring it back
    // into range: the intermediate result counts.
    EXPECT_THROW(randfeld(Links, 1, gross / 2 + 1, 5, 5), Ueberlauf);
    // The largest column that still works: 2 * 1073741823 - 1 = 2147483645.
    EXPECT_EQ(randfeld(Oben, gross / 2, 1, 5, 5), (Feld{gross - 2, 0}));
}

TEST(Laufzeitfehler, CheckedArithmeticRaisesOverflow) {
    const std::int32_t gross = std::numeric_limits<std::int32_t>::max();
    const std::int32_t klein = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(plus(gross - 1, 1), gross);
    EXPECT_THROW(plus(gross, 1), Ueberlauf);
    EXPECT_THROW(minus(klein, 1), Ueberlauf);
    // The product is 2^31, just too large; its negative in the next line is exactly the smallest
    // value and fits.
    EXPECT_THROW(mal(65536, 32768), Ueberlauf);
    EXPECT_EQ(mal(-65536, 32768), klein);
    EXPECT_EQ(test::meldungVon<Ueberlauf>([&] { plus(gross, gross); }), "Integerüberlauf");
}

TEST(Laufzeitfehler, FileErrorsCarryTheRuntimeMessage) {
    // Codes without a text of their own, here 103 and 29, fall back to the general wording with
    // the number.
    const std::tuple<int, const char*> faelle[] = {
        {2, "Datei nicht gefunden"},
        {3, "Ungültiger Dateiname"},
        {4, "Zu viele geöffnete Dateien"},
        {5, "Dateizugriff verweigert"},
        {100, "Versuch hinter dem Dateiende zu lesen"},
        {101, "Zu wenig Speicherplatz"},
        {103, "E/A-Fehler 103"},
        {106, "Ungültige numerische Eingabe"},
        {29, "E/A-Fehler 29"},
    };
    for (auto [code, text] : faelle) {
        EXPECT_EQ(dateiFehlerText(code), text);
        EXPECT_STREQ(Dateifehler(code).what(), text);
        EXPECT_EQ(Dateifehler(code).code(), code);
    }
}

// The error box appends a full stop unless the text is empty or ends in "." or below.
TEST(Laufzeitfehler, ErrorBoxTextGetsItsFullStop) {
    // The last byte decides: space, "!" and "-" sort below ".", while "/" is the next one above.
    // In UTF-8 "ü" ends in 0xBC, which must compare as unsigned; as a negative char it would lose
    // its full stop.
    const std::tuple<const char*, const char*> faelle[] = {
        {"", ""},
        {"Integerüberlauf", "Integerüberlauf."},
        {"E/A-Fehler 103", "E/A-Fehler 103."},
        {"schon.", "schon."},
        {"NICHTS!!!", "NICHTS!!!"},
        {"Leerzeichen ", "Leerzeichen "},
        {"Strich-", "Strich-"},
        {"Schrägstrich/", "Schrägstrich/."},
        {"Ende ü", "Ende ü."},
    };
    for (auto [meldung, box] : faelle)
        EXPECT_EQ(fehlerBoxText(meldung), box) << meldung;
}

} // namespace
} // namespace zw
