#include "ui/plattform/FluechtigeEinstellungen.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace zw {

namespace {

// What the handler removes, written before it is installed. Qt writes its
// settings file and lock beside each other; a few levels below are allowed for.
char ordnerPfad[PATH_MAX];
std::atomic<bool> ordnerEingetragen{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
constexpr int Tiefe = 4;

// Removes what the open folder holds, then closes it. Only calls that are safe
// in a signal handler: getdents64 is the plain system call behind readdir, whose
// buffer and lock are not. The folder is read again from its start until a
// reading removes nothing, as removing entries while reading may skip some.
void leeren(int ordner, int tiefe) {
    alignas(dirent64) char puffer[4096];
    for (bool entfernt = true; entfernt;) {
        entfernt = false;
        if (::lseek(ordner, 0, SEEK_SET) != 0)
            break;
        ssize_t gelesen;
        while ((gelesen = ::getdents64(ordner, puffer, sizeof puffer)) > 0) {
            for (ssize_t stelle = 0; stelle < gelesen;) {
                const auto* eintrag = reinterpret_cast<const dirent64*>(puffer + stelle);
                stelle += eintrag->d_reclen;
                const char* name = eintrag->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                    continue;
                if (::unlinkat(ordner, name, 0) == 0) {
                    entfernt = true;
                } else if (tiefe > 0) {
                    const int unter =
                        ::openat(ordner, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (unter >= 0)
                        leeren(unter, tiefe - 1);
                    entfernt = ::unlinkat(ordner, name, AT_REMOVEDIR) == 0 || entfernt;
                }
            }
        }
    }
    ::close(ordner);
}

extern "C" void beimSignal(int signal) {
    const int fehler = errno;
    if (ordnerEingetragen.load()) {
        const int ordner = ::open(ordnerPfad, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (ordner >= 0) {
            leeren(ordner, Tiefe);
            ::rmdir(ordnerPfad);
        }
    }
    // The signal's own action ends the program once this handler returns and the
    // signal is no longer blocked, with the exit status a caller expects.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
    errno = fehler;
}

} // namespace

FluechtigeEinstellungen::FluechtigeEinstellungen() {
    // Qt's temporary path is empty where TMPDIR names no folder; a folder made
    // from it would land in the root folder.
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty())
        ordner_.emplace(temp + QStringLiteral("/zirkelwerk-qt-XXXXXX"));
    const bool gemacht = ordner_ && ordner_->isValid();
    const QString pfad = gemacht ? ordner_->path() : QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, pfad);
    if (gemacht)
        signaleAbfangen();
}

void FluechtigeEinstellungen::signaleAbfangen() {
    const QByteArray pfad = QFile::encodeName(ordner_->path());
    if (ordnerEingetragen.load() || pfad.size() >= qsizetype(sizeof ordnerPfad))
        return;
    std::memcpy(ordnerPfad, pfad.constData(), std::size_t(pfad.size()) + 1);
    ordnerEingetragen.store(true);
    faengtSignale_ = true;

    struct sigaction abfangen {};
    abfangen.sa_handler = beimSignal;
    // One clean-up at a time: the others wait while it runs.
    ::sigemptyset(&abfangen.sa_mask);
    for (const int signal : Signale)
        ::sigaddset(&abfangen.sa_mask, signal);
    for (std::size_t i = 0; i < std::size(Signale); ++i) {
        ::sigaction(Signale[i], nullptr, &vorher_[i]);
        if (vorher_[i].sa_handler != SIG_IGN)
            ::sigaction(Signale[i], &abfangen, nullptr);
    }
}

FluechtigeEinstellungen::~FluechtigeEinstellungen() {
    // The folder is removed first: a signal meanwhile removes the rest.
    ordner_.reset();
    if (!faengtSignale_)
        return;
    for (std::size_t i = 0; i < std::size(Signale); ++i)
        ::sigaction(Signale[i], &vorher_[i], nullptr);
    ordnerEingetragen.store(false);
}

} // namespace zw
