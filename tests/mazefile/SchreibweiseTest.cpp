/*
 * Checks the decision how a save reaches its target, as a table from facts about the target to the
 * expected way of writing. Rows start from a plain, a new or a shared-folder target and change
 * only the facts that matter, and the parameterised test at the end runs each row as a test of its
 * own. Rows that change two facts at once mostly settle which rule wins, so the table also fixes
 * the order of the checks.
 */
#include "mazefile/Schreibweise.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zw {
namespace {

using enum Schreibweise;

// A writable plain file alone in a folder the saver may change, on a file
// system with files without a name: the facts each row changes one or two of.
constexpr Zielfakten Gewoehnlich{.symlinks = Symlinklage::Gefolgt,
                                 .art = Zielart::Datei,
                                 .eigentum = Eigentum::Eigen,
                                 .beschreibbar = true,
                                 .mehrereNamen = false,
                                 .einhaengepunkt = false,
                                 .ordnerNimmtNamen = true,
                                 .geteilterOrdner = false,
                                 .klebendGesperrt = false,
                                 .unbenannte = Unbenannte::Angeboten};

// The description serves twice: as the message of a failed check and, after conversion, as part of
// the test's name. It must therefore be unique within the table.
struct Zeile {
    const char* fall;
    Zielfakten fakten;
    Schreibweise erwartet;
};

// Takes the facts by value, so the change lands in a copy and the shared starting facts stay as
// they are for the next row.
constexpr Zielfakten mit(Zielfakten f, auto aendern) {
    aendern(f);
    return f;
}

// No file yet where the plain one would be.
constexpr Zielfakten Neu = mit(Gewoehnlich, [](Zielfakten& f) {
    // A missing file isn't writable either, yet the new-file row expects success: write permission
    // counts only for a file that exists.
    f.art = Zielart::Fehlt;
    f.beschreibbar = false;
});

// The plain file in a sticky folder that others may write to, as /tmp.
constexpr Zielfakten Geteilt = mit(Gewoehnlich, [](Zielfakten& f) { f.geteilterOrdner = true; });

// Every row names its full set of facts through one of the three starting points, so changing a
// starting point shifts the meaning of all rows built on it.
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
    {"sticky bit keeps the saver from replacing the file",
     mit(Gewoehnlich, [](Zielfakten& f) { f.klebendGesperrt = true; }), ImOrt},
    {"another user's file outside shared folders is replaced",
     mit(Gewoehnlich, [](Zielfakten& f) { f.eigentum = Eigentum::Fremd; }), Unbenannt},
    {"in place needs no unnamed file nor room for one",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             // Several names alone lead to writing in place, a full file system alone to a refusal
             // for lack of room. Together they must give the former, so the lack of room may only
             // count once a new file is really needed.
             f.mehrereNamen = true;
             f.unbenannte = Unbenannte::Voll;
         }),
     ImOrt},
    // In a shared sticky folder nothing anyone could have planted is written in
    // place: the saver's own file is replaced by name, another user's refused.
    {"own file in a shared folder is replaced", Geteilt, Unbenannt},
    {"own hard-linked file in a shared folder is replaced, not written in place",
     mit(Geteilt, [](Zielfakten& f) { f.mehrereNamen = true; }), Unbenannt},
    {"own hard-linked file in a shared folder without unnamed files: named temporary",
     mit(Geteilt,
         [](Zielfakten& f) {
             // In an ordinary folder the second name would mean writing in place. The shared
             // folder rules that out for the saver's own file, and without unnamed files the
             // replacement has to go through a named temporary.
             f.mehrereNamen = true;
             f.unbenannte = Unbenannte::NichtAngeboten;
         }),
     Benannt},
    {"own hard-linked file in a shared folder that takes no names",
     mit(Geteilt,
         [](Zielfakten& f) {
             // Both ways are closed here: the extra name bars writing in place in a shared folder,
             // and a replacement would need a name the folder doesn't take.
             f.mehrereNamen = true;
             f.ordnerNimmtNamen = false;
         }),
     Unmoeglich},
    {"own mount point in a shared folder",
     mit(Geteilt, [](Zielfakten& f) { f.einhaengepunkt = true; }), ImOrt},
    {"another user's file in a shared folder, root saving",
     mit(Geteilt, [](Zielfakten& f) { f.eigentum = Eigentum::Fremd; }), Verweigert},
    {"another user's file in a shared folder, the sticky bit barring the saver",
     mit(Geteilt,
         [](Zielfakten& f) {
             // The sticky bit alone would lead to writing in place, as in the ordinary folder
             // above; the foreign owner must be noticed first.
             f.eigentum = Eigentum::Fremd;
             f.klebendGesperrt = true;
         }),
     Verweigert},
    {"another user's hard-linked file in a shared folder",
     mit(Geteilt,
         [](Zielfakten& f) {
             f.eigentum = Eigentum::Fremd;
             f.mehrereNamen = true;
         }),
     Verweigert},
    {"another user's write-protected file in a shared folder",
     mit(Geteilt,
         [](Zielfakten& f) {
             // The expected result is the refusal for ownership, not the one for write protection,
             // so ownership is checked before permission.
             f.eigentum = Eigentum::Fremd;
             f.beschreibbar = false;
         }),
     Verweigert},
    {"folder owner's file in a shared folder, the sticky bit barring the saver",
     mit(Geteilt,
         [](Zielfakten& f) {
             // The folder's owner is told apart from other users: the same facts with a foreign
             // owner are refused, while here writing in place is allowed.
             f.eigentum = Eigentum::Ordnerbesitzer;
             f.klebendGesperrt = true;
         }),
     ImOrt},
    {"folder owner's file in a shared folder, root saving",
     mit(Geteilt, [](Zielfakten& f) { f.eigentum = Eigentum::Ordnerbesitzer; }), Unbenannt},
    {"folder owner's hard-linked file in a shared folder",
     mit(Geteilt,
         [](Zielfakten& f) {
             // Unlike the saver's own hard-linked file, which is replaced in a shared folder, this
             // one is written in place.
             f.eigentum = Eigentum::Ordnerbesitzer;
             f.mehrereNamen = true;
         }),
     ImOrt},
    {"another user's pipe or device in a shared folder",
     mit(Geteilt,
         [](Zielfakten& f) {
             // The kind of target is checked before its owner, otherwise this row would end in the
             // same refusal as the foreign plain files.
             f.eigentum = Eigentum::Fremd;
             f.art = Zielart::Anderes;
         }),
     Unmoeglich},
    // Refusals come before every way of writing.
    {"write-protected file", mit(Gewoehnlich, [](Zielfakten& f) { f.beschreibbar = false; }),
     Unmoeglich},
    {"write-protected file with hard links",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             // Further names would ask for writing in place, which needs the very permission
             // missing here.
             f.beschreibbar = false;
             f.mehrereNamen = true;
         }),
     Unmoeglich},
    {"folder, device or pipe", mit(Gewoehnlich, [](Zielfakten& f) { f.art = Zielart::Anderes; }),
     Unmoeglich},
    {"new file in a folder that takes no names",
     mit(Neu, [](Zielfakten& f) { f.ordnerNimmtNamen = false; }), Unmoeglich},
    {"link loop", mit(Neu, [](Zielfakten& f) { f.symlinks = Symlinklage::Schleife; }), Unmoeglich},
    {"link barred by a shared sticky folder",
     mit(Gewoehnlich, [](Zielfakten& f) { f.symlinks = Symlinklage::Gesperrt; }), Verweigert},
    {"barred link to a new file",
     mit(Neu, [](Zielfakten& f) { f.symlinks = Symlinklage::Gesperrt; }), Verweigert},
    {"barred link, whatever lies behind it",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             // A barred link outranks the kind of its target: without the bar, this target would
             // be reported as impossible.
             f.symlinks = Symlinklage::Gesperrt;
             f.art = Zielart::Anderes;
         }),
     Verweigert},
    {"barred link with in-place facts",
     mit(Gewoehnlich,
         [](Zielfakten& f) {
             // The bar must also come before the choice of writing in place, which would otherwise
             // go through the link.
             f.symlinks = Symlinklage::Gesperrt;
             f.mehrereNamen = true;
         }),
     Verweigert},
};

// Adds nothing of its own; it only ties the test to the row type so that the row can be fetched
// inside the test.
class SchreibweiseTabelle : public testing::TestWithParam<Zeile> {};

TEST_P(SchreibweiseTabelle, ChoosesTheWayOfItsRow) {
    EXPECT_EQ(schreibweise(GetParam().fakten), GetParam().erwartet) << GetParam().fall;
}

INSTANTIATE_TEST_SUITE_P(Zeilen, SchreibweiseTabelle, testing::ValuesIn(Tabelle),
                         [](const testing::TestParamInfo<Zeile>& z) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so every other character becomes an underscore: "link loop"
                             // turns into "link_loop". Two descriptions that differ only in
                             // punctuation would collide.
                             std::string name;
                             // The cast matters because std::isalnum is undefined for negative
                             // values other than EOF, which a plain char may hold.
                             for (const char* c = z.param.fall; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
} // namespace zw
