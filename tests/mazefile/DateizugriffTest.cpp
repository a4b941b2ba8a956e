#include "mazefile/Dateizugriff.h"

#include "AlsNiemand.h"
#include "Fehlermeldung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <random>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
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
    const char* ohneRoot; // why the case cannot be set up without root; none: it can
    bool alsNiemand;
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
    testing::Values(ImOrtFall{"read-only folder", nullptr, true},
                    ImOrtFall{"sticky folder",
                              "another user's file in a sticky folder needs a second user", true},
                    ImOrtFall{"hard link", nullptr, false},
                    ImOrtFall{"mount point", "a bind mount needs root", false}),
    [](const testing::TestParamInfo<ImOrtFall>& fall) {
        std::string name = fall.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// fsync made slower at random, as on a busy disk, so that kills fall before,
// during and after it.
class Traege : public Schreibkanal {
public:
    explicit Traege(unsigned saat) : zufall_(saat) {}
    int sichern(int fd) override {
        ::usleep(std::uniform_int_distribution<unsigned>(0, 400)(zufall_));
        return Schreibkanal::sichern(fd);
    }

private:
    std::mt19937 zufall_;
};

// A saving process killed at any point leaves the target whole, the old image or
// the new one, and no other file in the folder.
TEST_F(Dateizugriff, KilledWhileSavingLeavesTheTargetWholeAndNothingElse) {
#if defined(__SANITIZE_ADDRESS__)
    // Forking a sanitized process costs ten times as much; the plain run kills more.
    constexpr int Runden = 300;
#else
    constexpr int Runden = 1500;
#endif
    const fs::path ziel = ordner / "ziel.lab";
    Dateibild a{}, b{};
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<std::uint8_t>(i * 7);
        b[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    schreibeDatei(ziel.string(), a);
    // Whatever a killed child started is handed to this process, which waits for it.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    std::mt19937 zufall(20036);
    int alt = 0, neu = 0;
    for (int runde = 0; runde < Runden; ++runde) {
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        const ::pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::close(rohr[0]);
            Traege kanal(static_cast<unsigned>(runde));
            try {
                if (::write(rohr[1], "x", 1) != 1)
                    ::_exit(2);
                for (;;) {
                    schreibeDatei(ziel.string(), b, kanal);
                    schreibeDatei(ziel.string(), a, kanal);
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(rohr[1]);
        char bereit = 0;
        ASSERT_EQ(::read(rohr[0], &bereit, 1), 1);
        ::close(rohr[0]);
        ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(zufall));
        ::kill(kind, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped saving by itself in round " << runde;
        while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
        }
        ASSERT_EQ(eintraege(), std::vector<std::string>{"ziel.lab"}) << "round " << runde;
        const std::vector<std::uint8_t> jetzt = inhalt(ziel);
        if (jetzt == std::vector<std::uint8_t>(a.begin(), a.end())) {
            ++alt;
        } else if (jetzt == std::vector<std::uint8_t>(b.begin(), b.end())) {
            ++neu;
        } else {
            FAIL() << "torn target in round " << runde << ", " << jetzt.size() << " bytes";
        }
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    // Kills fell in both halves of the loop, so saves were cut short in both directions.
    EXPECT_GT(alt, 0);
    EXPECT_GT(neu, 0);
}

// ---- Links planted in shared folders ----

enum class Sparer { Root, Niemand };                            // who saves
enum class Verweisbesitzer { Sparer, OrdnerBesitzer, Anderer }; // who planted the link
enum class Ordnerart { KlebendFuerAlle, KlebendNichtFuerAlle, Einfach };
enum class Verweisziel { Vorhanden, Haengend, Schleife };

struct Benutzer {
    uid_t uid;
    gid_t gid;
};
constexpr Benutzer Root{0, 0};
constexpr Benutzer NiemandBenutzer{test::Niemand, test::Niemand};
constexpr Benutzer Dritter{4711, 4711}; // needs no entry in the user table

using Verweisfall = std::tuple<Sparer, Verweisbesitzer, Ordnerart, Verweisziel>;

// A link x.lab in a folder "geteilt" of another user points into the saver's
// private folder "ablage" (mode 0700), at the saver's file opfer.lab (0600),
// at a file that does not exist there yet, or at itself.
class GepflanzterVerweis : public Dateizugriff, public testing::WithParamInterface<Verweisfall> {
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
        const Benutzer pflanzer = besitzer == Verweisbesitzer::Sparer           ? ich
                                  : besitzer == Verweisbesitzer::OrdnerBesitzer ? ordnerBesitzer
                                                                                : anderer;
        gesperrt = art == Ordnerart::KlebendFuerAlle && besitzer == Verweisbesitzer::Anderer;

        geteilt = ordner / "geteilt";
        ablage = ordner / "ablage";
        opfer = ablage / "opfer.lab";
        verweis = geteilt / "x.lab";
        fs::create_directory(geteilt);
        fs::create_directory(ablage);
        schreiben(opfer, std::vector<std::uint8_t>(alt.begin(), alt.end()));
        ASSERT_EQ(::chown(ablage.c_str(), ich.uid, ich.gid), 0);
        ASSERT_EQ(::chmod(ablage.c_str(), 0700), 0);
        ASSERT_EQ(::chown(opfer.c_str(), ich.uid, ich.gid), 0);
        ASSERT_EQ(::chmod(opfer.c_str(), 0600), 0);

        verweistext = ziel == Verweisziel::Vorhanden  ? opfer
                      : ziel == Verweisziel::Haengend ? ablage / "neu.lab"
                                                      : fs::path("x.lab");
        fs::create_symlink(verweistext, verweis);
        ASSERT_EQ(::lchown(verweis.c_str(), pflanzer.uid, pflanzer.gid), 0);
        ASSERT_EQ(::chown(geteilt.c_str(), ordnerBesitzer.uid, ordnerBesitzer.gid), 0);
        ASSERT_EQ(::chmod(geteilt.c_str(), art == Ordnerart::KlebendFuerAlle        ? 01777
                                           : art == Ordnerart::KlebendNichtFuerAlle ? 01755
                                                                                    : 0777),
                  0);
    }

    // The link and the saver's folder are as they were set up.
    void nichtsVeraendert() const {
        EXPECT_EQ(fs::read_symlink(verweis), verweistext);
        EXPECT_EQ(eintraege(geteilt), std::vector<std::string>{"x.lab"});
        EXPECT_EQ(eintraege(ablage), std::vector<std::string>{"opfer.lab"});
        EXPECT_EQ(inhalt(opfer), std::vector<std::uint8_t>(alt.begin(), alt.end()));
    }

    const Dateibild alt = bild(0x5A);
    const Dateibild neu = bild(0x11);
    Benutzer ich{};
    bool gesperrt = false;
    fs::path geteilt, ablage, opfer, verweis, verweistext;
};

// Saving follows a link as the kernel's rule for shared sticky folders allows,
// whatever the machine's setting: a refused link changes nothing at all; every
// other link writes the file it names, creates a missing one, or fails on a loop.
TEST_P(GepflanzterVerweis, SavingFollowsOnlyLinksTheKernelWouldFollow) {
    const Verweisziel ziel = std::get<3>(GetParam());
    const int code = test::alsBenutzer(
        ich.uid, ich.gid, [&] { return codeVon([&] { schreibeDatei(verweis.string(), neu); }); });
    const std::vector<std::uint8_t> neuInhalt(neu.begin(), neu.end());
    if (gesperrt) {
        EXPECT_EQ(code, 5);
        EXPECT_EQ(test::meldungVon<Dateifehler>([&] { throw Dateifehler(code); }),
                  "Dateizugriff verweigert");
        nichtsVeraendert();
    } else if (ziel == Verweisziel::Schleife) {
        EXPECT_EQ(code, 103);
        nichtsVeraendert();
    } else if (ziel == Verweisziel::Vorhanden) {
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
    EXPECT_EQ(fs::read_symlink(verweis), verweistext);
    EXPECT_EQ(eintraege(geteilt), std::vector<std::string>{"x.lab"});
}

// Opening leaves links to the kernel: it reads what the link names, unless the
// machine's own rule for shared folders is on and refuses the link.
TEST_P(GepflanzterVerweis, OpeningFollowsWhatTheKernelFollows) {
    std::ifstream einstellung("/proc/sys/fs/protected_symlinks");
    int geschuetzt = 0;
    einstellung >> geschuetzt;
    const bool lesbar =
        std::get<3>(GetParam()) == Verweisziel::Vorhanden && !(gesperrt && geschuetzt != 0);
    const int code = test::alsBenutzer(ich.uid, ich.gid, [&] {
        int c = 0;
        const int fehler = codeVon([&] { c = leseDatei(verweis.string()) == alt ? 0 : 1; });
        return fehler != 0 ? fehler : c;
    });
    EXPECT_EQ(code, lesbar ? 0 : 103);
    nichtsVeraendert();
}

std::string fallname(const Verweisfall& fall) {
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
    Tabelle, GepflanzterVerweis,
    testing::Combine(testing::Values(Sparer::Root, Sparer::Niemand),
                     testing::Values(Verweisbesitzer::Sparer, Verweisbesitzer::OrdnerBesitzer,
                                     Verweisbesitzer::Anderer),
                     testing::Values(Ordnerart::KlebendFuerAlle, Ordnerart::KlebendNichtFuerAlle,
                                     Ordnerart::Einfach),
                     testing::Values(Verweisziel::Vorhanden, Verweisziel::Haengend,
                                     Verweisziel::Schleife)),
    [](const testing::TestParamInfo<Verweisfall>& fall) { return fallname(fall.param); });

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

// Fails the k-th call of one kind with an error: -1 and errno, or 0 bytes for a
// write given error 0. Counts in memory shared with the child that links and
// renames. Without unnamed files O_TMPFILE answers EOPNOTSUPP.
class Stoerung : public Schreibkanal {
public:
    Stoerung(Aufruf welcher, int k, int fehler, bool unbenannte)
        : welcher_(welcher), k_(k), fehler_(fehler), unbenannte_(unbenannte),
          zaehler_(static_cast<std::atomic<int>*>(
              ::mmap(nullptr, sizeof(std::atomic<int>) * static_cast<int>(Aufruf::Ende),
                     PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        for (int i = 0; i < static_cast<int>(Aufruf::Ende); ++i)
            new (&zaehler_[i]) std::atomic<int>(0);
    }
    ~Stoerung() override {
        ::munmap(zaehler_, sizeof(std::atomic<int>) * static_cast<int>(Aufruf::Ende));
    }
    Stoerung(const Stoerung&) = delete;
    Stoerung& operator=(const Stoerung&) = delete;
    int aufrufe(Aufruf a) const { return zaehler_[static_cast<int>(a)].load(); }

    ssize_t schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl) override {
        if (trifft(Aufruf::Schreiben))
            return fehler_ == 0 ? 0 : -1;
        return Schreibkanal::schreiben(fd, daten, anzahl);
    }
    int sichern(int fd) override {
        return trifft(Aufruf::Sichern) ? -1 : Schreibkanal::sichern(fd);
    }
    int unbenanntAnlegen(int ordner, ::mode_t rechte) override {
        if (trifft(Aufruf::UnbenanntAnlegen))
            return -1;
        if (!unbenannte_) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return Schreibkanal::unbenanntAnlegen(ordner, rechte);
    }
    int anlegen(int ordner, const char* name) override {
        return trifft(Aufruf::Anlegen) ? -1 : Schreibkanal::anlegen(ordner, name);
    }
    int oeffnen(int ordner, const char* name) override {
        return trifft(Aufruf::Oeffnen) ? -1 : Schreibkanal::oeffnen(ordner, name);
    }
    int verknuepfen(int fd, int ordner, const char* name) override {
        return trifft(Aufruf::Verknuepfen) ? -1 : Schreibkanal::verknuepfen(fd, ordner, name);
    }
    int umbenennen(int ordner, const char* von, const char* nach) override {
        return trifft(Aufruf::Umbenennen) ? -1 : Schreibkanal::umbenennen(ordner, von, nach);
    }
    int entfernen(int ordner, const char* name) override {
        return trifft(Aufruf::Entfernen) ? -1 : Schreibkanal::entfernen(ordner, name);
    }
    int rechteSetzen(int fd, ::mode_t rechte) override {
        return trifft(Aufruf::RechteSetzen) ? -1 : Schreibkanal::rechteSetzen(fd, rechte);
    }
    int besitzerSetzen(int fd, ::uid_t besitzer, ::gid_t gruppe) override {
        return trifft(Aufruf::BesitzerSetzen) ? -1
                                              : Schreibkanal::besitzerSetzen(fd, besitzer, gruppe);
    }
    int kuerzen(int fd, ::off_t laenge) override {
        return trifft(Aufruf::Kuerzen) ? -1 : Schreibkanal::kuerzen(fd, laenge);
    }
    int reservieren(int fd, ::off_t laenge) override {
        return trifft(Aufruf::Reservieren) ? -1 : Schreibkanal::reservieren(fd, laenge);
    }
    int schliessen(int fd) override {
        if (trifft(Aufruf::Schliessen)) {
            Schreibkanal::schliessen(fd); // the descriptor is gone, as after a failed close
            return -1;
        }
        return Schreibkanal::schliessen(fd);
    }

private:
    bool trifft(Aufruf a) {
        if (zaehler_[static_cast<int>(a)].fetch_add(1) + 1 != k_ || a != welcher_)
            return false;
        errno = fehler_;
        return true;
    }
    Aufruf welcher_;
    int k_;
    int fehler_;
    bool unbenannte_;
    std::atomic<int>* zaehler_;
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
                    Stoerung kanal(aufruf, k, fehler, unbenannte);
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
