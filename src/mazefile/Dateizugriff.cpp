#include "mazefile/Dateizugriff.h"

#include "mazefile/Abschirmung.h"
#include "mazefile/Deskriptor.h"
#include "mazefile/Pfadweg.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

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

int schreibcode(int systemfehler) {
    return fehlercodeVon(systemfehler, Fehlercode::Schreibfehler);
}

void pruefen(int code) {
    if (code != 0)
        throw Dateifehler(code);
}

// ---- The facts ----

struct Ziel {
    Ort ort{};
    Zielfakten fakten{};
    struct stat alt {};     // the existing target
    Deskriptor unbenannt{}; // the folder's file without a name, where it offers one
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

// Sticky, and writable by its group or by everyone: a folder that users share,
// where the sticky bit only keeps them from removing each other's files. The
// same folders as the kernel's fs.protected_regular=2.
bool istGeteilt(const struct stat& ordner) {
    return (ordner.st_mode & S_ISVTX) != 0 && (ordner.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

Eigentum eigentumVon(const struct stat& datei, const struct stat& ordner) {
    if (datei.st_uid == ::geteuid())
        return Eigentum::Eigen;
    return datei.st_uid == ordner.st_uid ? Eigentum::Ordnerbesitzer : Eigentum::Fremd;
}

Ziel erkunden(const std::string& pfad, Schreibkanal& kanal) {
    Ziel z{.ort = ortVon(pfad)};
    Zielfakten& f = z.fakten;
    f.symlinks = z.ort.symlinks;
    if (f.symlinks != Symlinklage::Gefolgt)
        return z;
    const int ordner = z.ort.ordner.get();
    struct stat o {};
    if (::fstat(ordner, &o) != 0)
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    f.ordnerNimmtNamen = darf(ordner, W_OK | X_OK);
    if (z.ort.ziel.get() >= 0) {
        const int ziel = z.ort.ziel.get();
        if (::fstat(ziel, &z.alt) != 0)
            throw Dateifehler(Fehlercode::DateiNichtOffen);
        f.art = S_ISREG(z.alt.st_mode) ? Zielart::Datei : Zielart::Anderes;
        f.eigentum = eigentumVon(z.alt, o);
        f.beschreibbar = darf(ziel, W_OK);
        f.mehrereNamen = z.alt.st_nlink > 1;
        f.einhaengepunkt = istEinhaengepunkt(ziel, z.alt, o);
        f.geteilterOrdner = istGeteilt(o);
        f.klebendGesperrt = (o.st_mode & S_ISVTX) != 0 && ::geteuid() != 0 &&
                            f.eigentum != Eigentum::Eigen && o.st_uid != ::geteuid();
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
// Each answers 0 or a file error code and makes system calls only, so the steps
// that run shielded from signals can use them.

::mode_t neueRechte() {
    const ::mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

int allesSchreiben(int fd, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n =
            kanal.schreiben(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return schreibcode(errno);
        if (n == 0)
            return schreibcode(ENOSPC); // nothing stored and no reason given: the disk is full
        geschrieben += static_cast<std::size_t>(n);
    }
    return 0;
}

// The replacement `fd`, so far a new file (`neu`) with a new file's permissions
// (`neueRechte`), takes the old file's owner and group where the saver may give
// them (root always may). It keeps the old permission bits only where it keeps
// the old owner, as with the saver's own files: bits that another user chose
// would otherwise apply to a file of the saver. A group that could not be kept
// gets no more than a new file's group bits. Set-user-ID, set-group-ID and sticky
// bits never carry over.
int eigenschaftenUebernehmen(int fd, const struct stat& neu, ::mode_t neueRechte,
                             const struct stat& alt, Schreibkanal& kanal) {
    bool besitzer = neu.st_uid == alt.st_uid;
    bool gruppe = neu.st_gid == alt.st_gid;
    if (!besitzer || !gruppe) {
        if (kanal.besitzerSetzen(fd, alt.st_uid, alt.st_gid) == 0)
            besitzer = gruppe = true;
        else if (!gruppe && kanal.besitzerSetzen(fd, static_cast<::uid_t>(-1), alt.st_gid) == 0)
            gruppe = true;
    }
    ::mode_t rechte = besitzer ? alt.st_mode & 0777 : neueRechte;
    if (!gruppe)
        rechte &= static_cast<::mode_t>(~S_IRWXG) | neueRechte;
    return kanal.rechteSetzen(fd, rechte) == 0 ? 0 : schreibcode(errno);
}

int sichern(int fd, Schreibkanal& kanal) {
    return kanal.sichern(fd) == 0 ? 0 : schreibcode(errno);
}

// Makes the new name durable too; the file itself already is. A failure here
// cannot be mended any more: the file is in place.
void ordnerSichern(int ordner, Schreibkanal& kanal) {
    Deskriptor fd(::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        kanal.sichern(fd.get());
}

// ".zirkelwerk-" and eight random letters or digits, made without allocating.
struct Zwischenname {
    char text[21] = ".zirkelwerk-";
};

Zwischenname zufallsname() {
    static constexpr char Zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char zufall[8] = {};
    if (::getrandom(zufall, sizeof zufall, GRND_NONBLOCK) != sizeof zufall) {
        // Without the kernel's random source: the clock's nanoseconds and the
        // process, enough to make a clash, which is tried again, unlikely.
        struct timespec t {};
        ::clock_gettime(CLOCK_MONOTONIC, &t);
        unsigned long long mix = static_cast<unsigned long long>(t.tv_nsec) * 2654435761u ^
                                 static_cast<unsigned long long>(::getpid()) << 32;
        for (unsigned char& z : zufall) {
            z = static_cast<unsigned char>(mix);
            mix = mix >> 8 | mix << 56;
        }
    }
    Zwischenname name;
    for (int i = 0; i < 8; ++i)
        name.text[12 + i] = Zeichen[zufall[i] % (sizeof Zeichen - 1)];
    name.text[20] = '\0';
    return name;
}

// ---- The ways, each with its own clean-up ----

// The durable file without a name takes the target's place: linked under a
// temporary name, renamed over the target, the temporary name removed again if
// the rename fails. Link and rename run shielded from signals, so none can fall
// between them and leave the temporary name behind.
void unbenanntErsetzen(Ziel& z, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    const int fd = z.unbenannt.get();
    const int ordner = z.ort.ordner.get();
    pruefen(allesSchreiben(fd, bytes, kanal));
    struct stat neu {};
    if (::fstat(fd, &neu) != 0)
        pruefen(schreibcode(errno));
    pruefen(eigenschaftenUebernehmen(fd, neu, neu.st_mode & 0777, z.alt, kanal));
    pruefen(sichern(fd, kanal));
    const char* ziel = z.ort.name.c_str();
    auto einsetzen = [&] {
        // A temporary name that is taken already: another one is tried.
        Zwischenname zwischen = zufallsname();
        for (int versuch = 0; kanal.verknuepfen(fd, ordner, zwischen.text) != 0; ++versuch) {
            if (errno != EEXIST || versuch == 100)
                return anlegecode(errno);
            zwischen = zufallsname();
        }
        if (kanal.umbenennen(ordner, zwischen.text, ziel) != 0) {
            const int fehler = errno;
            kanal.entfernen(ordner, zwischen.text);
            return anlegecode(fehler);
        }
        return 0;
    };
    const int ergebnis = abgeschirmt(einsetzen);
    pruefen(ergebnis == Abgebrochen ? Fehlercode::DateiNichtOffen : ergebnis);
    ordnerSichern(ordner, kanal);
}

// A new target: the durable file without a name gets the target's name at once,
// in one call. If another program created it meanwhile, that file stays.
void neueDateiBenennen(Ziel& z, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    const int fd = z.unbenannt.get();
    pruefen(allesSchreiben(fd, bytes, kanal));
    pruefen(sichern(fd, kanal));
    if (kanal.verknuepfen(fd, z.ort.ordner.get(), z.ort.name.c_str()) != 0)
        pruefen(anlegecode(errno));
    ordnerSichern(z.ort.ordner.get(), kanal);
}

// Where the file system has no files without a name: a named temporary beside
// the target, written, made durable and renamed over it, removed again on any
// failure. Its whole life runs shielded from signals, from its creation to the
// rename; only SIGKILL can leave it behind.
void benanntErsetzen(Ziel& z, std::span<const std::uint8_t> bytes, Schreibkanal& kanal) {
    const int ordner = z.ort.ordner.get();
    const char* ziel = z.ort.name.c_str();
    const ::mode_t neu = neueRechte();
    const bool ersetzt = z.fakten.art == Zielart::Datei;
    auto schreiben = [&] {
        Zwischenname zwischen;
        int fd = -1;
        for (int versuch = 0; fd < 0; ++versuch) {
            zwischen = zufallsname();
            fd = kanal.anlegen(ordner, zwischen.text);
            if (fd < 0 && (errno != EEXIST || versuch == 100))
                return anlegecode(errno);
        }
        int code = allesSchreiben(fd, bytes, kanal);
        struct stat frisch {};
        if (code == 0 && ersetzt)
            code = ::fstat(fd, &frisch) == 0
                       ? eigenschaftenUebernehmen(fd, frisch, neu, z.alt, kanal)
                       : schreibcode(errno);
        else if (code == 0 && kanal.rechteSetzen(fd, neu) != 0)
            code = schreibcode(errno);
        if (code == 0)
            code = sichern(fd, kanal);
        if (kanal.schliessen(fd) != 0 && code == 0)
            code = schreibcode(errno);
        if (code == 0 && kanal.umbenennen(ordner, zwischen.text, ziel) != 0)
            code = anlegecode(errno);
        if (code != 0)
            kanal.entfernen(ordner, zwischen.text);
        return code;
    };
    const int ergebnis = abgeschirmt(schreiben);
    pruefen(ergebnis == Abgebrochen ? Fehlercode::DateiNichtOffen : ergebnis);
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
    int reserviert = kanal.reservieren(fd.get(), laenge);
    while (reserviert != 0 && errno == EINTR)
        reserviert = kanal.reservieren(fd.get(), laenge);
    if (reserviert != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        pruefen(schreibcode(errno));
    pruefen(allesSchreiben(fd.get(), bytes, kanal));
    if (kanal.kuerzen(fd.get(), laenge) != 0)
        pruefen(schreibcode(errno));
    pruefen(sichern(fd.get(), kanal));
    if (kanal.schliessen(fd.freigeben()) != 0)
        pruefen(schreibcode(errno));
}

// Opens a plain file for reading, never anything else: the name is first found
// without opening what it names (O_PATH), and only a plain file is then opened,
// through its entry in /proc, which opens that very file again. Opening a
// device acts at once (a tape rewinds, a watchdog starts), and a pipe or socket
// has nothing to read. Without /proc the name is opened once more, without
// blocking, and must still be the file that was found.
Deskriptor lesbarOeffnen(const std::string& pfad) {
    Deskriptor gefunden(::open(pfad.c_str(), O_PATH | O_CLOEXEC));
    struct stat st {};
    if (gefunden.get() < 0 || ::fstat(gefunden.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    Deskriptor fd(::open(ProcPfad(gefunden.get()).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 && errno == ENOENT) {
        fd = Deskriptor(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        struct stat jetzt {};
        if (fd.get() >= 0 && (::fstat(fd.get(), &jetzt) != 0 || jetzt.st_dev != st.st_dev ||
                              jetzt.st_ino != st.st_ino))
            fd = Deskriptor();
    }
    if (fd.get() < 0)
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    return fd;
}

} // namespace

Dateibild leseDatei(const std::string& pfad) {
    const Deskriptor fd = lesbarOeffnen(pfad);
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
