/*
 * Fixes the byte layout of a maze image and the two routes through it: maze data and openings
 * become an image that is encoded for saving, and bytes are decoded, checked and applied to
 * existing data on loading. The first tests compare single bytes at fixed offsets, so a mistake
 * made alike in encoder and decoder still shows. The round trip, short input, overflow and file
 * name cases follow. Several tests start from one sample image and change their own copy of it.
 */
#include "mazefile/Labyrinthdatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <tuple>
#include <vector>

namespace zw {
namespace {

// Assembles the number by shifts, so the result doesn't depend on the byte order of the machine
// running the test. Each byte is widened to unsigned before shifting, because a byte of 0x80 or
// more moved up 24 bits wouldn't fit a signed int. The caller must leave four readable bytes at
// the offset.
std::int32_t ganzzahlBei(const Dateibild& b, std::size_t offset) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[offset]) |
                                     static_cast<std::uint32_t>(b[offset + 1]) << 8 |
                                     static_cast<std::uint32_t>(b[offset + 2]) << 16 |
                                     static_cast<std::uint32_t>(b[offset + 3]) << 24);
}

Labyrinthbild beispiel() {
    Labyrinthbild b;
    b.kopf = {2, 1, 5, 5, 25, 15, 9, Oben, Unten};
    // The factor and the prime modulus give each of the 5000 cells a different value, negative and
    // positive ones among them: cell 0 is -50000, cell 1 is -42081, cell 204 is -34572. Swapped or
    // shifted cells therefore can't compare equal by chance.
    for (std::size_t i = 0; i < b.zellen.size(); ++i)
        b.zellen[i] = static_cast<Zelle>(i * 7919 % 100003) - 50000;
    return b;
}

TEST(Labyrinthdatei, ImageIsLittleEndianHeaderThenTheWholeTable) {
    Labyrinthbild b = beispiel();
    b.kopf.Breite = -2;
    b.zellen[0] = 0x01020304;
    const Dateibild bytes = kodieren(b);
    // Nine header numbers and 5000 cells of four bytes each: 36 + 20000 = 20036.
    ASSERT_EQ(bytes.size(), 20036u);
    const std::int32_t kopf[] = {2, 1, 5, 5, -2, 15, 9, Oben, Unten};
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(ganzzahlBei(bytes, 4 * i), kopf[i]) << "header " << i;
    EXPECT_EQ(bytes[36], 0x04);
    EXPECT_EQ(bytes[39], 0x01);
    EXPECT_EQ(bytes[20], 15);
    EXPECT_EQ(bytes[16], 0xFE);
    EXPECT_EQ(bytes[19], 0xFF);
    // Cell (c, r) at 36 + 4 * ((c - 1) * 100 + (r - 1)).
    EXPECT_EQ(ganzzahlBei(bytes, 36 + 4 * (2 * 100 + 4)), b.zellen[204]);
    // The last cell, column 50 and row 100, starts at 36 + 4 * 4999 = 20032 and ends with the
    // image.
    EXPECT_EQ(ganzzahlBei(bytes, 20032), b.zellen[4999]);
}

// Bytes as another machine wrote them read as the values they stand for.
TEST(Labyrinthdatei, DecodingReadsLittleEndianBytes) {
    // The braces zero the array, which is why the untouched first cell must read as 0 below.
    Dateibild bytes{};
    const std::uint8_t breite[] = {0xFE, 0xFF, 0xFF, 0xFF};
    const std::uint8_t zelle[] = {0x04, 0x03, 0x02, 0x01};
    std::copy(std::begin(breite), std::end(breite), bytes.begin() + 16);
    std::copy(std::begin(zelle), std::end(zelle), bytes.begin() + 36 + 4 * 4999);
    bytes[24] = 9;
    const Labyrinthbild b = dekodieren(bytes);
    EXPECT_EQ(b.kopf.Breite, -2);
    EXPECT_EQ(b.kopf.Ganghoehe, 9);
    EXPECT_EQ(b.zellen[4999], 0x01020304);
    EXPECT_EQ(b.zellen[0], 0);
}

TEST(Labyrinthdatei, DecodingRestoresWhatWasEncoded) {
    Labyrinthbild b = beispiel();
    // Decoding must hand back even sizes and sides that make no sense; range checks belong to the
    // later step that prepares an image for loading.
    b.kopf = {std::numeric_limits<std::int32_t>::min(),
              -1,
              0,
              std::numeric_limits<std::int32_t>::max(),
              100,
              99,
              24,
              -7,
              4};
    EXPECT_EQ(dekodieren(kodieren(b)), b);
}

// Fewer than 20036 bytes cannot be read; more are ignored past the image.
TEST(Labyrinthdatei, ShortFilesFailAndLongFilesCountTheirFirstBytes) {
    const Dateibild bytes = kodieren(beispiel());
    // No bytes, a header one byte short, a header without cells, and an image one byte short.
    for (std::size_t laenge :
         {std::size_t{0}, std::size_t{35}, std::size_t{36}, std::size_t{20035}}) {
        try {
            dekodieren(std::span(bytes.data(), laenge));
            ADD_FAILURE() << laenge;
        } catch (const Dateifehler& e) {
            EXPECT_EQ(e.code(), Fehlercode::LesenHinterEnde);
            EXPECT_STREQ(e.what(), "Versuch hinter dem Dateiende zu lesen");
        }
    }
    std::vector<std::uint8_t> lang(bytes.begin(), bytes.end());
    // The 9964 added bytes aren't zero, so reading past the image would change the result.
    lang.resize(30000, 0xAB);
    EXPECT_EQ(dekodieren(lang), beispiel());
}

TEST(Labyrinthdatei, SavedImageTakesRecordOpeningsAndSides) {
    Labyrinthdaten d;
    d.Breite = 25;
    d.Laenge = 15;
    d.Ganghoehe = 9;
    d.Hintergrundfarbe = 0xFF0000;
    zelle(d, 50, 100) = 12;
    const Oeffnungen o{3, 1, 25, 7, 5, 0, 50, 13};
    // Cells come from the openings, sizes from the maze data and sides from the arguments. The
    // border coordinates 5, 0, 50 and 13 have no place in the header.
    const Labyrinthbild b = bildVon(d, o, Oben, Rechts);
    EXPECT_EQ(b.kopf, (Dateikopf{3, 1, 25, 7, 25, 15, 9, Oben, Rechts}));
    EXPECT_EQ(b.zellen, d.Zellen);
}

// Loading derives the border fields from side, cell and the file's sizes.
TEST(Labyrinthdatei, LoadingDerivesBorderFieldsAndKeepsColours) {
    Labyrinthbild b = beispiel();
    b.kopf = {4, 1, 25, 6, 25, 15, 9, Oben, Rechts};
    Labyrinthdaten d;
    d.Hintergrundfarbe = 0xFF0000;
    d.Pixelfarbe = 0x00FFFF;
    Oeffnungen o;
    anwenden(vorbereiten(b), d, o);
    // Column 4 on top gives X = 2 * 4 - 1 = 7 and Y = 0; row 6 on the right of 25 columns gives X
    // = 2 * 25 = 50 and Y = 2 * 6 - 1 = 11.
    EXPECT_EQ(o, (Oeffnungen{4, 1, 25, 6, 7, 0, 50, 11}));
    EXPECT_EQ(d.Breite, 25);
    EXPECT_EQ(d.Laenge, 15);
    EXPECT_EQ(d.Ganghoehe, 9);
    EXPECT_EQ(d.Zellen, b.zellen);
    EXPECT_EQ(d.Hintergrundfarbe, 0xFF0000u);
    EXPECT_EQ(d.Pixelfarbe, 0x00FFFFu);
}

TEST(Labyrinthdatei, SideOutsideTheRangeKeepsItsBorderField) {
    Labyrinthbild b = beispiel();
    b.kopf.EingangSeite = -1;
    b.kopf.AusgangSeite = 2147483647;
    Labyrinthdaten d;
    Oeffnungen o{0, 0, 0, 0, 11, 12, 13, 14};
    anwenden(vorbereiten(b), d, o);
    EXPECT_EQ(o.EingangX, 11);
    EXPECT_EQ(o.EingangY, 12);
    EXPECT_EQ(o.AusgangX, 13);
    EXPECT_EQ(o.AusgangY, 14);
    EXPECT_EQ(o.EingangSpalte, 2); // the cells are taken all the same
}

// A header whose border field overflows is refused before anything is applied.
TEST(Labyrinthdatei, OverflowingHeaderIsRefusedWhole) {
    const std::int32_t gross = std::numeric_limits<std::int32_t>::max();
    // Each row overflows in another term: twice the column, twice the width, twice the length, and
    // twice the row for the left side.
    for (auto [seite, spalte, zeile, breite, laenge] :
         {std::tuple{Oben, gross, 1, 5, 5}, std::tuple{Rechts, 1, 1, gross, 5},
          std::tuple{Unten, 1, 5, 5, -gross - 1}, std::tuple{Links, 1, -gross, 5, 5}}) {
        Labyrinthbild b = beispiel();
        b.kopf.EingangSeite = seite;
        b.kopf.EingangSpalte = spalte;
        b.kopf.EingangZeile = zeile;
        b.kopf.Breite = breite;
        b.kopf.Laenge = laenge;
        EXPECT_THROW(vorbereiten(b), Ueberlauf);
    }
}

TEST(Labyrinthdatei, ProposedName) {
    EXPECT_EQ(vorgeschlagenerName(25, 15, 9), "Labyrinth-25x15-9");
    EXPECT_EQ(vorgeschlagenerName(0, 0, 0), "Labyrinth-0x0-0");
    // Negative sizes are written as they are, so the sign follows the separating hyphen directly.
    EXPECT_EQ(vorgeschlagenerName(-3, 100, 24), "Labyrinth--3x100-24");
}

// The file name, not its folder, is cut at its first dot; ".lab" follows.
TEST(Labyrinthdatei, ChosenNameGetsTheExtension) {
    const std::tuple<const char*, const char*> faelle[] = {
        {"/home/u/a.b/Irrgarten.alt.lab", "/home/u/a.b/Irrgarten.lab"},
        {"/home/u/a.b/Irrgarten", "/home/u/a.b/Irrgarten.lab"},
        {"/tmp/x.lab", "/tmp/x.lab"},
        {"name.txt", "name.lab"},
        {"/tmp/.versteckt", "/tmp/.lab"},
        {"/a.b/c.d/", "/a.b/c.d/.lab"},
    };
    for (auto [gewaehlt, geschrieben] : faelle)
        EXPECT_EQ(mitEndung(gewaehlt), geschrieben) << gewaehlt;
}

} // namespace
} // namespace zw
