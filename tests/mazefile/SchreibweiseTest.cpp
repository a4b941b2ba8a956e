#include "mazefile/Schreibweise.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zw {
namespace {

using enum Schreibweise;

// A writable plain file alone in a folder the saver may change, on a file
// system with files without a name: the facts each row changes one or two of.
constexpr Zielfakten Gewoehnlich{.verweis = Verweislage::Gefolgt,
                                 .art = Zielart::Datei,
                                 .beschreibbar = true,
                                 .mehrereNamen = false,
                                 .einhaengepunkt = false,
                                 .ordnerNimmtNamen = true,
                                 .fremdKlebend = false,
                                 .unbenannte = Unbenannte::Angeboten};

struct Zeile {
    const char* fall;
    Zielfakten fakten;
    Schreibweise erwartet;
};

constexpr Zielfakten mit(Zielfakten f, auto aendern) {
    aendern(f);
    return f;
}

// No file yet where the plain one would be.
constexpr Zielfakten Neu = mit(Gewoehnlich, [](Zielfakten& f) {
    f.art = Zielart::Fehlt;
    f.beschreibbar = false;
});

const Zeile Tabelle[] = {
    {"plain file is replaced by a file without a name", Gewoehnlich, Unbenannt},
    {"new file is a file without a name, then named", Neu, NeueDatei},
    {"plain file without unnamed files: named temporary",
     mit(Gewoehnlich, [](Zielfakten& f) { f.unbenannte = Unbenannte::NichtAngeboten; }), Benannt},
    {"new file without unnamed files: named temporary",
     mit(Neu, [](Zielfakten& f) { f.unbenannte = Unbenannte::NichtAngeboten; }), Benannt},
    {"no room for an unnamed file",
     mit(Gewoehnlich, [](Zielfakten& f) { f.unbenannte = Unbenannte::Voll; }), Voll},
    {"no room for a new file", mit(Neu, [](Zielfakten& f) { f.unbenannte = Unbenannte::Voll; }),
     Voll},
    {"unnamed file refused otherwise",
     mit(Neu, [](Zielfakten& f) { f.unbenannte = Unbenannte::Verwehrt; }), Unmoeglich},
    // Where a new file cannot or must not take the file's place.
    {"further hard links", mit(Gewoehnlich, [](Zielfakten& f) { f.mehrereNamen = true; }), ImOrt},
    {"mount point", mit(Gewoehnlich, [](Zielfakten& f) { f.einhaengepunkt = true; }), ImOrt},
    {"folder takes no names", mit(Gewoehnlich, [](Zielfakten& f) { f.ordnerNimmtNamen = false; }),
     ImOrt},
    {"another user's file in a sticky folder",
     mit(Gewoehnlich, [](Zielfakten& f) { f.fremdKlebend = true; }), ImOrt},
    {"in place needs no unnamed file nor room for one",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             f.mehrereNamen = true;
             f.unbenannte = Unbenannte::Voll;
         }),
     ImOrt},
    // Refusals come before every way of writing.
    {"write-protected file", mit(Gewoehnlich, [](Zielfakten& f) { f.beschreibbar = false; }),
     Unmoeglich},
    {"write-protected file with hard links",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             f.beschreibbar = false;
             f.mehrereNamen = true;
         }),
     Unmoeglich},
    {"folder, device or pipe", mit(Gewoehnlich, [](Zielfakten& f) { f.art = Zielart::Anderes; }),
     Unmoeglich},
    {"new file in a folder that takes no names",
     mit(Neu, [](Zielfakten& f) { f.ordnerNimmtNamen = false; }), Unmoeglich},
    {"link loop", mit(Neu, [](Zielfakten& f) { f.verweis = Verweislage::Schleife; }), Unmoeglich},
    {"link barred by a shared sticky folder",
     mit(Gewoehnlich, [](Zielfakten& f) { f.verweis = Verweislage::Gesperrt; }), Verweigert},
    {"barred link to a new file",
     mit(Neu, [](Zielfakten& f) { f.verweis = Verweislage::Gesperrt; }), Verweigert},
    {"barred link, whatever lies behind it",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             f.verweis = Verweislage::Gesperrt;
             f.art = Zielart::Anderes;
         }),
     Verweigert},
    {"barred link with in-place facts",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             f.verweis = Verweislage::Gesperrt;
             f.mehrereNamen = true;
         }),
     Verweigert},
};

class SchreibweiseTabelle : public testing::TestWithParam<Zeile> {};

TEST_P(SchreibweiseTabelle, ChoosesTheWayOfItsRow) {
    EXPECT_EQ(schreibweise(GetParam().fakten), GetParam().erwartet) << GetParam().fall;
}

INSTANTIATE_TEST_SUITE_P(Zeilen, SchreibweiseTabelle, testing::ValuesIn(Tabelle),
                         [](const testing::TestParamInfo<Zeile>& z) {
                             std::string name;
                             for (const char* c = z.param.fall; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
} // namespace zw
