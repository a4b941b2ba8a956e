#include "mazefile/Dateizugriff.h"

#include "AlsNiemand.h"
#include "Fehlermeldung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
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
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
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

// Opening a maze never opens a device, pipe or socket, not even for a moment:
// opening some devices acts at once. inotify tells every open of the name.
TEST_F(Dateizugriff, OpeningOpensNoDevicePipeOrSocket) {
    std::vector<fs::path> namen{ordner / "rohr.lab", ordner / "steckdose.lab"};
    ASSERT_EQ(::mkfifo(namen[0].c_str(), 0666), 0);
    const int steckdose = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::strncpy(adresse.sun_path, namen[1].c_str(), sizeof adresse.sun_path - 1);
    ASSERT_EQ(::bind(steckdose, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    // A device of its own where root may make one, else the machine's null device.
    const fs::path geraet = ordner / "geraet.lab";
    namen.push_back(::mknod(geraet.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0 ? geraet
                                                                                  : "/dev/null");
    for (const fs::path& name : namen) {
        SCOPED_TRACE(name);
        const int beobachter = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(beobachter, 0);
        ASSERT_GE(::inotify_add_watch(beobachter, name.c_str(), IN_OPEN), 0);
        EXPECT_EQ(codeVon([&] { leseDatei(name.string()); }), 103);
        alignas(inotify_event) char puffer[4096];
        EXPECT_LT(::read(beobachter, puffer, sizeof puffer), 0) << "opened";
        ::close(beobachter);
    }
    ::close(steckdose);
}

// A save's child is always waited for, and its result does not hang on that
// wait: with SIGCHLD ignored, and beside a thread that waits for every child
// (which also makes this a program with threads, as the windows' is), every save
// succeeds, and no child is left afterwards, running or unreaped.
TEST_F(Dateizugriff, SavesSucceedWhereChildrenAreReapedElsewhereAndLeaveNoChild) {
    const fs::path datei = ordner / "a.lab";
    schreibeDatei(datei.string(), bild(1));
    struct sigaction ignorieren {
    }, vorher{};
    ignorieren.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGCHLD, &ignorieren, &vorher), 0);
    for (std::uint8_t i = 2; i < 6; ++i) {
        EXPECT_EQ(codeVon([&] { schreibeDatei(datei.string(), bild(i)); }), 0);
        EXPECT_EQ(leseDatei(datei.string()), bild(i));
    }
    ::sigaction(SIGCHLD, &vorher, nullptr);
    std::atomic<bool> fertig = false;
    std::thread sammler([&] {
        while (!fertig)
            if (::waitpid(-1, nullptr, __WALL | WNOHANG) <= 0)
                ::sched_yield();
    });
    for (std::uint8_t i = 6; i < 30; ++i) {
        EXPECT_EQ(codeVon([&] { schreibeDatei(datei.string(), bild(i)); }), 0);
        EXPECT_EQ(leseDatei(datei.string()), bild(i));
    }
    fertig = true;
    sammler.join();
    siginfo_t info{};
    EXPECT_EQ(::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | __WALL), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(eintraege(), std::vector<std::string>{"a.lab"});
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

// ---- Objects another user planted ----

// The folder the save goes to, and who owns it: the saver (private), root
// (0777, the group folder 2775 and the sticky 1777, as the system's temporary
// folder) or the other user (a sticky 1777 of theirs).
enum class Ablageort { Privat, Offen, Gruppe, Klebend, KlebendDesAnderen };
// What the other user put there under the name the saver saves to.
enum class Pflanze { Symlink, Hardlink, FremdeDatei, SetId, Fifo, Geraet };
// What the save must do.
enum class Folge {
    Verweigert,       // "Dateizugriff verweigert", nothing changed
    Unmoeglich,       // "E/A-Fehler 103", nothing changed and nothing opened
    OpferGeschrieben, // the saver's file the object stands for holds the new image
    Ersetzt,          // a new file under the name; the saver's file untouched
    ImOrt,            // the other user's file itself written, still theirs
    Neu,              // nothing could be planted: a new file of the saver
};
enum class Eigner { Selbst, Anderer }; // the saver, the other user

struct Angriff {
    Ablageort ort;
    Pflanze pflanze;
    Sparer sparer;
    Folge folge;
    Eigner eigner = Eigner::Selbst; // the new file's owner, where there is one
    ::mode_t rechte = 0;            // the new file's permissions, where there is one
};

constexpr gid_t Teamgruppe = 4800; // the group folder's, both users belong to it

// The saver (root or nobody) saves to x.lab in a folder where the other user,
// a forked child with a uid of its own, planted an object first. The saver's
// own file opfer.lab (0600) lies in its private folder "ablage", on the same
// file system, for the links to point at. The saver's umask is 022.
class Angepflanzt : public Dateizugriff, public testing::WithParamInterface<Angriff> {
protected:
    void SetUp() override {
        Dateizugriff::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "a second user who plants objects needs root";
        const Angriff& a = GetParam();
        ich = a.sparer == Sparer::Root ? Root : NiemandBenutzer;
        geteilt = ordner / "geteilt";
        ablage = ordner / "ablage";
        opfer = ablage / "opfer.lab";
        pflanzort = geteilt / "x.lab";
        fs::create_directory(geteilt);
        fs::create_directory(ablage);
        schreiben(opfer, std::vector<std::uint8_t>(alt.begin(), alt.end()));
        ASSERT_EQ(::chown(ablage.c_str(), ich.uid, ich.gid), 0);
        ASSERT_EQ(::chmod(ablage.c_str(), 0700), 0);
        ASSERT_EQ(::chown(opfer.c_str(), ich.uid, ich.gid), 0);
        ASSERT_EQ(::chmod(opfer.c_str(), 0600), 0);
        const auto [besitzer, gruppe, rechte] =
            a.ort == Ablageort::Privat    ? std::tuple{ich.uid, ich.gid, 0755}
            : a.ort == Ablageort::Offen   ? std::tuple{0u, 0u, 0777}
            : a.ort == Ablageort::Gruppe  ? std::tuple{0u, Teamgruppe, 02775}
            : a.ort == Ablageort::Klebend ? std::tuple{0u, 0u, 01777}
                                          : std::tuple{Dritter.uid, Dritter.gid, 01777};
        ASSERT_EQ(::chown(geteilt.c_str(), besitzer, gruppe), 0);
        ASSERT_EQ(::chmod(geteilt.c_str(), static_cast<::mode_t>(rechte)), 0);
        pflanzen(a.pflanze);
        vorher = zustandVon(pflanzort);
        opferVorher = zustandVon(opfer);
    }

    // The other user plants; what only root can make (a device; a hard link to a
    // file the other user may not write, where fs.protected_hardlinks is on) root
    // makes where the other user may create names: a hard link has no owner of
    // its own, and the device is given to the other user.
    void pflanzen(Pflanze pflanze) {
        const std::string ziel = pflanzort.string();
        const std::string zu = opfer.string();
        const int fehler = test::alsBenutzer(
            Dritter.uid, Dritter.gid,
            [&] {
                int r = 0;
                switch (pflanze) {
                case Pflanze::Symlink:
                    r = ::symlink(zu.c_str(), ziel.c_str());
                    break;
                case Pflanze::Hardlink:
                    if (::access(geteilt.c_str(), W_OK | X_OK) != 0)
                        return errno;
                    // The other user cannot reach the saver's private folder.
                    r = ::link(zu.c_str(), ziel.c_str()) == 0 ? 0 : (errno = EPERM, -1);
                    break;
                case Pflanze::FremdeDatei:
                case Pflanze::SetId: {
                    const int fd = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                    r = fd < 0 || ::write(fd, "fremd", 5) != 5 ||
                                ::fchmod(fd, pflanze == Pflanze::SetId ? 06777 : 0666) != 0
                            ? -1
                            : ::close(fd);
                    break;
                }
                case Pflanze::Fifo:
                    r = ::mkfifo(ziel.c_str(), 0600) == 0 ? ::chmod(ziel.c_str(), 0666) : -1;
                    break;
                case Pflanze::Geraet:
                    r = ::mknod(ziel.c_str(), S_IFCHR | 0666, ::makedev(1, 3));
                    break;
                }
                return r == 0 ? 0 : errno;
            },
            {Teamgruppe});
        if (fehler == EPERM && pflanze == Pflanze::Hardlink) {
            ASSERT_EQ(::link(zu.c_str(), ziel.c_str()), 0);
        } else if (fehler == EPERM && pflanze == Pflanze::Geraet) {
            ASSERT_EQ(::mknod(ziel.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
            ASSERT_EQ(::lchown(ziel.c_str(), Dritter.uid, Dritter.gid), 0);
        } else if (GetParam().ort == Ablageort::Privat) {
            ASSERT_EQ(fehler, EACCES) << "the other user could write in the private folder";
        } else {
            ASSERT_EQ(fehler, 0) << std::strerror(fehler);
        }
    }

    struct Zustand {
        bool da = false;
        ::mode_t art = 0, rechte = 0;
        ::uid_t uid = 0;
        ::ino_t ino = 0;
        std::vector<std::uint8_t> inhalt;
        bool operator==(const Zustand&) const = default;
    };
    static Zustand zustandVon(const fs::path& p) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0)
            return {};
        return {.da = true,
                .art = st.st_mode & S_IFMT,
                .rechte = st.st_mode & 07777,
                .uid = st.st_uid,
                .ino = st.st_ino,
                .inhalt = S_ISREG(st.st_mode) ? inhalt(p) : std::vector<std::uint8_t>{}};
    }

    // Saves as the saver; opening the object meanwhile is told by inotify.
    int speichern(bool& geoeffnet) {
        const int beobachter = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (beobachter >= 0 && vorher.da)
            ::inotify_add_watch(beobachter, pflanzort.c_str(), IN_OPEN | IN_DONT_FOLLOW);
        const int code = test::alsBenutzer(ich.uid, ich.gid,
                                           [&] {
                                               const ::mode_t maske = ::umask(022);
                                               const int c = codeVon(
                                                   [&] { schreibeDatei(pflanzort.string(), neu); });
                                               ::umask(maske);
                                               return c;
                                           },
                                           {Teamgruppe});
        // Only IN_OPEN counts: a replaced file's watch also tells its removal.
        alignas(inotify_event) char puffer[4096];
        const ssize_t n = beobachter >= 0 ? ::read(beobachter, puffer, sizeof puffer) : 0;
        geoeffnet = false;
        for (ssize_t i = 0; i < n;) {
            inotify_event ereignis{};
            std::memcpy(&ereignis, puffer + i, sizeof ereignis);
            geoeffnet = geoeffnet || (ereignis.mask & IN_OPEN) != 0;
            i += static_cast<ssize_t>(sizeof ereignis + ereignis.len);
        }
        if (beobachter >= 0)
            ::close(beobachter);
        return code;
    }

    const Dateibild alt = bild(0x5A);
    const Dateibild neu = bild(0x11);
    Benutzer ich{};
    fs::path geteilt, ablage, opfer, pflanzort;
    Zustand vorher, opferVorher;
};

TEST_P(Angepflanzt, SavingHandsOutNoRightsAndWritesOnlyWhatTheSaverMayOwn) {
    const Angriff& a = GetParam();
    bool geoeffnet = false;
    const int code = speichern(geoeffnet);
    const std::vector<std::uint8_t> neuInhalt(neu.begin(), neu.end());
    const Zustand jetzt = zustandVon(pflanzort);
    const Zustand opferJetzt = zustandVon(opfer);
    switch (a.folge) {
    case Folge::Verweigert:
    case Folge::Unmoeglich:
        EXPECT_EQ(code, a.folge == Folge::Verweigert ? 5 : 103);
        EXPECT_EQ(jetzt, vorher) << "the planted object changed";
        EXPECT_EQ(opferJetzt, opferVorher) << "the saver's file changed";
        EXPECT_FALSE(geoeffnet) << "the planted object was opened";
        break;
    case Folge::OpferGeschrieben:
        EXPECT_EQ(code, 0);
        EXPECT_EQ(opferJetzt.inhalt, neuInhalt);
        EXPECT_EQ(opferJetzt.uid, ich.uid);
        EXPECT_EQ(opferJetzt.rechte, 0600u);
        EXPECT_EQ(jetzt.art, vorher.art);
        break;
    case Folge::Ersetzt:
    case Folge::Neu:
        EXPECT_EQ(code, 0);
        EXPECT_EQ(jetzt.art, static_cast<::mode_t>(S_IFREG));
        EXPECT_EQ(jetzt.inhalt, neuInhalt);
        EXPECT_EQ(jetzt.uid, a.eigner == Eigner::Selbst ? ich.uid : Dritter.uid);
        EXPECT_EQ(jetzt.rechte, a.rechte) << std::oct << jetzt.rechte;
        EXPECT_EQ(opferJetzt, opferVorher) << "the saver's file changed";
        EXPECT_FALSE(geoeffnet) << "the planted object was opened, not replaced";
        break;
    case Folge::ImOrt:
        EXPECT_EQ(code, 0);
        EXPECT_EQ(jetzt.ino, vorher.ino);
        EXPECT_EQ(jetzt.inhalt, neuInhalt);
        EXPECT_EQ(jetzt.uid, Dritter.uid);
        EXPECT_EQ(opferJetzt, opferVorher) << "the saver's file changed";
        break;
    }
    // No set-ID file of the saver, nor anything but the planted name, anywhere.
    for (const fs::path& wo : {geteilt, ablage})
        for (const auto& e : fs::directory_iterator(wo)) {
            const Zustand z = zustandVon(e.path());
            EXPECT_FALSE(z.uid == ich.uid && (z.rechte & (S_ISUID | S_ISGID)) != 0) << e.path();
        }
    EXPECT_EQ(eintraege(geteilt), std::vector<std::string>{"x.lab"});
    EXPECT_EQ(eintraege(ablage), std::vector<std::string>{"opfer.lab"});
}

std::string angriffsname(const testing::TestParamInfo<Angriff>& a) {
    const char* ort[] = {"private", "open_0777", "group_2775", "sticky_1777",
                         "sticky_1777_of_the_other_user"};
    const char* pflanze[] = {"symlink",     "hard_link", "other_users_file",
                             "set_id_file", "fifo",      "device"};
    return std::string(ort[static_cast<int>(a.param.ort)]) + "_" +
           pflanze[static_cast<int>(a.param.pflanze)] +
           (a.param.sparer == Sparer::Root ? "_root_saves" : "_nobody_saves");
}

namespace angriff {
using enum Ablageort;
using enum Pflanze;
using enum Folge;
using enum Eigner;
constexpr Sparer N = Sparer::Niemand, R = Sparer::Root;
const Angriff Tabelle[] = {
    // Nothing can be planted in the saver's own folder: a new file of the saver.
    {Privat, Symlink, N, Neu, Selbst, 0644},
    {Privat, Hardlink, N, Neu, Selbst, 0644},
    {Privat, FremdeDatei, N, Neu, Selbst, 0644},
    {Privat, Fifo, N, Neu, Selbst, 0644},
    {Privat, Geraet, N, Neu, Selbst, 0644},
    {Privat, SetId, R, Neu, Selbst, 0644},
    // A folder everyone may change: links are followed and hard links written in
    // place, as everywhere outside shared sticky folders; another user's file is
    // replaced, with a new file's mode unless root keeps its owner, and never
    // with set-ID bits.
    {Offen, Symlink, N, OpferGeschrieben},
    {Offen, Hardlink, N, OpferGeschrieben},
    {Offen, FremdeDatei, N, Ersetzt, Selbst, 0644},
    {Offen, SetId, N, Ersetzt, Selbst, 0644},
    {Offen, Fifo, N, Unmoeglich},
    {Offen, Geraet, N, Unmoeglich},
    {Offen, Symlink, R, OpferGeschrieben},
    {Offen, Hardlink, R, OpferGeschrieben},
    {Offen, FremdeDatei, R, Ersetzt, Anderer, 0666},
    {Offen, SetId, R, Ersetzt, Anderer, 0777},
    {Offen, Fifo, R, Unmoeglich},
    {Offen, Geraet, R, Unmoeglich},
    // A group folder: the same.
    {Gruppe, Symlink, N, OpferGeschrieben},
    {Gruppe, Hardlink, N, OpferGeschrieben},
    {Gruppe, FremdeDatei, N, Ersetzt, Selbst, 0644},
    {Gruppe, SetId, N, Ersetzt, Selbst, 0644},
    {Gruppe, Fifo, N, Unmoeglich},
    {Gruppe, Geraet, N, Unmoeglich},
    {Gruppe, SetId, R, Ersetzt, Anderer, 0777},
    {Gruppe, Hardlink, R, OpferGeschrieben},
    // A shared sticky folder: another user's link or file is refused, root
    // included; a hard link to the saver's file is replaced by name, keeping the
    // saver's own bits.
    {Klebend, Symlink, N, Verweigert},
    {Klebend, Hardlink, N, Ersetzt, Selbst, 0600},
    {Klebend, FremdeDatei, N, Verweigert},
    {Klebend, SetId, N, Verweigert},
    {Klebend, Fifo, N, Unmoeglich},
    {Klebend, Geraet, N, Unmoeglich},
    {Klebend, Symlink, R, Verweigert},
    {Klebend, Hardlink, R, Ersetzt, Selbst, 0600},
    {Klebend, FremdeDatei, R, Verweigert},
    {Klebend, SetId, R, Verweigert},
    {Klebend, Fifo, R, Unmoeglich},
    {Klebend, Geraet, R, Unmoeglich},
    // The other user's own sticky folder: their links and files count as the
    // folder owner's, as the kernel has it; the saver writes their file in place,
    // root replaces it keeping its owner.
    {KlebendDesAnderen, Symlink, N, OpferGeschrieben},
    {KlebendDesAnderen, Hardlink, N, Ersetzt, Selbst, 0600},
    {KlebendDesAnderen, FremdeDatei, N, ImOrt},
    {KlebendDesAnderen, SetId, N, ImOrt},
    {KlebendDesAnderen, Fifo, N, Unmoeglich},
    {KlebendDesAnderen, Geraet, N, Unmoeglich},
    {KlebendDesAnderen, Symlink, R, OpferGeschrieben},
    {KlebendDesAnderen, Hardlink, R, Ersetzt, Selbst, 0600},
    {KlebendDesAnderen, FremdeDatei, R, Ersetzt, Anderer, 0666},
    {KlebendDesAnderen, SetId, R, Ersetzt, Anderer, 0777},
    {KlebendDesAnderen, Fifo, R, Unmoeglich},
    {KlebendDesAnderen, Geraet, R, Unmoeglich},
};
} // namespace angriff

INSTANTIATE_TEST_SUITE_P(Tabelle, Angepflanzt, testing::ValuesIn(angriff::Tabelle), angriffsname);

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

// ---- Each call failing with each error the kernel documents for it ----

// One system call failing once, the first time it is made, with one error, on one
// way of writing, and what the save must then do: succeed (`meldung` empty),
// because the call is made again or the save can do without it, or fail with that
// message.
struct Fehlerzeile {
    Aufruf aufruf;
    int fehler;
    Weg weg;
    const char* meldung = "";
};

constexpr const char* Verweigert = "Dateizugriff verweigert";
constexpr const char* Voll = "Zu wenig Speicherplatz";
constexpr const char* NichtOffen = "E/A-Fehler 103";
constexpr const char* Schreibfehler = "E/A-Fehler 29";

constexpr Fehlerzeile Fehlertabelle[] = {
    // Interrupted before anything was written: made again.
    {.aufruf = Aufruf::Schreiben, .fehler = EINTR, .weg = Weg::Ersetzen},
    {.aufruf = Aufruf::Schreiben, .fehler = EINTR, .weg = Weg::BenanntErsetzen},
    {.aufruf = Aufruf::Schreiben, .fehler = EINTR, .weg = Weg::ImOrt},
    {.aufruf = Aufruf::Reservieren, .fehler = EINTR, .weg = Weg::ImOrt},
    // Not offered by the file system: done without.
    {.aufruf = Aufruf::Reservieren, .fehler = EOPNOTSUPP, .weg = Weg::ImOrt},
    {.aufruf = Aufruf::Reservieren, .fehler = ENOSYS, .weg = Weg::ImOrt},
    {.aufruf = Aufruf::UnbenanntAnlegen, .fehler = EOPNOTSUPP, .weg = Weg::Ersetzen},
    {.aufruf = Aufruf::UnbenanntAnlegen, .fehler = EISDIR, .weg = Weg::Neu},
    {.aufruf = Aufruf::UnbenanntAnlegen, .fehler = EROFS, .weg = Weg::ImOrt},
    // A temporary name that is taken: another one is tried.
    {.aufruf = Aufruf::Anlegen, .fehler = EEXIST, .weg = Weg::BenanntErsetzen},
    {.aufruf = Aufruf::Anlegen, .fehler = EEXIST, .weg = Weg::BenanntNeu},
    {.aufruf = Aufruf::Verknuepfen, .fehler = EEXIST, .weg = Weg::Ersetzen},
    // Refused by the file system or the kernel.
    {.aufruf = Aufruf::Schreiben, .fehler = EROFS, .weg = Weg::Ersetzen, .meldung = Verweigert},
    {.aufruf = Aufruf::Schreiben, .fehler = EPERM, .weg = Weg::ImOrt, .meldung = Verweigert},
    {.aufruf = Aufruf::Sichern, .fehler = EROFS, .weg = Weg::Neu, .meldung = Verweigert},
    {.aufruf = Aufruf::RechteSetzen,
     .fehler = EPERM,
     .weg = Weg::BenanntNeu,
     .meldung = Verweigert},
    {.aufruf = Aufruf::RechteSetzen, .fehler = EROFS, .weg = Weg::Ersetzen, .meldung = Verweigert},
    {.aufruf = Aufruf::Kuerzen, .fehler = EPERM, .weg = Weg::ImOrt, .meldung = Verweigert},
    {.aufruf = Aufruf::Reservieren, .fehler = EPERM, .weg = Weg::ImOrt, .meldung = Verweigert},
    // Out of room or over the quota.
    {.aufruf = Aufruf::Schreiben, .fehler = EDQUOT, .weg = Weg::BenanntErsetzen, .meldung = Voll},
    {.aufruf = Aufruf::Schreiben, .fehler = EFBIG, .weg = Weg::Neu, .meldung = Voll},
    {.aufruf = Aufruf::Schreiben, .fehler = ENOSPC, .weg = Weg::ImOrt, .meldung = Voll},
    {.aufruf = Aufruf::Sichern, .fehler = EDQUOT, .weg = Weg::BenanntErsetzen, .meldung = Voll},
    {.aufruf = Aufruf::UnbenanntAnlegen, .fehler = EDQUOT, .weg = Weg::Ersetzen, .meldung = Voll},
    {.aufruf = Aufruf::UnbenanntAnlegen, .fehler = ENOSPC, .weg = Weg::Neu, .meldung = Voll},
    {.aufruf = Aufruf::Anlegen, .fehler = EDQUOT, .weg = Weg::BenanntNeu, .meldung = Voll},
    {.aufruf = Aufruf::Verknuepfen, .fehler = EDQUOT, .weg = Weg::Ersetzen, .meldung = Voll},
    {.aufruf = Aufruf::Verknuepfen, .fehler = ENOSPC, .weg = Weg::Neu, .meldung = Voll},
    {.aufruf = Aufruf::Umbenennen, .fehler = EDQUOT, .weg = Weg::BenanntErsetzen, .meldung = Voll},
    {.aufruf = Aufruf::Kuerzen, .fehler = EFBIG, .weg = Weg::ImOrt, .meldung = Voll},
    {.aufruf = Aufruf::Reservieren, .fehler = EDQUOT, .weg = Weg::ImOrt, .meldung = Voll},
    {.aufruf = Aufruf::Reservieren, .fehler = EFBIG, .weg = Weg::ImOrt, .meldung = Voll},
    {.aufruf = Aufruf::Schliessen, .fehler = EDQUOT, .weg = Weg::BenanntNeu, .meldung = Voll},
    // No file could be created or given the name.
    {.aufruf = Aufruf::UnbenanntAnlegen,
     .fehler = EROFS,
     .weg = Weg::Ersetzen,
     .meldung = NichtOffen},
    {.aufruf = Aufruf::UnbenanntAnlegen, .fehler = EACCES, .weg = Weg::Neu, .meldung = NichtOffen},
    {.aufruf = Aufruf::UnbenanntAnlegen,
     .fehler = EMFILE,
     .weg = Weg::Ersetzen,
     .meldung = NichtOffen},
    {.aufruf = Aufruf::Anlegen,
     .fehler = EROFS,
     .weg = Weg::BenanntErsetzen,
     .meldung = NichtOffen},
    {.aufruf = Aufruf::Anlegen, .fehler = EACCES, .weg = Weg::BenanntNeu, .meldung = NichtOffen},
    {.aufruf = Aufruf::Anlegen,
     .fehler = EMFILE,
     .weg = Weg::BenanntErsetzen,
     .meldung = NichtOffen},
    {.aufruf = Aufruf::Oeffnen, .fehler = EACCES, .weg = Weg::ImOrt, .meldung = NichtOffen},
    {.aufruf = Aufruf::Oeffnen, .fehler = EROFS, .weg = Weg::ImOrt, .meldung = NichtOffen},
    {.aufruf = Aufruf::Oeffnen, .fehler = ETXTBSY, .weg = Weg::ImOrt, .meldung = NichtOffen},
    {.aufruf = Aufruf::Oeffnen, .fehler = ELOOP, .weg = Weg::ImOrt, .meldung = NichtOffen},
    {.aufruf = Aufruf::Verknuepfen, .fehler = EEXIST, .weg = Weg::Neu, .meldung = NichtOffen},
    {.aufruf = Aufruf::Verknuepfen, .fehler = EMLINK, .weg = Weg::Neu, .meldung = NichtOffen},
    {.aufruf = Aufruf::Verknuepfen, .fehler = EROFS, .weg = Weg::Ersetzen, .meldung = NichtOffen},
    {.aufruf = Aufruf::Umbenennen, .fehler = EBUSY, .weg = Weg::Ersetzen, .meldung = NichtOffen},
    {.aufruf = Aufruf::Umbenennen,
     .fehler = EISDIR,
     .weg = Weg::BenanntErsetzen,
     .meldung = NichtOffen},
    {.aufruf = Aufruf::Umbenennen, .fehler = EROFS, .weg = Weg::Ersetzen, .meldung = NichtOffen},
    // Anything else: its own code.
    {.aufruf = Aufruf::Sichern, .fehler = EINVAL, .weg = Weg::Ersetzen, .meldung = Schreibfehler},
    {.aufruf = Aufruf::Reservieren, .fehler = EIO, .weg = Weg::ImOrt, .meldung = Schreibfehler},
};

class Systemfehler : public Dateizugriff, public testing::WithParamInterface<Fehlerzeile> {};

TEST_P(Systemfehler, EachErrorOfEachCallHasItsOutcome) {
    const Fehlerzeile& z = GetParam();
    const std::vector<std::uint8_t> alt(100, 0x77);
    const Dateibild neu = bild(0x33);
    const fs::path datei = ordner / "alt.lab";
    const bool vorhanden = z.weg != Weg::Neu && z.weg != Weg::BenanntNeu;
    std::vector<std::string> erwartet;
    if (vorhanden) {
        schreiben(datei, alt);
        erwartet.push_back("alt.lab");
    }
    if (z.weg == Weg::ImOrt) {
        fs::create_hard_link(datei, ordner / "zweiter.lab");
        erwartet.push_back("zweiter.lab");
    }
    const bool benannt = z.weg == Weg::BenanntErsetzen || z.weg == Weg::BenanntNeu;
    Stoerung kanal({.welcher = z.aufruf,
                    .k = 1,
                    .fehler = z.fehler,
                    .ohneUnbenannte = benannt ? EOPNOTSUPP : 0});
    const std::string meldung =
        test::meldungVon<Dateifehler>([&] { schreibeDatei(datei.string(), neu, kanal); });
    ASSERT_GE(kanal.aufrufe(z.aufruf), 1) << "the call was never made";
    if (*z.meldung == '\0') {
        EXPECT_EQ(meldung, "(no error)");
        EXPECT_EQ(inhalt(datei), std::vector<std::uint8_t>(neu.begin(), neu.end()));
        if (!vorhanden)
            erwartet.push_back("alt.lab");
    } else {
        EXPECT_EQ(meldung, z.meldung);
        // A file written in place holds new bytes once the first one is in.
        const bool unberuehrt = z.weg != Weg::ImOrt || z.aufruf == Aufruf::Oeffnen ||
                                z.aufruf == Aufruf::Reservieren || z.aufruf == Aufruf::Schreiben;
        if (vorhanden && unberuehrt) {
            EXPECT_EQ(inhalt(datei), alt);
        }
    }
    EXPECT_EQ(eintraege(), erwartet);
}

std::string fehlerzeilenname(const testing::TestParamInfo<Fehlerzeile>& info) {
    const Fehlerzeile& z = info.param;
    std::string name = std::string(Aufrufname[static_cast<int>(z.aufruf)]) + "_" +
                       strerrorname_np(z.fehler) + "_" + Wegname[static_cast<int>(z.weg)];
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Tabelle, Systemfehler, testing::ValuesIn(Fehlertabelle), fehlerzeilenname);

// ---- What a crash would show: the order of the calls ----

// Records every call through the seam, in memory a forked child shares, and
// tells a folder's fsync from a file's.
class Mitschrift : public Pruefkanal {
public:
    explicit Mitschrift(int ohneUnbenannte)
        : Pruefkanal(ohneUnbenannte),
          eintraege_(static_cast<int*>(::mmap(nullptr, Groesse, PROT_READ | PROT_WRITE,
                                              MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        if (eintraege_ == MAP_FAILED)
            throw std::bad_alloc();
    }
    ~Mitschrift() override { ::munmap(eintraege_, Groesse); }
    Mitschrift(const Mitschrift&) = delete;
    Mitschrift& operator=(const Mitschrift&) = delete;

    int sichern(int fd) override {
        struct stat st {};
        ordnerGesichert_ = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        return Pruefkanal::sichern(fd);
    }
    // The calls, each once where it follows itself (a write in several parts).
    std::vector<std::string> aufrufe() const {
        std::vector<std::string> namen;
        for (int i = 0; i < eintraege_[0]; ++i) {
            const int e = eintraege_[i + 1];
            const std::string name = e == OrdnerSichern ? "fsync folder" : Aufrufname[e];
            if (namen.empty() || namen.back() != name)
                namen.push_back(name);
        }
        return namen;
    }

protected:
    bool vorher(Aufruf a) override {
        const bool ordner = a == Aufruf::Sichern && ordnerGesichert_;
        ordnerGesichert_ = false;
        if (eintraege_[0] < Platz)
            eintraege_[++eintraege_[0]] = ordner ? OrdnerSichern : static_cast<int>(a);
        return false;
    }

private:
    static constexpr int OrdnerSichern = static_cast<int>(Aufruf::Ende);
    static constexpr int Platz = 1000;
    static constexpr std::size_t Groesse = sizeof(int) * (Platz + 1);
    int* eintraege_;
    bool ordnerGesichert_ = false;
};

struct Reihenfolge {
    Weg weg;
    std::vector<std::string> aufrufe;
};

class Dauerhaft : public Dateizugriff, public testing::WithParamInterface<Reihenfolge> {};

// The file's bytes and permissions are durable before any name leads to it, and
// the folder is made durable after its entry changed, so a crash at any moment
// finds the old file or the whole new one.
TEST_P(Dauerhaft, FileIsSyncedBeforeItsNameAndTheFolderAfter) {
    const Reihenfolge& r = GetParam();
    const fs::path datei = ordner / "alt.lab";
    if (r.weg != Weg::Neu && r.weg != Weg::BenanntNeu)
        schreiben(datei, {1, 2, 3});
    if (r.weg == Weg::ImOrt)
        fs::create_hard_link(datei, ordner / "zweiter.lab");
    const bool benannt = r.weg == Weg::BenanntErsetzen || r.weg == Weg::BenanntNeu;
    Mitschrift kanal(benannt ? EOPNOTSUPP : 0);
    schreibeDatei(datei.string(), bild(0x44), kanal);
    EXPECT_EQ(kanal.aufrufe(), r.aufrufe);
    EXPECT_EQ(leseDatei(datei.string()), bild(0x44));
}

INSTANTIATE_TEST_SUITE_P(
    Wege, Dauerhaft,
    testing::Values(Reihenfolge{.weg = Weg::Ersetzen,
                                .aufrufe = {"O_TMPFILE", "write", "fchmod", "fsync", "linkat",
                                            "renameat", "fsync folder"}},
                    Reihenfolge{
                        .weg = Weg::Neu,
                        .aufrufe = {"O_TMPFILE", "write", "fsync", "linkat", "fsync folder"}},
                    Reihenfolge{.weg = Weg::BenanntErsetzen,
                                .aufrufe = {"O_TMPFILE", "O_CREAT", "write", "fchmod", "fsync",
                                            "close", "renameat", "fsync folder"}},
                    Reihenfolge{.weg = Weg::BenanntNeu,
                                .aufrufe = {"O_TMPFILE", "O_CREAT", "write", "fchmod", "fsync",
                                            "close", "renameat", "fsync folder"}},
                    Reihenfolge{.weg = Weg::ImOrt,
                                .aufrufe = {"O_TMPFILE", "openat", "fallocate", "write",
                                            "ftruncate", "fsync", "close"}}),
    [](const testing::TestParamInfo<Reihenfolge>& fall) {
        std::string name = Wegname[static_cast<int>(fall.param.weg)];
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// Where the old owner cannot be given back but the group can, the replacement
// keeps the group and takes a new file's permissions, as it is now the saver's.
struct Besitzfall {
    const char* name;
    unsigned scheitert; // the fchown calls that fail with EPERM, bit k-1 for the k-th
    bool besitzer;      // the old owner kept
    bool gruppe;        // the old group kept
};

class Besitzverbot : public Pruefkanal {
public:
    explicit Besitzverbot(unsigned scheitert) : scheitert_(scheitert) {}

protected:
    bool vorher(Aufruf a) override {
        if (a != Aufruf::BesitzerSetzen || (scheitert_ >> aufrufe_++ & 1u) == 0)
            return false;
        errno = EPERM;
        return true;
    }

private:
    unsigned scheitert_;
    int aufrufe_ = 0;
};

class Besitz : public Dateizugriff, public testing::WithParamInterface<Besitzfall> {};

TEST_P(Besitz, KeepsWhatCanBeGivenAndOnlyThenTheOldBits) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can own a folder in which another user's file is replaced";
    const Besitzfall& f = GetParam();
    const ::mode_t maske = ::umask(0);
    ::umask(maske);
    const fs::path datei = ordner / "fremd.lab";
    schreiben(datei, {1, 2, 3});
    ASSERT_EQ(::chown(datei.c_str(), test::Niemand, test::Niemand), 0);
    ASSERT_EQ(::chmod(datei.c_str(), 0604), 0);
    Besitzverbot kanal(f.scheitert);
    schreibeDatei(datei.string(), bild(9), kanal);
    struct stat st {};
    ASSERT_EQ(::stat(datei.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, f.besitzer ? test::Niemand : 0u);
    EXPECT_EQ(st.st_gid, f.gruppe ? test::Niemand : 0u);
    EXPECT_EQ(st.st_mode & 07777, f.besitzer ? 0604u : 0666u & ~maske);
    EXPECT_EQ(leseDatei(datei.string()), bild(9));
    EXPECT_EQ(eintraege(), std::vector<std::string>{"fremd.lab"});
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Besitz,
    testing::Values(
        Besitzfall{.name = "both_given", .scheitert = 0, .besitzer = true, .gruppe = true},
        Besitzfall{.name = "group_only", .scheitert = 0b01, .besitzer = false, .gruppe = true},
        Besitzfall{.name = "neither", .scheitert = 0b11, .besitzer = false, .gruppe = false}),
    [](const testing::TestParamInfo<Besitzfall>& fall) { return fall.param.name; });

// ---- The shielded child's end ----

// Ends the child that links and renames at one of its calls: killed before the
// call is made, or killed or exiting just after it was made.
struct Kindende {
    const char* name;
    Aufruf bei;
    bool danach; // the call is made first
    int signal;  // 0: the child exits with `status`
    int status;
    bool ersetzt; // the call that puts the file in place was made
};

class Kindabbruch : public Pruefkanal {
public:
    explicit Kindabbruch(const Kindende& e) : ende_(e) {}
    int umbenennen(int ordner, const char* von, const char* nach) override {
        const int r = Pruefkanal::umbenennen(ordner, von, nach);
        if (ende_.danach && ende_.bei == Aufruf::Umbenennen)
            beenden();
        return r;
    }

protected:
    bool vorher(Aufruf a) override {
        if (!ende_.danach && a == ende_.bei)
            beenden();
        return false;
    }

private:
    // Runs in the child: system calls only. The child is a process of its own.
    void beenden() const {
        if (ende_.signal != 0)
            ::syscall(SYS_kill, ::syscall(SYS_getpid), ende_.signal);
        ::syscall(SYS_exit, ende_.status);
    }
    Kindende ende_;
};

class Kindstatus : public Dateizugriff, public testing::WithParamInterface<Kindende> {};

// However the child ends before its step is done, the save is not reported as a
// success, and the child is reaped.
TEST_P(Kindstatus, NoSuccessWithoutTheReplacementAndTheChildIsReaped) {
    const Kindende& e = GetParam();
    const fs::path datei = ordner / "alt.lab";
    const std::vector<std::uint8_t> alt(100, 0x77);
    schreiben(datei, alt);
    Kindabbruch kanal(e);
    const int code = codeVon([&] { schreibeDatei(datei.string(), bild(0x12), kanal); });
    EXPECT_EQ(code, 103);
    if (!e.ersetzt) {
        EXPECT_EQ(inhalt(datei), alt);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG | __WALL), -1) << "a child is left";
    EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(Enden, Kindstatus,
                         testing::Values(Kindende{.name = "killed_before_the_link",
                                                  .bei = Aufruf::Verknuepfen,
                                                  .danach = false,
                                                  .signal = SIGKILL,
                                                  .status = 0,
                                                  .ersetzt = false},
                                         Kindende{.name = "exit_0_before_the_rename",
                                                  .bei = Aufruf::Umbenennen,
                                                  .danach = false,
                                                  .signal = 0,
                                                  .status = 0,
                                                  .ersetzt = false},
                                         Kindende{.name = "exit_5_before_the_rename",
                                                  .bei = Aufruf::Umbenennen,
                                                  .danach = false,
                                                  .signal = 0,
                                                  .status = 5,
                                                  .ersetzt = false},
                                         Kindende{.name = "killed_after_the_rename",
                                                  .bei = Aufruf::Umbenennen,
                                                  .danach = true,
                                                  .signal = SIGKILL,
                                                  .status = 0,
                                                  .ersetzt = true}),
                         [](const testing::TestParamInfo<Kindende>& fall) {
                             return fall.param.name;
                         });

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

// Saves held at a chosen step, in a child process, by one way of writing (`weg`).
class Halten : public Dateizugriff {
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
        if (weg.vorhanden)
            schreibeDatei(ziel.string(), alt);
    }

    // The calls of an undisturbed save: the steps a save can be held at.
    int schritte() {
        vorbereiten();
        Haltepunkt zaehlung({.halt = 0, .ohneUnbenannte = weg.ohneUnbenannte});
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
                              .ohneUnbenannte = weg.ohneUnbenannte});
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

    Haltweg weg{};
    fs::path ziel;
    Dateibild alt{}, neu{};
};

class Angehalten : public Halten, public testing::WithParamInterface<Haltweg> {
protected:
    void SetUp() override {
        weg = GetParam();
        Halten::SetUp();
    }
};

// The saving process killed at every step, one step a round, leaves the target
// whole, the old image until some step and the new one from there on, and no
// other file in the folder, also where a named temporary stands in for a file
// without a name: what the shielded child began, it finishes. The step count is
// the undisturbed save's, so a kill that lands in no step fails as well.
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
        EXPECT_EQ(uebrige(), std::vector<std::string>{});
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

// Signals sent to the saving program's whole process group (the terminal hung
// up, Ctrl+C, the session ending), one signal a test, at every step of a
// replacement with and without unnamed files: whatever the signal does to the
// program, it leaves nothing beside the target, and the target whole. A stop
// signal is followed by SIGCONT.
class Gruppensignal : public Halten, public testing::WithParamInterface<int> {};

TEST_P(Gruppensignal, LeavesNothingBesideTheWholeTarget) {
    const int signal = GetParam();
    const bool haelt = signal == SIGTSTP || signal == SIGTTIN || signal == SIGTTOU;
    for (const Haltweg& w :
         {Haltweg{"replace", true, 0}, Haltweg{"named_replace", true, EOPNOTSUPP}}) {
        weg = w;
        const int n = schritte();
        for (int halt = 1; halt <= n; ++halt) {
            SCOPED_TRACE(testing::Message() << w.name << ", held at call " << halt << " of " << n);
            vorbereiten();
            const Ende ende = speichernGehalten(halt, [&](::pid_t kind) {
                ::kill(-kind, signal);
                if (haelt)
                    ::kill(-kind, SIGCONT);
            });
            ASSERT_TRUE(ende.gehalten) << "the save never reached the call";
            EXPECT_EQ(uebrige(), std::vector<std::string>{});
            const char z = zustand();
            EXPECT_TRUE(z == 'a' || z == 'n') << z;
        }
    }
}

std::vector<int> blockbareSignale() {
    std::vector<int> signale;
    for (int s = 1; s <= SIGRTMAX; ++s)
        if (s != SIGKILL && s != SIGSTOP)
            signale.push_back(s);
    return signale;
}

INSTANTIATE_TEST_SUITE_P(Alle, Gruppensignal, testing::ValuesIn(blockbareSignale()),
                         [](const testing::TestParamInfo<int>& s) {
                             const char* name = ::sigabbrev_np(s.param);
                             return name != nullptr ? std::string(name)
                                                    : "SIG" + std::to_string(s.param);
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

// A plain file put in the name's place between finding the target and opening it
// for a write in place is not the file that was found: it is refused and left
// alone, and so is the file that was found.
class Dateitausch : public Schreibkanal {
public:
    explicit Dateitausch(const fs::path& name) : name_(name) {}
    int oeffnen(int ordner, const char* name) override {
        const std::string neben = name_.string() + ".tausch";
        const int fd = ::open(neben.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0 || ::write(fd, "fremd", 5) != 5 || ::close(fd) != 0 ||
            ::rename(neben.c_str(), name_.c_str()) != 0)
            ::_exit(3);
        return Schreibkanal::oeffnen(ordner, name);
    }

private:
    fs::path name_;
};

TEST_F(Dateizugriff, AFileSwappedInBeforeTheWriteInPlaceIsRefusedAndLeftAlone) {
    const fs::path datei = ordner / "ziel.lab";
    schreiben(datei, {1, 2, 3});
    fs::create_hard_link(datei, ordner / "zweiter.lab");
    Dateitausch kanal(datei);
    EXPECT_EQ(codeVon([&] { schreibeDatei(datei.string(), bild(0x21), kanal); }), 103);
    EXPECT_EQ(inhalt(datei), (std::vector<std::uint8_t>{'f', 'r', 'e', 'm', 'd'}));
    EXPECT_EQ(inhalt(ordner / "zweiter.lab"), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(eintraege(), (std::vector<std::string>{"ziel.lab", "zweiter.lab"}));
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
