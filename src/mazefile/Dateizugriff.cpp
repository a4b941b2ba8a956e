#include "mazefile/Dateizugriff.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <utility>

namespace zw {

ssize_t Schreibkanal::schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl) {
    return ::write(fd, daten, anzahl);
}

int Schreibkanal::sichern(int fd) {
    return ::fsync(fd);
}

int Schreibkanal::unbenanntAnlegen(const char* ordner, ::mode_t rechte) {
    return ::open(ordner, O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
}

namespace {

// The file error code of the run-time for a system error while writing or reading.
int fehlercodeVon(int systemfehler, int sonst) {
    switch (systemfehler) {
    case ENOENT:
        return Fehlercode::DateiNichtGefunden;
    case ENAMETOOLONG:
        return Fehlercode::UngueltigerDateiname;
    case EMFILE:
    case ENFILE:
        return Fehlercode::ZuVieleDateien;
    case EACCES:
    case EPERM:
    case EROFS:
        return Fehlercode::ZugriffVerweigert;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Fehlercode::ZuWenigSpeicher;
    default:
        return sonst;
    }
}

// The kernel's own limit of links followed in one path.
constexpr int LinkGrenze = 40;

// Closes a descriptor when it goes out of scope.
class Deskriptor {
public:
    explicit Deskriptor(int fd) : fd_(fd) {}
    ~Deskriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int get() const { return fd_; }
    int freigeben() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Removes the temporary file unless it has been put in place.
class Zwischendatei {
public:
    explicit Zwischendatei(std::string pfad) : pfad_(std::move(pfad)) {}
    ~Zwischendatei() {
        if (!pfad_.empty())
            ::unlink(pfad_.c_str());
    }
    Zwischendatei(const Zwischendatei&) = delete;
    Zwischendatei& operator=(const Zwischendatei&) = delete;
    const std::string& pfad() const { return pfad_; }
    void behalten() { pfad_.clear(); }

private:
    std::string pfad_;
};

std::string ordnerVon(const std::string& pfad) {
    const std::size_t schnitt = pfad.find_last_of('/');
    if (schnitt == std::string::npos)
        return ".";
    return schnitt == 0 ? "/" : pfad.substr(0, schnitt);
}

// Saving through a link writes the file it names, also one that does not exist
// yet; a loop of links cannot be saved through.
std::string zielVon(const std::string& pfad) {
    std::string p = pfad;
    for (int i = 0; i <= LinkGrenze; ++i) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return p;
        char verweis[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), verweis, sizeof verweis);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof verweis)
            throw Dateifehler(Fehlercode::DateiNichtOffen);
        const std::string naechster(verweis, static_cast<std::size_t>(n));
        p = naechster.front() == '/' ? naechster : ordnerVon(p) + "/" + naechster;
    }
    throw Dateifehler(Fehlercode::DateiNichtOffen);
}

::mode_t neueRechte() {
    const ::mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

bool darf(const std::string& pfad, int recht) {
    return ::faccessat(AT_FDCWD, pfad.c_str(), recht, AT_EACCESS) == 0;
}

[[noreturn]] void schreibfehler(int systemfehler) {
    throw Dateifehler(fehlercodeVon(systemfehler, Fehlercode::Schreibfehler));
}

bool istVoll(int systemfehler) {
    return systemfehler == ENOSPC || systemfehler == EDQUOT;
}

// A file that cannot be created: a full disk or inode table says so, anything
// else means the target cannot be created.
[[noreturn]] void anlegefehler(int systemfehler) {
    if (istVoll(systemfehler))
        throw Dateifehler(Fehlercode::ZuWenigSpeicher);
    throw Dateifehler(Fehlercode::DateiNichtOffen);
}

bool istEinhaengepunkt(const std::string& ziel, const struct stat& alt, const std::string& ordner) {
    struct statx sx {};
    if (::statx(AT_FDCWD, ziel.c_str(), 0, STATX_BASIC_STATS, &sx) == 0 &&
        (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    struct stat o {};
    return ::stat(ordner.c_str(), &o) == 0 && o.st_dev != alt.st_dev;
}

// Where a new file cannot take the place of the existing target, or must not.
bool imOrtNoetig(const std::string& ziel, const struct stat& alt, const std::string& ordner) {
    if (alt.st_nlink > 1)
        return true; // the other names must keep seeing this very file
    if (istEinhaengepunkt(ziel, alt, ordner))
        return true; // a rename cannot replace a mount point
    if (!darf(ordner, W_OK | X_OK))
        return true; // the folder takes no new names
    // In a sticky folder only the owner of a file or of the folder may replace it.
    struct stat o {};
    const ::uid_t ich = ::geteuid();
    return ::stat(ordner.c_str(), &o) == 0 && (o.st_mode & S_ISVTX) != 0 && ich != 0 &&
           alt.st_uid != ich && o.st_uid != ich;
}

void allesSchreiben(int fd, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n =
            kanal.schreiben(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            schreibfehler(errno);
        if (n == 0)
            schreibfehler(ENOSPC);
        geschrieben += static_cast<std::size_t>(n);
    }
}

// The replacement keeps the old file's owner and group where this user may give
// them (root always may), then its permissions, which a change of owner clears
// in part.
void eigenschaftenUebernehmen(int fd, const struct stat& alt) {
    struct stat neu {};
    if (::fstat(fd, &neu) == 0 && (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) &&
        ::fchown(fd, alt.st_uid, alt.st_gid) != 0 &&
        ::fchown(fd, static_cast<::uid_t>(-1), alt.st_gid) != 0) {
        // Neither may be given: the replacement belongs to the saver, as a new file would.
    }
    if (::fchmod(fd, alt.st_mode & 07777) != 0)
        schreibfehler(errno);
}

void sichern(int fd, Schreibkanal& kanal) {
    if (kanal.sichern(fd) != 0)
        schreibfehler(errno);
}

// Makes the new name durable too; the file itself already is.
void ordnerSichern(const std::string& ordner) {
    Deskriptor fd(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

// Gives the file without a name the name `name`.
int verknuepfen(int fd, const char* proc, const char* name) {
    // Only a privileged process may link the descriptor itself; everyone may
    // link it through its entry in /proc.
    if (::linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0)
        return 0;
    return ::linkat(AT_FDCWD, proc, AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

std::string zufallsname() {
    static constexpr char Zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device zufall;
    std::string name = ".zirkelwerk-";
    for (int i = 0; i < 8; ++i)
        name += Zeichen[zufall() % (sizeof Zeichen - 1)];
    return name;
}

enum Einsetzen { Eingesetzt = 0, NichtVerknuepft = 1, NichtUmbenannt = 2 };

// Puts the durable file without a name in place of `ziel` through a temporary
// name: link, then rename. The two calls run in a child process of their own,
// so that killing the program, which waits for the child meanwhile, cannot stop
// between them and leave the temporary behind.
Einsetzen ersetzen(int fd, const std::string& ordner, const std::string& ziel) {
    const std::string zwischen = ordner + "/" + zufallsname();
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const auto schritte = [&]() -> Einsetzen {
        if (verknuepfen(fd, proc.c_str(), zwischen.c_str()) != 0)
            return NichtVerknuepft;
        if (::rename(zwischen.c_str(), ziel.c_str()) != 0) {
            ::unlink(zwischen.c_str());
            return NichtUmbenannt;
        }
        return Eingesetzt;
    };
    const ::pid_t kind = ::vfork();
    if (kind == 0)
        ::_exit(schritte());
    if (kind < 0)
        return schritte();
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0) {
        if (errno == EINTR)
            continue;
        // The child was reaped elsewhere: whether it got there shows at the target.
        struct stat neu {
        }, jetzt{};
        return ::fstat(fd, &neu) == 0 && ::stat(ziel.c_str(), &jetzt) == 0 &&
                       neu.st_dev == jetzt.st_dev && neu.st_ino == jetzt.st_ino
                   ? Eingesetzt
                   : NichtUmbenannt;
    }
    return WIFEXITED(status) ? static_cast<Einsetzen>(WEXITSTATUS(status)) : NichtUmbenannt;
}

// Where the folder's file system has no files without a name: a named temporary
// beside the target, renamed over it. A kill before the rename leaves it behind.
void benanntErsetzen(const std::string& ziel, const std::string& ordner, const struct stat* alt,
                     std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    std::string muster = ordner + "/.zirkelwerk-XXXXXX";
    Deskriptor fd(::mkostemp(muster.data(), O_CLOEXEC));
    if (fd.get() < 0)
        anlegefehler(errno);
    Zwischendatei zwischen(muster);
    allesSchreiben(fd.get(), bytes, kanal);
    if (alt)
        eigenschaftenUebernehmen(fd.get(), *alt);
    else if (::fchmod(fd.get(), neueRechte()) != 0)
        schreibfehler(errno);
    sichern(fd.get(), kanal);
    if (::close(fd.freigeben()) != 0)
        schreibfehler(errno);
    if (::rename(zwischen.pfad().c_str(), ziel.c_str()) != 0)
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    zwischen.behalten();
    ordnerSichern(ordner);
}

// Overwrites the file itself, whole, then makes it durable. Without O_CREAT, so
// that a sticky folder's protection of other users' files does not refuse it.
void imOrtSchreiben(const std::string& ziel, std::span<const std::uint8_t> bytes,
                    Schreibkanal& kanal) {
    // Non-blocking, so a pipe put there meanwhile cannot hang the program.
    Deskriptor fd(::open(ziel.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    allesSchreiben(fd.get(), bytes, kanal);
    if (::ftruncate(fd.get(), static_cast<::off_t>(bytes.size())) != 0)
        schreibfehler(errno);
    sichern(fd.get(), kanal);
    if (::close(fd.freigeben()) != 0)
        schreibfehler(errno);
}

} // namespace

Dateibild leseDatei(const std::string& pfad) {
    // Non-blocking, so a pipe or device given as name cannot hang the program.
    Deskriptor fd(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    Dateibild bild{};
    std::size_t gelesen = 0;
    while (gelesen < bild.size()) {
        const ssize_t n = ::read(fd.get(), bild.data() + gelesen, bild.size() - gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Dateifehler(fehlercodeVon(errno, Fehlercode::Lesefehler));
        if (n == 0)
            throw Dateifehler(Fehlercode::LesenHinterEnde);
        gelesen += static_cast<std::size_t>(n);
    }
    return bild;
}

void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes,
                   Schreibkanal& kanal) {
    const std::string ziel = zielVon(pfad);
    const std::string ordner = ordnerVon(ziel);
    struct stat alt {};
    const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
    // A folder, a device, or a write-protected file is refused before anything is
    // written.
    if (vorhanden && (!S_ISREG(alt.st_mode) || !darf(ziel, W_OK)))
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    if (vorhanden && imOrtNoetig(ziel, alt, ordner)) {
        imOrtSchreiben(ziel, bytes, kanal);
        return;
    }

    Deskriptor fd(kanal.unbenanntAnlegen(ordner.c_str(), 0666));
    if (fd.get() < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        benanntErsetzen(ziel, ordner, vorhanden ? &alt : nullptr, bytes, kanal);
        return;
    }
    if (fd.get() < 0)
        anlegefehler(errno);
    allesSchreiben(fd.get(), bytes, kanal);
    if (vorhanden)
        eigenschaftenUebernehmen(fd.get(), alt);
    sichern(fd.get(), kanal);

    if (!vorhanden) {
        // A new file gets its name at once; there is nothing to replace.
        const std::string proc = "/proc/self/fd/" + std::to_string(fd.get());
        if (verknuepfen(fd.get(), proc.c_str(), ziel.c_str()) == 0) {
            ordnerSichern(ordner);
            return;
        }
        if (istVoll(errno))
            anlegefehler(errno);
        if (errno != EEXIST) {
            benanntErsetzen(ziel, ordner, nullptr, bytes, kanal);
            return;
        }
        // Another program created the target meanwhile: replace it.
    }
    switch (ersetzen(fd.get(), ordner, ziel)) {
    case Eingesetzt:
        ordnerSichern(ordner);
        return;
    case NichtVerknuepft:
        benanntErsetzen(ziel, ordner, vorhanden ? &alt : nullptr, bytes, kanal);
        return;
    case NichtUmbenannt:
        break;
    }
    throw Dateifehler(Fehlercode::DateiNichtOffen);
}

void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes) {
    Schreibkanal kanal;
    schreibeDatei(pfad, bytes, kanal);
}

} // namespace zw
