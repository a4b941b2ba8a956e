#include "mazefile/Dateizugriff.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace zw {

ssize_t Schreibkanal::schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl) {
    return ::write(fd, daten, anzahl);
}
int Schreibkanal::sichern(int fd) {
    return ::fsync(fd);
}
int Schreibkanal::unbenanntAnlegen(int ordner, ::mode_t rechte) {
    return ::openat(ordner, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, rechte);
}
int Schreibkanal::anlegen(int ordner, const char* name) {
    return ::openat(ordner, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
int Schreibkanal::oeffnen(int ordner, const char* name) {
    // Non-blocking, so a pipe put there meanwhile cannot hang the program.
    return ::openat(ordner, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
namespace {

// "/proc/self/fd/N": the path of a descriptor, made without allocating.
class ProcPfad {
public:
    explicit ProcPfad(int fd) {
        char ziffern[12];
        int n = 0;
        for (unsigned rest = static_cast<unsigned>(fd); n == 0 || rest > 0; rest /= 10)
            ziffern[n++] = static_cast<char>('0' + rest % 10);
        char* p = text_ + sizeof Anfang - 1;
        while (n > 0)
            *p++ = ziffern[--n];
        *p = '\0';
    }
    const char* c_str() const { return text_; }

private:
    static constexpr char Anfang[] = "/proc/self/fd/";
    char text_[sizeof Anfang + 12] = "/proc/self/fd/";
};

} // namespace

int Schreibkanal::verknuepfen(int fd, int ordner, const char* name) {
    // Only a privileged process may link the descriptor itself; everyone may
    // link it through its entry in /proc.
    if (::linkat(fd, "", ordner, name, AT_EMPTY_PATH) == 0)
        return 0;
    return ::linkat(AT_FDCWD, ProcPfad(fd).c_str(), ordner, name, AT_SYMLINK_FOLLOW);
}
int Schreibkanal::umbenennen(int ordner, const char* von, const char* nach) {
    return ::renameat(ordner, von, ordner, nach);
}
int Schreibkanal::entfernen(int ordner, const char* name) {
    return ::unlinkat(ordner, name, 0);
}
int Schreibkanal::rechteSetzen(int fd, ::mode_t rechte) {
    return ::fchmod(fd, rechte);
}
int Schreibkanal::besitzerSetzen(int fd, ::uid_t besitzer, ::gid_t gruppe) {
    return ::fchown(fd, besitzer, gruppe);
}
int Schreibkanal::kuerzen(int fd, ::off_t laenge) {
    return ::ftruncate(fd, laenge);
}
int Schreibkanal::reservieren(int fd, ::off_t laenge) {
    return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, laenge);
}
int Schreibkanal::schliessen(int fd) {
    return ::close(fd);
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

bool istVoll(int systemfehler) {
    return systemfehler == ENOSPC || systemfehler == EDQUOT;
}

// A name that cannot be created or given: a full disk or inode table says so,
// anything else means the target cannot be created.
int anlegecode(int systemfehler) {
    return istVoll(systemfehler) ? Fehlercode::ZuWenigSpeicher : Fehlercode::DateiNichtOffen;
}

[[noreturn]] void anlegefehler(int systemfehler) {
    throw Dateifehler(anlegecode(systemfehler));
}

[[noreturn]] void schreibfehler(int systemfehler) {
    throw Dateifehler(fehlercodeVon(systemfehler, Fehlercode::Schreibfehler));
}

// Closes a descriptor when it goes out of scope.
class Deskriptor {
public:
    explicit Deskriptor(int fd = -1) : fd_(fd) {}
    ~Deskriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskriptor(Deskriptor&& d) noexcept : fd_(d.freigeben()) {}
    Deskriptor& operator=(Deskriptor&& d) noexcept {
        Deskriptor alt(std::exchange(fd_, d.freigeben()));
        return *this;
    }
    int get() const { return fd_; }
    int freigeben() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// ---- Following the path ----

// The kernel's own limit of links followed in one path.
constexpr int LinkGrenze = 40;

// Where the path leads: the folder that holds the target's name, the target when
// it exists, and what its links met on the way.
struct Ort {
    Deskriptor ordner;
    std::string name;
    Deskriptor ziel; // none: no file has the name yet
    Verweislage verweis = Verweislage::Gefolgt;
};

// The kernel's rule for shared folders: a link in a sticky, world-writable folder
// is followed only by its owner or the folder's owner.
bool darfFolgen(const struct stat& ordner, const struct stat& verweis) {
    constexpr ::mode_t Geteilt = S_ISVTX | S_IWOTH;
    return (ordner.st_mode & Geteilt) != Geteilt || verweis.st_uid == ::geteuid() ||
           verweis.st_uid == ordner.st_uid;
}

// Puts the components of `pfad` on the stack, the first on top.
void teileAuflegen(const std::string& pfad, std::vector<std::string>& stapel) {
    std::size_t ende = pfad.size();
    while (ende > 0) {
        const std::size_t schnitt = pfad.find_last_of('/', ende - 1);
        const std::size_t anfang = schnitt == std::string::npos ? 0 : schnitt + 1;
        if (ende > anfang)
            stapel.push_back(pfad.substr(anfang, ende - anfang));
        if (schnitt == std::string::npos)
            break;
        ende = schnitt;
    }
}

Deskriptor wurzelVon(const std::string& pfad) {
    Deskriptor d(::open(pfad.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (d.get() < 0)
        anlegefehler(errno);
    return d;
}

// Walks the path one name at a time, each opened without following it, so every
// link is checked and read through the very entry that is then followed.
Ort ortVon(const std::string& pfad) {
    if (pfad.empty())
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    Ort ort{wurzelVon(pfad), {}, Deskriptor(), Verweislage::Gefolgt};
    std::vector<std::string> rest;
    teileAuflegen(pfad, rest);
    int verweise = 0;
    while (!rest.empty()) {
        std::string teil = std::move(rest.back());
        rest.pop_back();
        const bool letzter = rest.empty();
        Deskriptor eintrag(
            ::openat(ort.ordner.get(), teil.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (eintrag.get() < 0 && errno == ENOENT && letzter) {
            ort.name = std::move(teil);
            return ort;
        }
        struct stat st {};
        if (eintrag.get() < 0 || ::fstat(eintrag.get(), &st) != 0)
            anlegefehler(errno);
        if (S_ISLNK(st.st_mode)) {
            struct stat ordner {};
            if (::fstat(ort.ordner.get(), &ordner) != 0)
                anlegefehler(errno);
            if (!darfFolgen(ordner, st)) {
                ort.verweis = Verweislage::Gesperrt;
                return ort;
            }
            if (++verweise > LinkGrenze) {
                ort.verweis = Verweislage::Schleife;
                return ort;
            }
            char verweis[PATH_MAX];
            const ssize_t n = ::readlinkat(eintrag.get(), "", verweis, sizeof verweis);
            if (n <= 0 || static_cast<std::size_t>(n) >= sizeof verweis)
                throw Dateifehler(Fehlercode::DateiNichtOffen);
            const std::string naechster(verweis, static_cast<std::size_t>(n));
            if (naechster.front() == '/')
                ort.ordner = wurzelVon(naechster);
            teileAuflegen(naechster, rest);
            continue;
        }
        if (letzter) {
            ort.name = std::move(teil);
            ort.ziel = std::move(eintrag);
            return ort;
        }
        if (!S_ISDIR(st.st_mode))
            throw Dateifehler(Fehlercode::DateiNichtOffen);
        ort.ordner = std::move(eintrag);
    }
    // The path names a folder, not a file in one.
    throw Dateifehler(Fehlercode::DateiNichtOffen);
}

// ---- The facts ----

struct Ziel {
    Ort ort;
    Zielfakten fakten;
    struct stat alt {};   // the existing target
    Deskriptor unbenannt; // the folder's file without a name, where it offers one
};

// Asked of the descriptor itself; kernels before 5.8 take only a path, which
// /proc gives.
bool darf(int fd, int recht) {
    if (::faccessat(fd, "", recht, AT_EACCESS | AT_EMPTY_PATH) == 0)
        return true;
    return (errno == EINVAL || errno == ENOSYS) &&
           ::faccessat(AT_FDCWD, ProcPfad(fd).c_str(), recht, AT_EACCESS) == 0;
}

bool istEinhaengepunkt(int ziel, const struct stat& alt, const struct stat& ordner) {
    struct statx sx {};
    if (::statx(ziel, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
        (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return ordner.st_dev != alt.st_dev;
}

// A file without a name is only of use when it can be given one: by root through
// its descriptor, by everyone else through /proc.
bool benennbar() {
    return ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0;
}

Ziel erkunden(const std::string& pfad, Schreibkanal& kanal) {
    Ziel z{ortVon(pfad), {}, {}, Deskriptor()};
    Zielfakten& f = z.fakten;
    f.verweis = z.ort.verweis;
    if (f.verweis != Verweislage::Gefolgt)
        return z;
    const int ordner = z.ort.ordner.get();
    struct stat o {};
    if (::fstat(ordner, &o) != 0)
        anlegefehler(errno);
    f.ordnerNimmtNamen = darf(ordner, W_OK | X_OK);
    if (z.ort.ziel.get() >= 0) {
        const int ziel = z.ort.ziel.get();
        if (::fstat(ziel, &z.alt) != 0)
            anlegefehler(errno);
        f.art = S_ISREG(z.alt.st_mode) ? Zielart::Datei : Zielart::Anderes;
        f.beschreibbar = darf(ziel, W_OK);
        f.mehrereNamen = z.alt.st_nlink > 1;
        f.einhaengepunkt = istEinhaengepunkt(ziel, z.alt, o);
        // In a sticky folder only the owner of a file or of the folder may replace it.
        const ::uid_t ich = ::geteuid();
        f.fremdKlebend =
            (o.st_mode & S_ISVTX) != 0 && ich != 0 && z.alt.st_uid != ich && o.st_uid != ich;
    }
    z.unbenannt = Deskriptor(kanal.unbenanntAnlegen(ordner, 0666));
    if (z.unbenannt.get() >= 0)
        f.unbenannte = benennbar() ? Unbenannte::Angeboten : Unbenannte::NichtAngeboten;
    else if (errno == EOPNOTSUPP || errno == EISDIR)
        f.unbenannte = Unbenannte::NichtAngeboten;
    else
        f.unbenannte = istVoll(errno) ? Unbenannte::Voll : Unbenannte::Verwehrt;
    return z;
}

// ---- What the ways share ----

::mode_t neueRechte() {
    const ::mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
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
            schreibfehler(ENOSPC); // nothing stored and no reason given: the disk is full
        geschrieben += static_cast<std::size_t>(n);
    }
}

// The replacement keeps the old file's owner and group where this user may give
// them (root always may), then its permissions, which a change of owner clears
// in part.
void eigenschaftenUebernehmen(int fd, const struct stat& alt, Schreibkanal& kanal) {
    struct stat neu {};
    if (::fstat(fd, &neu) == 0 && (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) &&
        kanal.besitzerSetzen(fd, alt.st_uid, alt.st_gid) != 0 &&
        kanal.besitzerSetzen(fd, static_cast<::uid_t>(-1), alt.st_gid) != 0) {
        // Neither may be given: the replacement belongs to the saver, as a new file would.
    }
    if (kanal.rechteSetzen(fd, alt.st_mode & 07777) != 0)
        schreibfehler(errno);
}

void sichern(int fd, Schreibkanal& kanal) {
    if (kanal.sichern(fd) != 0)
        schreibfehler(errno);
}

void schliessen(Deskriptor& fd, Schreibkanal& kanal) {
    if (kanal.schliessen(fd.freigeben()) != 0)
        schreibfehler(errno);
}

// Makes the new name durable too; the file itself already is. A failure here
// cannot be mended any more: the file is in place.
void ordnerSichern(int ordner, Schreibkanal& kanal) {
    Deskriptor fd(::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        kanal.sichern(fd.get());
}

std::string zufallsname() {
    static constexpr char Zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device zufall;
    std::string name = ".zirkelwerk-";
    for (int i = 0; i < 8; ++i)
        name += Zeichen[zufall() % (sizeof Zeichen - 1)];
    return name;
}

// ---- The ways, each with its own clean-up ----

// Link under the temporary name, then rename over the target; on a failed rename
// the temporary name goes again. Only system calls: this runs in the child.
int einsetzen(int fd, int ordner, const char* zwischen, const char* ziel, Schreibkanal& kanal) {
    if (kanal.verknuepfen(fd, ordner, zwischen) != 0)
        return anlegecode(errno);
    if (kanal.umbenennen(ordner, zwischen, ziel) != 0) {
        const int fehler = errno;
        kanal.entfernen(ordner, zwischen);
        return anlegecode(fehler);
    }
    return 0;
}

// The durable file without a name takes the target's place. Link and rename run
// in a child process of their own: a kill of the program, which waits for the
// child meanwhile, cannot fall between them and leave the temporary name behind.
void unbenanntErsetzen(Ziel& z, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    const int fd = z.unbenannt.get();
    const int ordner = z.ort.ordner.get();
    allesSchreiben(fd, bytes, kanal);
    eigenschaftenUebernehmen(fd, z.alt, kanal);
    sichern(fd, kanal);
    const std::string zwischen = zufallsname();
    const char* ziel = z.ort.name.c_str();
    int ergebnis = 0;
    const ::pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(einsetzen(fd, ordner, zwischen.c_str(), ziel, kanal));
    if (kind < 0) {
        ergebnis = einsetzen(fd, ordner, zwischen.c_str(), ziel, kanal);
    } else {
        int status = 0;
        ::pid_t gewartet = 0;
        do
            gewartet = ::waitpid(kind, &status, 0);
        while (gewartet < 0 && errno == EINTR);
        if (gewartet == kind && WIFEXITED(status)) {
            ergebnis = WEXITSTATUS(status);
        } else {
            // Reaped elsewhere or killed: whether it got there shows at the target.
            struct stat neu {
            }, jetzt{};
            const bool da = ::fstat(fd, &neu) == 0 &&
                            ::fstatat(ordner, ziel, &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
                            neu.st_dev == jetzt.st_dev && neu.st_ino == jetzt.st_ino;
            ergebnis = da ? 0 : Fehlercode::DateiNichtOffen;
        }
    }
    if (ergebnis != 0)
        throw Dateifehler(ergebnis);
    ordnerSichern(ordner, kanal);
}

// A new target: the durable file without a name gets the target's name at once.
// If another program created it meanwhile, that file stays.
void neueDateiBenennen(Ziel& z, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    const int fd = z.unbenannt.get();
    allesSchreiben(fd, bytes, kanal);
    sichern(fd, kanal);
    if (kanal.verknuepfen(fd, z.ort.ordner.get(), z.ort.name.c_str()) != 0)
        anlegefehler(errno);
    ordnerSichern(z.ort.ordner.get(), kanal);
}

// Where the file system has no files without a name: a named temporary beside
// the target, renamed over it. A kill before the rename leaves it behind.
void benanntErsetzen(Ziel& z, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    const int ordner = z.ort.ordner.get();
    std::string zwischen;
    Deskriptor fd;
    for (int versuch = 0; fd.get() < 0; ++versuch) {
        zwischen = zufallsname();
        fd = Deskriptor(kanal.anlegen(ordner, zwischen.c_str()));
        if (fd.get() < 0 && (errno != EEXIST || versuch == 100))
            anlegefehler(errno);
    }
    try {
        allesSchreiben(fd.get(), bytes, kanal);
        if (z.fakten.art == Zielart::Datei)
            eigenschaftenUebernehmen(fd.get(), z.alt, kanal);
        else if (kanal.rechteSetzen(fd.get(), neueRechte()) != 0)
            schreibfehler(errno);
        sichern(fd.get(), kanal);
        schliessen(fd, kanal);
        if (kanal.umbenennen(ordner, zwischen.c_str(), z.ort.name.c_str()) != 0)
            anlegefehler(errno);
    } catch (...) {
        kanal.entfernen(ordner, zwischen.c_str());
        throw;
    }
    ordnerSichern(ordner, kanal);
}

// Overwrites the file itself, whole, then makes it durable. Opened without
// O_CREAT, so that a sticky folder's protection of other users' files does not
// refuse it, and without following a link: the name must still be the file that
// was found. The room is reserved first, so a full disk fails before any byte
// of the old file is overwritten.
void imOrtSchreiben(Ziel& z, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    Deskriptor fd(kanal.oeffnen(z.ort.ordner.get(), z.ort.name.c_str()));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_dev != z.alt.st_dev || st.st_ino != z.alt.st_ino)
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    const auto laenge = static_cast<::off_t>(bytes.size());
    if (kanal.reservieren(fd.get(), laenge) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        schreibfehler(errno);
    allesSchreiben(fd.get(), bytes, kanal);
    if (kanal.kuerzen(fd.get(), laenge) != 0)
        schreibfehler(errno);
    sichern(fd.get(), kanal);
    schliessen(fd, kanal);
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
    Ziel z = erkunden(pfad, kanal);
    switch (schreibweise(z.fakten)) {
    case Schreibweise::Verweigert:
        throw Dateifehler(Fehlercode::ZugriffVerweigert);
    case Schreibweise::Unmoeglich:
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    case Schreibweise::Voll:
        throw Dateifehler(Fehlercode::ZuWenigSpeicher);
    case Schreibweise::ImOrt:
        return imOrtSchreiben(z, bytes, kanal);
    case Schreibweise::NeueDatei:
        return neueDateiBenennen(z, bytes, kanal);
    case Schreibweise::Unbenannt:
        return unbenanntErsetzen(z, bytes, kanal);
    case Schreibweise::Benannt:
        return benanntErsetzen(z, bytes, kanal);
    }
}

void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes) {
    Schreibkanal kanal;
    schreibeDatei(pfad, bytes, kanal);
}

} // namespace zw
