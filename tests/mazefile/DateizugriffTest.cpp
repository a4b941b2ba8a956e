#include "mazefile/Dateizugriff.h"

#include "AlsNiemand.h"
#include "Fehlermeldung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zw {
namespace {

namespace fs = std::filesystem;

class Dateizugriff : public testing::Test {
protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() /
                 ("zw-datei-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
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
    std::vector<std::string> eintraege() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    static Dateibild bild(std::uint8_t fuellung) {
        Dateibild b;
        b.fill(fuellung);
        return b;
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

// The old file itself may be written; only the folder refuses the temporary.
TEST_F(Dateizugriff, ReadOnlyFolderIsError103) {
    const fs::path datei = ordner / "a.lab";
    schreiben(datei, {9});
    fs::permissions(datei, fs::perms::all);
    fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    EXPECT_EQ(
        test::alsNiemand([&] { return codeVon([&] { schreibeDatei(datei.string(), bild(1)); }); }),
        103);
    fs::permissions(ordner, fs::perms::owner_all);
    EXPECT_EQ(inhalt(datei), std::vector<std::uint8_t>{9});
    EXPECT_EQ(eintraege(), std::vector<std::string>{"a.lab"});
}

// Writes at most `stueck` bytes a call and fails with `fehler` at byte `abbruch`.
class Ausfall : public Schreibkanal {
public:
    Ausfall(std::size_t abbruch, int fehler, std::size_t stueck = 4096)
        : abbruch_(abbruch), fehler_(fehler), stueck_(stueck) {}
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
    std::size_t geschrieben_ = 0;
};

// The disk filling up at any block boundary leaves the old file as it was.
TEST_F(Dateizugriff, DiskFullAtAnyPointKeepsTheOldFile) {
    const fs::path datei = ordner / "alt.lab";
    const Dateibild alt = bild(0x5A);
    schreibeDatei(datei.string(), alt);
    for (std::size_t k :
         {0u, 1u, 36u, 512u, 4095u, 4096u, 4097u, 8192u, 12288u, 16384u, 20032u, 20035u}) {
        SCOPED_TRACE(k);
        Ausfall kanal(k, ENOSPC);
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

} // namespace
} // namespace zw
