#include "mazefile/Dateizugriff.h"

#include "AlsNiemand.h"
#include "Fehlermeldung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <regex>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <system_error>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace zw {
namespace {

namespace fs = std::filesystem;

class Dateizugriff : public testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a "/".
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        ordner =
            fs::temp_directory_path() / ("zw-datei-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override {
        fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(ordner);
    }

    static std::vector<std::uint8_t> inhalt(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void schreiben(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // Only the named entries are in the folder: no temporary was left behind.
    std::vector<std::string> eintraege() const { return eintraege(ordner); }
    static std::vector<std::string> eintraege(const fs::path& wo) {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(wo))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    static Dateibild bild(std::uint8_t fuellung) {
        Dateibild b;
        b.fill(fuellung);
        return b;
    }
    // Device and inode: which file a name stands for.
    static std::pair<dev_t, ino_t> kennung(const fs::path& p) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0)
            return {0, 0};
        return {st.st_dev, st.st_ino};
    }
    static int codeVon(const std::function<void()>& f) {
        try {
            f();
        } catch (const Dateifehler& e) {
            return e.code();
        }
        return 0;
    }
    fs::path ordner;
};

TEST_F(Dateizugriff, WrittenFileReadsBackWhole) {
    const fs::path datei = ordner / "a.lab";
    Dateibild b = bild(0);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<std::uint8_t>(i * 31);
    schreibeDatei(datei.string(), b);
    EXPECT_EQ(fs::file_size(datei), 20036u);
    EXPECT_EQ(leseDatei(datei.string()), b);
    EXPECT_EQ(eintraege(), std::vector<std::string>{"a.lab"});
    const ::mode_t maske = ::umask(0);
    ::umask(maske);
    EXPECT_EQ(static_cast<::mode_t>(fs::status(datei).permissions()), 0666 & ~maske);
}

TEST_F(Dateizugriff, ReplacingKeepsThePermissionsOfTheOldFile) {
    const fs::path datei = ordner / "a.lab";
    schreiben(datei, std::vector<std::uint8_t>(5, 1));
    fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    schreibeDatei(datei.string(), bild(7));
    EXPECT_EQ(leseDatei(datei.string()), bild(7));
    EXPECT_EQ(fs::status(datei).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Dateizugriff, SavingThroughALinkReplacesItsTarget) {
    const fs::path echt = ordner / "echt.lab";
    schreiben(echt, std::vector<std::uint8_t>(3, 1));
    fs::create_symlink(echt, ordner / "link.lab");
    schreibeDatei((ordner / "link.lab").string(), bild(9));
    EXPECT_TRUE(fs::is_symlink(ordner / "link.lab"));
    EXPECT_EQ(leseDatei(echt.string()), bild(9));
}

TEST_F(Dateizugriff, FilesThatCannotBeOpenedAreError103) {
    fs::create_directory(ordner / "ordner.lab");
    ASSERT_EQ(::mkfifo((ordner / "rohr.lab").c_str(), 0600), 0);
    for (const char* name : {"fehlt.lab", "ordner.lab", "rohr.lab"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(codeVon([&] { leseDatei((ordner / name).string()); }), 103);
    }
    EXPECT_EQ(test::meldungVon<Dateifehler>([&] { leseDatei((ordner / "fehlt.lab").string()); }),
              "E/A-Fehler 103");
}

// Root reads every file, so these checks run as the user nobody.
TEST_F(Dateizugriff, UnreadableFileIsError103) {
    const fs::path datei = ordner / "gesperrt.lab";
    schreiben(datei, std::vector<std::uint8_t>(20036, 1));
    fs::permissions(datei, fs::perms::none);
    EXPECT_EQ(test::alsNiemand([&] { return codeVon([&] { leseDatei(datei.string()); }); }), 103);
}

TEST_F(Dateizugriff, ShortFilesAreReadPastTheirEnd) {
    for (std::size_t laenge : {0u, 35u, 36u, 20035u}) {
        const fs::path datei = ordner / ("kurz" + std::to_string(laenge));
        schreiben(datei, std::vector<std::uint8_t>(laenge, 1));
        EXPECT_EQ(codeVon([&] { leseDatei(datei.string()); }), 100) << laenge;
    }
}

TEST_F(Dateizugriff, LongerAndWriteProtectedFilesOpen) {
    const fs::path datei = ordner / "lang.lab";
    std::vector<std::uint8_t> bytes(25000, 3);
    bytes[20035] = 4;
    bytes[20036] = 5;
    schreiben(datei, bytes);
    fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read);
    const Dateibild b = leseDatei(datei.string());
    EXPECT_EQ(b[20035], 4);
    EXPECT_EQ(b[0], 3);
    // Root could open it for writing as well; nobody can only read it.
    fs::permissions(datei, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(test::alsNiemand([&] { return codeVon([&] { leseDatei(datei.string()); }); }), 0);
}

// Targets that cannot be created or replaced: nothing changes, nothing is left.
TEST_F(Dateizugriff, UncreatableTargetsAreError103AndChangeNothing) {
    fs::create_directory(ordner / "ordner.lab");
    const fs::path geschuetzt = ordner / "geschuetzt.lab";
    schreiben(geschuetzt, {1, 2, 3});
    fs::permissions(geschuetzt, fs::perms::owner_read);
    // Everyone may create files here, so only the target itself can refuse.
    fs::permissions(ordner, fs::perms::all);
    for (const fs::path& ziel : {ordner / "ordner.lab", ordner / "fehlt" / "a.lab", geschuetzt}) {
        SCOPED_TRACE(ziel);
        // Root may write everything; the write-protected file is tried as nobody.
        EXPECT_EQ(test::alsNiemand(
                      [&] { return codeVon([&] { schreibeDatei(ziel.string(), bild(1)); }); }),
                  103);
    }
    EXPECT_TRUE(fs::is_directory(ordner / "ordner.lab"));
    EXPECT_TRUE(fs::is_empty(ordner / "ordner.lab"));
    EXPECT_EQ(inhalt(geschuetzt), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(eintraege(), (std::vector<std::string>{"geschuetzt.lab", "ordner.lab"}));
}

// A folder that takes no new names refuses a new file.
TEST_F(Dateizugriff, ReadOnlyFolderRefusesANewFile) {
    fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    EXPECT_EQ(test::alsNiemand([&] {
                  return codeVon([&] { schreibeDatei((ordner / "neu.lab").string(), bild(1)); });
              }),
              103);
    fs::permissions(ordner, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(ordner));
}

// Writes at most `stueck` bytes a call and fails with `fehler` at byte `abbruch`.
// A file system without unnamed files answers O_TMPFILE with `ohneUnbenannte`:
// EOPNOTSUPP, or EISDIR from kernels that predate it.
class Ausfall : public Schreibkanal {
public:
    Ausfall(std::size_t abbruch, int fehler, std::size_t stueck = 4096, int ohneUnbenannte = 0)
        : abbruch_(abbruch), fehler_(fehler), stueck_(stueck), ohneUnbenannte_(ohneUnbenannte) {}
    int unbenanntAnlegen(int ordner, ::mode_t rechte) override {
        if (ohneUnbenannte_ == 0)
            return Schreibkanal::unbenanntAnlegen(ordner, rechte);
        errno = ohneUnbenannte_;
        return -1;
    }
    ssize_t schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl) override {
        if (geschrieben_ >= abbruch_) {
            errno = fehler_;
            return -1;
        }
        const std::size_t n = std::min({anzahl, stueck_, abbruch_ - geschrieben_});
        const ssize_t r = Schreibkanal::schreiben(fd, daten, n);
        geschrieben_ += static_cast<std::size_t>(r);
        return r;
    }

private:
    std::size_t abbruch_;
    int fehler_;
    std::size_t stueck_;
    int ohneUnbenannte_;
    std::size_t geschrieben_ = 0;
};

// The disk filling up at any block boundary leaves the old file as it was, with
// files without a name and with the named temporary where there are none.
TEST_F(Dateizugriff, DiskFullAtAnyPointKeepsTheOldFile) {
    const fs::path datei = ordner / "alt.lab";
    const Dateibild alt = bild(0x5A);
    schreibeDatei(datei.string(), alt);
    for (int ohneUnbenannte : {0, EOPNOTSUPP}) {
        for (std::size_t k :
             {0u, 1u, 36u, 512u, 4095u, 4096u, 4097u, 8192u, 12288u, 16384u, 20032u, 20035u}) {
            SCOPED_TRACE(testing::Message() << k << (ohneUnbenannte ? " named" : " unnamed"));
            Ausfall kanal(k, ENOSPC, 4096, ohneUnbenannte);
            try {
                schreibeDatei(datei.string(), bild(0x11), kanal);
                ADD_FAILURE() << "saved";
            } catch (const Dateifehler& e) {
                EXPECT_EQ(e.code(), 101);
                EXPECT_STREQ(e.what(), "Zu wenig Speicherplatz");
            }
            EXPECT_EQ(leseDatei(datei.string()), alt);
            EXPECT_EQ(eintraege(), std::vector<std::string>{"alt.lab"});
        }
    }
}

// Where the file system has no files without a name, whichever way it says so, a
// named temporary takes the target's place, with the same permissions as the
// unnamed file.
TEST_F(Dateizugriff, WithoutUnnamedFilesANamedTemporaryTakesThePlace) {
    const ::mode_t maske = ::umask(0);
    ::umask(maske);
    for (int ohneUnbenannte : {0, EOPNOTSUPP, EISDIR}) {
        SCOPED_TRACE(ohneUnbenannte ? std::strerror(ohneUnbenannte) : "unnamed");
        const fs::path datei = ordner / "a.lab";
        Ausfall kanal(1u << 30, EIO, 4096, ohneUnbenannte);
        schreibeDatei(datei.string(), bild(1), kanal);
        EXPECT_EQ(leseDatei(datei.string()), bild(1));
        EXPECT_EQ(static_cast<::mode_t>(fs::status(datei).permissions()), 0666 & ~maske);
        fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write);
        const auto vorher = kennung(datei);
        schreibeDatei(datei.string(), bild(2), kanal);
        EXPECT_EQ(leseDatei(datei.string()), bild(2));
        EXPECT_NE(kennung(datei), vorher) << "written in place, not replaced";
        EXPECT_EQ(fs::status(datei).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(eintraege(), std::vector<std::string>{"a.lab"});
        fs::remove(datei);
    }
}

TEST_F(Dateizugriff, OtherWriteErrorsCarryTheirCode) {
    const fs::path datei = ordner / "neu.lab";
    for (auto [fehler, code] : {std::pair{EIO, 29}, std::pair{EDQUOT, 101}, std::pair{EFBIG, 101},
                                std::pair{EACCES, 5}}) {
        Ausfall kanal(100, fehler);
        EXPECT_EQ(codeVon([&] { schreibeDatei(datei.string(), bild(1), kanal); }), code);
        EXPECT_FALSE(fs::exists(datei));
        EXPECT_TRUE(fs::is_empty(ordner));
    }
}

TEST_F(Dateizugriff, PartialWritesStillWriteEverything) {
    const fs::path datei = ordner / "a.lab";
    Ausfall kanal(1u << 30, EIO, 999);
    schreibeDatei(datei.string(), bild(0x42), kanal);
    EXPECT_EQ(leseDatei(datei.string()), bild(0x42));
}

// Some filesystems report a full disk only when the data is flushed.
class SichernScheitert : public Schreibkanal {
public:
    int sichern(int) override {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(Dateizugriff, FullDiskAtFlushKeepsTheOldFile) {
    const fs::path datei = ordner / "alt.lab";
    schreibeDatei(datei.string(), bild(3));
    SichernScheitert kanal;
    EXPECT_EQ(codeVon([&] { schreibeDatei(datei.string(), bild(4), kanal); }), 101);
    EXPECT_EQ(leseDatei(datei.string()), bild(3));
    EXPECT_EQ(eintraege(), std::vector<std::string>{"alt.lab"});
}

// Saving through a link writes the file the link names, also when it does not
// exist yet: relative and absolute links, one after the other.
TEST_F(Dateizugriff, DanglingLinkCreatesTheFileItNames) {
    fs::create_symlink("mitte.lab", ordner / "zeiger.lab");
    fs::create_symlink(ordner / "neu.lab", ordner / "mitte.lab");
    schreibeDatei((ordner / "zeiger.lab").string(), bild(6));
    EXPECT_EQ(leseDatei((ordner / "neu.lab").string()), bild(6));
    EXPECT_TRUE(fs::is_symlink(ordner / "zeiger.lab"));
    EXPECT_TRUE(fs::is_symlink(ordner / "mitte.lab"));
    EXPECT_EQ(eintraege(), (std::vector<std::string>{"mitte.lab", "neu.lab", "zeiger.lab"}));
}

// A loop of links has no file to write: error 103, and the links stay links.
TEST_F(Dateizugriff, LinkLoopFailsAndChangesNothing) {
    fs::create_symlink("b.lab", ordner / "a.lab");
    fs::create_symlink("a.lab", ordner / "b.lab");
    fs::create_symlink("selbst.lab", ordner / "selbst.lab");
    for (const char* name : {"a.lab", "selbst.lab"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(codeVon([&] { schreibeDatei((ordner / name).string(), bild(1)); }), 103);
    }
    EXPECT_EQ(fs::read_symlink(ordner / "a.lab"), "b.lab");
    EXPECT_EQ(fs::read_symlink(ordner / "b.lab"), "a.lab");
    EXPECT_EQ(fs::read_symlink(ordner / "selbst.lab"), "selbst.lab");
    EXPECT_EQ(eintraege(), (std::vector<std::string>{"a.lab", "b.lab", "selbst.lab"}));
}

// Saving as root over another user's file leaves it that user's, who can save
// over it again.
TEST_F(Dateizugriff, ReplacingKeepsOwnerAndGroup) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can own a folder in which another user's file is replaced";
    const fs::path datei = ordner / "fremd.lab";
    schreiben(datei, {1, 2, 3});
    ASSERT_EQ(::chown(datei.c_str(), test::Niemand, test::Niemand), 0);
    ASSERT_EQ(::chmod(datei.c_str(), 0640), 0);
    ASSERT_EQ(::chmod(ordner.c_str(), 0777), 0);
    const auto vorher = kennung(datei);
    schreibeDatei(datei.string(), bild(4));
    struct stat st {};
    ASSERT_EQ(::stat(datei.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, test::Niemand);
    EXPECT_EQ(st.st_gid, test::Niemand);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(kennung(datei), vorher) << "written in place, not replaced";
    EXPECT_EQ(leseDatei(datei.string()), bild(4));
    EXPECT_EQ(
        test::alsNiemand([&] { return codeVon([&] { schreibeDatei(datei.string(), bild(5)); }); }),
        0);
    EXPECT_EQ(leseDatei(datei.string()), bild(5));
    EXPECT_EQ(eintraege(), std::vector<std::string>{"fremd.lab"});
}

// Where no new file can or may take the target's place, the file itself is
// written: it keeps its identity, and nothing else appears in the folder.
struct ImOrtFall {
    const char* name;
    const char* ohneRoot = nullptr; // why the case cannot be set up without root; none: it can
    bool alsNiemand = false;
};

class ImOrt : public Dateizugriff, public testing::WithParamInterface<ImOrtFall> {
protected:
    void TearDown() override {
        if (!eingehaengt.empty())
            ::umount2(eingehaengt.c_str(), MNT_DETACH);
        if (!quelle.empty())
            fs::remove_all(quelle);
        Dateizugriff::TearDown();
    }
    fs::path eingehaengt;
    fs::path quelle;
};

TEST_P(ImOrt, WritesTheFileItself) {
    const ImOrtFall& fall = GetParam();
    if (fall.ohneRoot && ::geteuid() != 0)
        GTEST_SKIP() << fall.ohneRoot;
    const fs::path ziel = ordner / "ziel.lab";
    schreiben(ziel, std::vector<std::uint8_t>(30000, 7)); // longer than an image
    fs::permissions(ziel, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                              ~fs::perms::others_exec); // 0666
    std::vector<std::string> erwartet{"ziel.lab"};
    fs::path zweiter;
    const std::string name = fall.name;
    if (name == "read-only folder") {
        fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    } else if (name == "sticky folder") {
        fs::permissions(ordner, fs::perms::all | fs::perms::sticky_bit);
    } else if (name == "hard link") {
        zweiter = ordner / "zweiter.lab";
        fs::create_hard_link(ziel, zweiter);
        erwartet.push_back("zweiter.lab");
    } else if (name == "mount point") {
        quelle = ordner.string() + "-quelle";
        fs::create_directories(quelle);
        zweiter = quelle / "echt.lab";
        schreiben(zweiter, std::vector<std::uint8_t>(30000, 7));
        if (::mount(zweiter.c_str(), ziel.c_str(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
        eingehaengt = ziel;
    }
    const auto vorher = kennung(ziel);
    const auto rechte = fs::status(ziel).permissions();
    const Dateibild neu = bild(3);
    const auto speichern = [&] { return codeVon([&] { schreibeDatei(ziel.string(), neu); }); };
    EXPECT_EQ(fall.alsNiemand ? test::alsNiemand(speichern) : speichern(), 0);

    EXPECT_EQ(kennung(ziel), vorher);
    EXPECT_EQ(inhalt(ziel), std::vector<std::uint8_t>(neu.begin(), neu.end()));
    if (!zweiter.empty()) {
        EXPECT_EQ(inhalt(zweiter), inhalt(ziel));
    }
    EXPECT_EQ(fs::status(ziel).permissions(), rechte);
    EXPECT_EQ(eintraege(), erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ImOrt,
    testing::Values(ImOrtFall{.name = "read-only folder", .alsNiemand = true},
                    ImOrtFall{
                        .name = "sticky folder",
                        .ohneRoot = "another user's file in a sticky folder needs a second user",
                        .alsNiemand = true},
                    ImOrtFall{.name = "hard link"},
                    ImOrtFall{.name = "mount point", .ohneRoot = "a bind mount needs root"}),
    [](const testing::TestParamInfo<ImOrtFall>& fall) {
        std::string name = fall.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// ---- Links planted in shared folders ----

enum class Sparer { Root, Niemand };                            // who saves
enum class Symlinkbesitzer { Sparer, OrdnerBesitzer, Anderer }; // who planted the link
enum class Ordnerart { KlebendFuerAlle, KlebendNichtFuerAlle, Einfach };
enum class Symlinkziel { Vorhanden, Haengend, Schleife };

struct Benutzer {
    uid_t uid;
    gid_t gid;
};
constexpr Benutzer Root{0, 0};
constexpr Benutzer NiemandBenutzer{test::Niemand, test::Niemand};
constexpr Benutzer Dritter{4711, 4711}; // needs no entry in the user table

using Symlinkfall = std::tuple<Sparer, Symlinkbesitzer, Ordnerart, Symlinkziel>;

// A link x.lab in a folder "geteilt" of another user points into the saver's
// private folder "ablage" (mode 0700), at the saver's file opfer.lab (0600),
// at a file that does not exist there yet, or at itself.
class GepflanzterSymlink : public Dateizugriff, public testing::WithParamInterface<Symlinkfall> {
protected:
    void SetUp() override {
        Dateizugriff::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "planting another user's link needs root";
        const auto [sparer, besitzer, art, ziel] = GetParam();
        // Root saves with a third user owning the folder and nobody planting, as
        // in the system's temporary folder; or nobody saves in root's folder.
        ich = sparer == Sparer::Root ? Root : NiemandBenutzer;
        const Benutzer ordnerBesitzer = sparer == Sparer::Root ? Dritter : Root;
        const Benutzer anderer = sparer == Sparer::Root ? NiemandBenutzer : Dritter;
        const Benutzer pflanzer = besitzer == Symlinkbesitzer::Sparer           ? ich
                                  : besitzer == Symlinkbesitzer::OrdnerBesitzer ? ordnerBesitzer
                                                                                : anderer;
        gesperrt = art == Ordnerart::KlebendFuerAlle && besitzer == Symlinkbesitzer::Anderer;

        geteilt = ordner / "geteilt";
        ablage = ordner / "ablage";
        opfer = ablage / "opfer.lab";
        link = geteilt / "x.lab";
        fs::create_directory(geteilt);
        fs::create_directory(ablage);
        schreiben(opfer, std::vector<std::uint8_t>(alt.begin(), alt.end()));
        ASSERT_EQ(::chown(ablage.c_str(), ich.uid, ich.gid), 0);
        ASSERT_EQ(::chmod(ablage.c_str(), 0700), 0);
        ASSERT_EQ(::chown(opfer.c_str(), ich.uid, ich.gid), 0);
        ASSERT_EQ(::chmod(opfer.c_str(), 0600), 0);

        linktext = ziel == Symlinkziel::Vorhanden  ? opfer
                   : ziel == Symlinkziel::Haengend ? ablage / "neu.lab"
                                                   : fs::path("x.lab");
        fs::create_symlink(linktext, link);
        ASSERT_EQ(::lchown(link.c_str(), pflanzer.uid, pflanzer.gid), 0);
        ASSERT_EQ(::chown(geteilt.c_str(), ordnerBesitzer.uid, ordnerBesitzer.gid), 0);
        ASSERT_EQ(::chmod(geteilt.c_str(), art == Ordnerart::KlebendFuerAlle        ? 01777
                                           : art == Ordnerart::KlebendNichtFuerAlle ? 01755
                                                                                    : 0777),
                  0);
    }

    // The link and the saver's folder are as they were set up.
    void nichtsVeraendert() const {
        EXPECT_EQ(fs::read_symlink(link), linktext);
        EXPECT_EQ(eintraege(geteilt), std::vector<std::string>{"x.lab"});
        EXPECT_EQ(eintraege(ablage), std::vector<std::string>{"opfer.lab"});
        EXPECT_EQ(inhalt(opfer), std::vector<std::uint8_t>(alt.begin(), alt.end()));
    }

    const Dateibild alt = bild(0x5A);
    const Dateibild neu = bild(0x11);
    Benutzer ich{};
    bool gesperrt = false;
    fs::path geteilt, ablage, opfer, link, linktext;
};

// Saving follows a link as the kernel's rule for shared sticky folders allows,
// whatever the machine's setting: a refused link changes nothing at all; every
// other link writes the file it names, creates a missing one, or fails on a loop.
TEST_P(GepflanzterSymlink, SavingFollowsOnlyLinksTheKernelWouldFollow) {
    const Symlinkziel ziel = std::get<3>(GetParam());
    const int code = test::alsBenutzer(
        ich.uid, ich.gid, [&] { return codeVon([&] { schreibeDatei(link.string(), neu); }); });
    const std::vector<std::uint8_t> neuInhalt(neu.begin(), neu.end());
    if (gesperrt) {
        EXPECT_EQ(code, 5);
        EXPECT_EQ(test::meldungVon<Dateifehler>([&] { throw Dateifehler(code); }),
                  "Dateizugriff verweigert");
        nichtsVeraendert();
    } else if (ziel == Symlinkziel::Schleife) {
        EXPECT_EQ(code, 103);
        nichtsVeraendert();
    } else if (ziel == Symlinkziel::Vorhanden) {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(inhalt(opfer), neuInhalt);
        struct stat st {};
        ASSERT_EQ(::stat(opfer.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ich.uid);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(eintraege(ablage), std::vector<std::string>{"opfer.lab"});
    } else {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(inhalt(ablage / "neu.lab"), neuInhalt);
        EXPECT_EQ(eintraege(ablage), (std::vector<std::string>{"neu.lab", "opfer.lab"}));
    }
    EXPECT_EQ(fs::read_symlink(link), linktext);
    EXPECT_EQ(eintraege(geteilt), std::vector<std::string>{"x.lab"});
}

// Opening leaves links to the kernel: it reads what the link names, unless the
// machine's own rule for shared folders is on and refuses the link.
TEST_P(GepflanzterSymlink, OpeningFollowsWhatTheKernelFollows) {
    std::ifstream einstellung("/proc/sys/fs/protected_symlinks");
    int geschuetzt = 0;
    einstellung >> geschuetzt;
    const bool lesbar =
        std::get<3>(GetParam()) == Symlinkziel::Vorhanden && !(gesperrt && geschuetzt != 0);
    const int code = test::alsBenutzer(ich.uid, ich.gid, [&] {
        int c = 0;
        const int fehler = codeVon([&] { c = leseDatei(link.string()) == alt ? 0 : 1; });
        return fehler != 0 ? fehler : c;
    });
    EXPECT_EQ(code, lesbar ? 0 : 103);
    nichtsVeraendert();
}

std::string fallname(const Symlinkfall& fall) {
    const char* sparer[] = {"root_saves", "nobody_saves"};
    const char* besitzer[] = {"own_link", "folder_owners_link", "other_users_link"};
    const char* art[] = {"sticky_world_writable", "sticky_not_world_writable", "plain"};
    const char* ziel[] = {"existing", "dangling", "loop"};
    return std::string(sparer[static_cast<int>(std::get<0>(fall))]) + "_" +
           besitzer[static_cast<int>(std::get<1>(fall))] + "_" +
           art[static_cast<int>(std::get<2>(fall))] + "_" +
           ziel[static_cast<int>(std::get<3>(fall))];
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, GepflanzterSymlink,
    testing::Combine(testing::Values(Sparer::Root, Sparer::Niemand),
                     testing::Values(Symlinkbesitzer::Sparer, Symlinkbesitzer::OrdnerBesitzer,
                                     Symlinkbesitzer::Anderer),
                     testing::Values(Ordnerart::KlebendFuerAlle, Ordnerart::KlebendNichtFuerAlle,
                                     Ordnerart::Einfach),
                     testing::Values(Symlinkziel::Vorhanden, Symlinkziel::Haengend,
                                     Symlinkziel::Schleife)),
    [](const testing::TestParamInfo<Symlinkfall>& fall) { return fallname(fall.param); });

// ---- Every system call of the ways of writing failing ----

enum class Aufruf {
    Schreiben,
    Sichern,
    UnbenanntAnlegen,
    Anlegen,
    Oeffnen,
    Verknuepfen,
    Umbenennen,
    Entfernen,
    RechteSetzen,
    BesitzerSetzen,
    Kuerzen,
    Reservieren,
    Schliessen,
    Ende
};
constexpr const char* Aufrufname[] = {"write",     "fsync",     "O_TMPFILE", "O_CREAT", "openat",
                                      "linkat",    "renameat",  "unlink",    "fchmod",  "fchown",
                                      "ftruncate", "fallocate", "close"};

// A channel that asks before every call whether to fail it. Without unnamed
// files (`ohneUnbenannte`, an errno) O_TMPFILE answers with that error.
class Pruefkanal : public Schreibkanal {
public:
    explicit Pruefkanal(int ohneUnbenannte = 0) : ohneUnbenannte_(ohneUnbenannte) {}

    ssize_t schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl) override {
        if (vorher(Aufruf::Schreiben))
            return errno == 0 ? 0 : -1; // errno 0: nothing stored, no reason given
        return Schreibkanal::schreiben(fd, daten, anzahl);
    }
    int sichern(int fd) override {
        return vorher(Aufruf::Sichern) ? -1 : Schreibkanal::sichern(fd);
    }
    int unbenanntAnlegen(int ordner, ::mode_t rechte) override {
        if (vorher(Aufruf::UnbenanntAnlegen))
            return -1;
        if (ohneUnbenannte_ != 0) {
            errno = ohneUnbenannte_;
            return -1;
        }
        return Schreibkanal::unbenanntAnlegen(ordner, rechte);
    }
    int anlegen(int ordner, const char* name) override {
        return vorher(Aufruf::Anlegen) ? -1 : Schreibkanal::anlegen(ordner, name);
    }
    int oeffnen(int ordner, const char* name) override {
        return vorher(Aufruf::Oeffnen) ? -1 : Schreibkanal::oeffnen(ordner, name);
    }
    int verknuepfen(int fd, int ordner, const char* name) override {
        return vorher(Aufruf::Verknuepfen) ? -1 : Schreibkanal::verknuepfen(fd, ordner, name);
    }
    int umbenennen(int ordner, const char* von, const char* nach) override {
        return vorher(Aufruf::Umbenennen) ? -1 : Schreibkanal::umbenennen(ordner, von, nach);
    }
    int entfernen(int ordner, const char* name) override {
        return vorher(Aufruf::Entfernen) ? -1 : Schreibkanal::entfernen(ordner, name);
    }
    int rechteSetzen(int fd, ::mode_t rechte) override {
        return vorher(Aufruf::RechteSetzen) ? -1 : Schreibkanal::rechteSetzen(fd, rechte);
    }
    int besitzerSetzen(int fd, ::uid_t besitzer, ::gid_t gruppe) override {
        return vorher(Aufruf::BesitzerSetzen) ? -1
                                              : Schreibkanal::besitzerSetzen(fd, besitzer, gruppe);
    }
    int kuerzen(int fd, ::off_t laenge) override {
        return vorher(Aufruf::Kuerzen) ? -1 : Schreibkanal::kuerzen(fd, laenge);
    }
    int reservieren(int fd, ::off_t laenge) override {
        return vorher(Aufruf::Reservieren) ? -1 : Schreibkanal::reservieren(fd, laenge);
    }
    int schliessen(int fd) override {
        if (vorher(Aufruf::Schliessen)) {
            const int fehler = errno;
            Schreibkanal::schliessen(fd); // the descriptor is gone, as after a failed close
            errno = fehler;
            return -1;
        }
        return Schreibkanal::schliessen(fd);
    }

protected:
    // True: the call fails with the errno set here. Runs in the child that links
    // and renames as well: system calls only.
    virtual bool vorher(Aufruf a) = 0;

private:
    int ohneUnbenannte_;
};

// Counters in memory that a forked child shares with its parent, so calls made
// in the child that links and renames count too.
class GeteilteZaehler {
public:
    GeteilteZaehler()
        : zaehler_(static_cast<std::atomic<int>*>(::mmap(nullptr, Groesse, PROT_READ | PROT_WRITE,
                                                         MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        if (zaehler_ == MAP_FAILED)
            throw std::bad_alloc();
        for (int i = 0; i < Anzahl; ++i)
            new (&zaehler_[i]) std::atomic<int>(0);
    }
    ~GeteilteZaehler() { ::munmap(zaehler_, Groesse); }
    GeteilteZaehler(const GeteilteZaehler&) = delete;
    GeteilteZaehler& operator=(const GeteilteZaehler&) = delete;

    // The new count of kind `a` and of all calls.
    std::pair<int, int> zaehlen(Aufruf a) {
        return {zaehler_[static_cast<int>(a)].fetch_add(1) + 1, zaehler_[Alle].fetch_add(1) + 1};
    }
    int von(Aufruf a) const { return zaehler_[static_cast<int>(a)].load(); }
    int alle() const { return zaehler_[Alle].load(); }

private:
    static constexpr int Alle = static_cast<int>(Aufruf::Ende);
    static constexpr int Anzahl = Alle + 1;
    static constexpr std::size_t Groesse = sizeof(std::atomic<int>) * Anzahl;
    std::atomic<int>* zaehler_;
};

// Fails the k-th call of one kind with an error: -1 and errno, or 0 bytes for a
// write given error 0.
class Stoerung : public Pruefkanal {
public:
    struct Fall {
        Aufruf welcher;
        int k;
        int fehler;
        int ohneUnbenannte = 0;
    };
    explicit Stoerung(Fall fall) : Pruefkanal(fall.ohneUnbenannte), fall_(fall) {}
    int aufrufe(Aufruf a) const { return zaehler_.von(a); }

protected:
    bool vorher(Aufruf a) override {
        if (zaehler_.zaehlen(a).first != fall_.k || a != fall_.welcher)
            return false;
        errno = fall_.fehler;
        return true;
    }

private:
    Fall fall_;
    GeteilteZaehler zaehler_;
};

// The ways of writing as a test sets them up.
enum class Weg { Ersetzen, Neu, BenanntErsetzen, BenanntNeu, ImOrt, FremdErsetzen };
constexpr const char* Wegname[] = {"replace",   "new file", "named replace",
                                   "named new", "in place", "replace another user's file"};

// Any one system call of any way failing, at any of its calls, says why and leaves
// nothing beside the file; the old file stays as it was, except where a write in
// place has begun. A failure the save may pass over (giving the owner back,
// making the folder's new entry durable) leaves the new file whole.
TEST_F(Dateizugriff, EveryFailingCallKeepsTheOldFileAndLeavesNothing) {
    const std::vector<std::uint8_t> alt(100, 0x77); // shorter than an image
    const Dateibild neu = bild(0x33);
    const fs::path datei = ordner / "alt.lab";
    for (Weg weg : {Weg::Ersetzen, Weg::Neu, Weg::BenanntErsetzen, Weg::BenanntNeu, Weg::ImOrt,
                    Weg::FremdErsetzen}) {
        if (weg == Weg::FremdErsetzen && ::geteuid() != 0)
            continue; // only root gives a replacement another owner
        const bool vorhanden = weg != Weg::Neu && weg != Weg::BenanntNeu;
        const bool unbenannte = weg != Weg::BenanntErsetzen && weg != Weg::BenanntNeu;
        for (int a = 0; a < static_cast<int>(Aufruf::Ende); ++a) {
            const Aufruf aufruf = static_cast<Aufruf>(a);
            for (int fehler : {EIO, ENOSPC, 0}) {
                if (fehler == 0 && aufruf != Aufruf::Schreiben)
                    continue; // only a write can store nothing without an error
                for (int k = 1;; ++k) {
                    SCOPED_TRACE(testing::Message()
                                 << Wegname[static_cast<int>(weg)] << ", " << Aufrufname[a]
                                 << " call " << k << ": "
                                 << (fehler ? std::strerror(fehler) : "0 bytes"));
                    fs::remove_all(ordner);
                    fs::create_directories(ordner);
                    std::vector<std::string> erwartet;
                    if (vorhanden) {
                        schreiben(datei, alt);
                        erwartet.push_back("alt.lab");
                    }
                    if (weg == Weg::ImOrt) {
                        fs::create_hard_link(datei, ordner / "zweiter.lab");
                        erwartet.push_back("zweiter.lab");
                    }
                    if (weg == Weg::FremdErsetzen) {
                        ASSERT_EQ(::chown(datei.c_str(), test::Niemand, test::Niemand), 0);
                    }
                    Stoerung kanal({.welcher = aufruf,
                                    .k = k,
                                    .fehler = fehler,
                                    .ohneUnbenannte = unbenannte ? 0 : EOPNOTSUPP});
                    const int code = codeVon([&] { schreibeDatei(datei.string(), neu, kanal); });
                    const bool getroffen = kanal.aufrufe(aufruf) >= k;
                    const bool verzeihlich =
                        aufruf == Aufruf::BesitzerSetzen ||
                        (aufruf == Aufruf::Sichern && k == 2) || // the folder, after the rename
                        (aufruf == Aufruf::UnbenanntAnlegen && weg == Weg::ImOrt);
                    if (!getroffen || verzeihlich) {
                        EXPECT_EQ(code, 0);
                        EXPECT_EQ(inhalt(datei), std::vector<std::uint8_t>(neu.begin(), neu.end()));
                        if (!vorhanden)
                            erwartet.push_back("alt.lab");
                    } else {
                        const bool benennen =
                            aufruf == Aufruf::UnbenanntAnlegen || aufruf == Aufruf::Anlegen ||
                            aufruf == Aufruf::Oeffnen || aufruf == Aufruf::Verknuepfen ||
                            aufruf == Aufruf::Umbenennen;
                        const int erwarteterCode = aufruf == Aufruf::Oeffnen ? 103
                                                   : fehler != EIO           ? 101
                                                   : benennen                ? 103
                                                                             : 29;
                        EXPECT_EQ(code, erwarteterCode);
                        // Written in place, the file is the old one until the first
                        // byte goes in; after that the failure can only be told.
                        const bool vorDemSchreiben = aufruf == Aufruf::Oeffnen ||
                                                     aufruf == Aufruf::Reservieren ||
                                                     (aufruf == Aufruf::Schreiben && k == 1);
                        if (vorhanden && (weg != Weg::ImOrt || vorDemSchreiben)) {
                            EXPECT_EQ(inhalt(datei), alt);
                        }
                    }
                    EXPECT_EQ(eintraege(), erwartet);
                    if (!getroffen || ::testing::Test::HasFailure())
                        break;
                }
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
}

// ---- A save held at each of its steps ----

// Holds the `halt`-th call through the seam, of any kind, before it is made: it
// says 'H' on the pipe `melden` and waits for a byte, or the pipe's end, on
// `weiter`. Calls made in the child that links and renames count and hold alike.
class Haltepunkt : public Pruefkanal {
public:
    struct Fall {
        int halt; // 0: counts only
        int melden = -1;
        int weiter = -1;
        int ohneUnbenannte = 0;
    };
    explicit Haltepunkt(Fall fall) : Pruefkanal(fall.ohneUnbenannte), fall_(fall) {}
    int aufrufe() const { return zaehler_.alle(); }

protected:
    bool vorher(Aufruf a) override {
        if (zaehler_.zaehlen(a).second != fall_.halt)
            return false;
        const int fehler = errno;
        char zeichen = 'H';
        if (::write(fall_.melden, &zeichen, 1) != 1 || ::read(fall_.weiter, &zeichen, 1) < 0)
            ::_exit(4);
        errno = fehler;
        return false;
    }

private:
    Fall fall_;
    GeteilteZaehler zaehler_;
};

// A way of writing, as the held saves set it up.
struct Haltweg {
    const char* name;
    bool vorhanden;     // the target exists and is replaced; else it is created
    int ohneUnbenannte; // O_TMPFILE's error; 0: the file system has unnamed files
};

class Angehalten : public Dateizugriff, public testing::WithParamInterface<Haltweg> {
protected:
    void SetUp() override {
        Dateizugriff::SetUp();
        // What a killed saving process leaves running is handed to this process,
        // which waits for it.
        if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
            GTEST_SKIP() << "this system does not hand a killed save's own children to the test ("
                         << std::strerror(errno)
                         << "; qemu-user refuses it): they could still write after the kill";
        ziel = ordner / "ziel.lab";
        for (std::size_t i = 0; i < alt.size(); ++i) {
            alt[i] = static_cast<std::uint8_t>(i * 7);
            neu[i] = static_cast<std::uint8_t>(i * 13 + 1);
        }
    }
    void TearDown() override {
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        Dateizugriff::TearDown();
    }

    // An empty folder, with the old image as the target where the way needs one.
    void vorbereiten() {
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        if (GetParam().vorhanden)
            schreibeDatei(ziel.string(), alt);
    }

    // The calls of an undisturbed save: the steps a save can be held at.
    int schritte() {
        vorbereiten();
        Haltepunkt zaehlung({.halt = 0, .ohneUnbenannte = GetParam().ohneUnbenannte});
        schreibeDatei(ziel.string(), neu, zaehlung);
        return zaehlung.aufrufe();
    }

    struct Ende {
        bool gehalten; // the save reached the call it was to be held at
        int status;    // how the saving process ended, as waitpid tells
    };

    // Saves the new image in a child process that leads a process group of its
    // own, held at call `halt`; there `eingreifen` acts on it, given the child's
    // pid, and the held call goes on. Waits for the child and for every process
    // it left behind.
    Ende speichernGehalten(int halt, const std::function<void(::pid_t)>& eingreifen) {
        // A socket for going on: sending to a save that is gone raises no SIGPIPE.
        int melden[2], weiter[2];
        if (::pipe2(melden, O_CLOEXEC) != 0 ||
            ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, weiter) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        std::fflush(nullptr);
        const ::pid_t kind = ::fork();
        if (kind == 0) {
            ::setpgid(0, 0);
            ::close(melden[0]);
            ::close(weiter[1]);
            Haltepunkt kanal({.halt = halt,
                              .melden = melden[1],
                              .weiter = weiter[0],
                              .ohneUnbenannte = GetParam().ohneUnbenannte});
            const int code = codeVon([&] { schreibeDatei(ziel.string(), neu, kanal); });
            const char zeichen = code == 0 ? 'F' : 'E';
            ::_exit(::write(melden[1], &zeichen, 1) == 1 && code == 0 ? 0 : 1);
        }
        ::close(melden[1]);
        ::close(weiter[0]);
        if (kind > 0)
            ::setpgid(kind, kind); // as the child does, whichever comes first
        char zeichen = 0;
        const bool gehalten = kind > 0 && ::read(melden[0], &zeichen, 1) == 1 && zeichen == 'H';
        if (gehalten)
            eingreifen(kind);
        if (::send(weiter[1], "w", 1, MSG_NOSIGNAL) != 1) {
            // Nobody waits at the step any more.
        }
        ::close(weiter[1]);
        ::close(melden[0]);
        int status = -1;
        while (kind > 0 && ::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
        }
        while (::waitpid(-1, nullptr, __WALL) > 0 || errno == EINTR) {
        }
        if (kind < 0)
            throw std::system_error(errno, std::generic_category(), "fork");
        return {gehalten, status};
    }

    // The target now: 'a' the old image, 'n' the new one, '-' no file, '?' anything else.
    char zustand() const {
        if (!fs::exists(ziel))
            return '-';
        const std::vector<std::uint8_t> jetzt = inhalt(ziel);
        return jetzt == std::vector<std::uint8_t>(alt.begin(), alt.end())   ? 'a'
               : jetzt == std::vector<std::uint8_t>(neu.begin(), neu.end()) ? 'n'
                                                                            : '?';
    }

    // The folder's entries beside the target.
    std::vector<std::string> uebrige() const {
        std::vector<std::string> namen = eintraege();
        std::erase(namen, "ziel.lab");
        return namen;
    }

    fs::path ziel;
    Dateibild alt{}, neu{};
};

// The saving process killed at every step, one step a round, leaves the target
// whole, the old image until some step and the new one from there on, and no
// other file in the folder; a named temporary only where the file system has no
// unnamed files. The step count is the undisturbed save's, so a kill that lands
// in no step fails as well.
TEST_P(Angehalten, KilledAtEveryStepLeavesTheTargetWholeAndNothingElse) {
    const int n = schritte();
    ASSERT_GE(n, 5) << "fewer steps than the kernel's own";
    std::string verlauf;
    for (int halt = 1; halt <= n + 1; ++halt) {
        SCOPED_TRACE(testing::Message() << "held at call " << halt << " of " << n);
        vorbereiten();
        const Ende ende = speichernGehalten(halt, [](::pid_t kind) { ::kill(kind, SIGKILL); });
        if (halt > n) {
            EXPECT_FALSE(ende.gehalten) << "a call more than the undisturbed save made";
            EXPECT_TRUE(WIFEXITED(ende.status) && WEXITSTATUS(ende.status) == 0);
            EXPECT_EQ(zustand(), 'n');
            EXPECT_EQ(uebrige(), std::vector<std::string>{});
            break;
        }
        ASSERT_TRUE(ende.gehalten) << "the save never reached the call";
        EXPECT_TRUE(WIFSIGNALED(ende.status) && WTERMSIG(ende.status) == SIGKILL);
        const std::vector<std::string> neben = uebrige();
        if (GetParam().ohneUnbenannte != 0 && neben.size() == 1) {
            EXPECT_EQ(neben[0].rfind(".zirkelwerk-", 0), 0u) << neben[0];
        } else {
            EXPECT_EQ(neben, std::vector<std::string>{});
        }
        verlauf += zustand();
    }
    const char* vorher = GetParam().vorhanden ? "a" : "-";
    EXPECT_TRUE(std::regex_match(verlauf, std::regex(std::string(vorher) + "+n+")))
        << "per step, 'a' old, 'n' new, '-' none: " << verlauf;
}

INSTANTIATE_TEST_SUITE_P(Wege, Angehalten,
                         testing::Values(Haltweg{"replace", true, 0}, Haltweg{"new_file", false, 0},
                                         Haltweg{"named_replace", true, EOPNOTSUPP},
                                         Haltweg{"named_new_file", false, EOPNOTSUPP}),
                         [](const testing::TestParamInfo<Haltweg>& weg) {
                             return std::string(weg.param.name);
                         });

// A name swapped for a link between finding the target and writing it is never
// followed: the write in place refuses it, a replacement replaces the link itself.
class Tausch : public Schreibkanal {
public:
    Tausch(const fs::path& name, const fs::path& opfer) : name_(name), opfer_(opfer) {}
    int oeffnen(int ordner, const char* name) override {
        tauschen();
        return Schreibkanal::oeffnen(ordner, name);
    }
    // Runs in the child that links and renames: system calls only.
    int umbenennen(int ordner, const char* von, const char* nach) override {
        tauschen();
        return Schreibkanal::umbenennen(ordner, von, nach);
    }

private:
    void tauschen() {
        const std::string neben = name_.string() + ".tausch";
        if (::symlink(opfer_.c_str(), neben.c_str()) != 0 ||
            ::rename(neben.c_str(), name_.c_str()) != 0)
            ::_exit(3);
    }
    fs::path name_;
    fs::path opfer_;
};

TEST_F(Dateizugriff, ANameSwappedForALinkMeanwhileIsNeverFollowed) {
    const fs::path opfer = ordner / "opfer";
    const std::vector<std::uint8_t> geheim(50, 0x42);
    const Dateibild neu = bild(0x21);
    for (bool imOrt : {true, false}) {
        SCOPED_TRACE(imOrt ? "in place" : "replace");
        const fs::path datei = ordner / "ziel.lab";
        schreiben(opfer, geheim);
        schreiben(datei, {1, 2, 3});
        if (imOrt)
            fs::create_hard_link(datei, ordner / "zweiter.lab");
        Tausch kanal(datei, opfer);
        const int code = codeVon([&] { schreibeDatei(datei.string(), neu, kanal); });
        EXPECT_EQ(inhalt(opfer), geheim);
        if (imOrt) {
            EXPECT_EQ(code, 103);
            EXPECT_TRUE(fs::is_symlink(datei));
            EXPECT_EQ(inhalt(ordner / "zweiter.lab"), (std::vector<std::uint8_t>{1, 2, 3}));
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_FALSE(fs::is_symlink(datei));
            EXPECT_EQ(inhalt(datei), std::vector<std::uint8_t>(neu.begin(), neu.end()));
        }
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
}

// A full disk during a write in place fails before any byte of the file is
// overwritten, also for a file shorter than an image: the room is reserved first.
TEST_F(Dateizugriff, FullDiskInPlaceFailsBeforeOverwriting) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small file system needs root; the seam test fails the reservation";
    const fs::path klein = ordner / "klein";
    fs::create_directory(klein);
    if (::mount("tmpfs", klein.c_str(), "tmpfs", 0, "size=40960,mode=0755") != 0)
        GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
    const fs::path datei = klein / "kurz.lab";
    const std::vector<std::uint8_t> alt(5000, 0x66);
    schreiben(datei, alt);
    fs::create_hard_link(datei, klein / "zweiter.lab"); // written in place
    struct statvfs platte {};
    ASSERT_EQ(::statvfs(klein.c_str(), &platte), 0);
    // Room for 8192 bytes: the first two pages of the image would fit.
    schreiben(klein / "fueller",
              std::vector<std::uint8_t>(platte.f_bavail * platte.f_bsize - 8192, 0));
    const int code = codeVon([&] { schreibeDatei(datei.string(), bild(0x13)); });
    const std::vector<std::uint8_t> jetzt = inhalt(datei);
    ::umount2(klein.c_str(), MNT_DETACH);
    EXPECT_EQ(code, 101);
    EXPECT_EQ(jetzt, alt);
}

} // namespace
} // namespace zw
