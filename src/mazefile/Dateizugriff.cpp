#include "mazefile/Dateizugriff.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

namespace zw {

ssize_t Schreibkanal::schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl) {
    return ::write(fd, daten, anzahl);
}

int Schreibkanal::sichern(int fd) {
    return ::fsync(fd);
}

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

namespace {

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

// Saving through a link replaces the file it points to, not the link.
std::string zielVon(const std::string& pfad) {
    char echt[PATH_MAX];
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(pfad.c_str(), echt))
        return echt;
    return pfad;
}

::mode_t neueRechte() {
    const ::mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

[[noreturn]] void schreibfehler(int systemfehler) {
    throw Dateifehler(fehlercodeVon(systemfehler, Fehlercode::Schreibfehler));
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
    struct stat alt {};
    const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
    // A folder, a device, or a write-protected file cannot be written, as before.
    if (vorhanden && (!S_ISREG(alt.st_mode) || ::access(ziel.c_str(), W_OK) != 0))
        throw Dateifehler(Fehlercode::DateiNichtOffen);

    std::string muster = ordnerVon(ziel) + "/.zirkelwerk-XXXXXX";
    Deskriptor fd(::mkostemp(muster.data(), O_CLOEXEC));
    if (fd.get() < 0)
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    Zwischendatei zwischen(muster);

    std::size_t geschrieben = 0;
    while (geschrieben < bytes.size()) {
        const ssize_t n =
            kanal.schreiben(fd.get(), bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            schreibfehler(errno);
        if (n == 0)
            schreibfehler(ENOSPC);
        geschrieben += static_cast<std::size_t>(n);
    }
    // The replaced file keeps its permissions; a new one gets the usual ones.
    if (::fchmod(fd.get(), vorhanden ? (alt.st_mode & 07777) : neueRechte()) != 0)
        schreibfehler(errno);
    if (kanal.sichern(fd.get()) != 0)
        schreibfehler(errno);
    if (::close(fd.freigeben()) != 0)
        schreibfehler(errno);
    if (::rename(zwischen.pfad().c_str(), ziel.c_str()) != 0)
        throw Dateifehler(Fehlercode::DateiNichtOffen);
    zwischen.behalten();

    // Make the new name durable too; the file itself already is.
    Deskriptor ordner(::open(ordnerVon(ziel).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (ordner.get() >= 0)
        ::fsync(ordner.get());
}

void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes) {
    Schreibkanal kanal;
    schreibeDatei(pfad, bytes, kanal);
}

} // namespace zw
