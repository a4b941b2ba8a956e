/*
 * Walks a path one component at a time, holding a descriptor of the folder reached so far, and
 * returns that folder with the last name and, if it exists, the target. Links are read here
 * instead of being followed by the kernel, so each one passes the rule for shared folders; their
 * components go onto the same stack as the rest of the path. A barred link or too many links is
 * reported in the result, other failures throw.
 */
#include "mazefile/Pfadweg.h"

#include "maze/Laufzeitfehler.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace zw {
namespace {

// The kernel's own limit of symbolic links followed in one path.
constexpr int SymlinkGrenze = 40;

[[noreturn]] void nichtOffen() {
    throw Dateifehler(Fehlercode::DateiNichtOffen);
}

// The rule for shared folders: a link in a sticky, world-writable folder is
// followed only by its owner or the folder's owner.
bool darfFolgen(const struct stat& ordner, const struct stat& symlink) {
    // Both bits must be set: mode 1777 restricts links, 0777 or 1775 does not.
    constexpr ::mode_t Geteilt = S_ISVTX | S_IWOTH;
    return (ordner.st_mode & Geteilt) != Geteilt || symlink.st_uid == ::geteuid() ||
           symlink.st_uid == ordner.st_uid;
}

// Puts the components of `pfad` on the stack, the first on top.
void teileAuflegen(const std::string& pfad, std::vector<std::string>& stapel) {
    // Cut from the end backwards, so the first component is pushed last. Empty pieces are dropped:
    // "a//b/" pushes "b", then "a".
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
    // The path must not be empty, because of front(); both callers check that first.
    Deskriptor d(::open(pfad.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (d.get() < 0)
        nichtOffen();
    return d;
}

} // namespace

Ort ortVon(const std::string& pfad) {
    if (pfad.empty())
        nichtOffen();
    Ort ort{.ordner = wurzelVon(pfad)};
    std::vector<std::string> rest;
    teileAuflegen(pfad, rest);
    int symlinks = 0;
    while (!rest.empty()) {
        std::string teil = std::move(rest.back());
        rest.pop_back();
        const bool letzter = rest.empty();
        // O_PATH with O_NOFOLLOW yields a descriptor of a link itself, which fstat and readlinkat
        // below rely on.
        Deskriptor eintrag(
            ::openat(ort.ordner.get(), teil.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        // Only the last component may be missing: ziel then stays without a descriptor. After a
        // dangling link, name is the one the link points to.
        if (eintrag.get() < 0 && errno == ENOENT && letzter) {
            ort.name = std::move(teil);
            return ort;
        }
        struct stat st {};
        if (eintrag.get() < 0 || ::fstat(eintrag.get(), &st) != 0)
            nichtOffen();
        if (S_ISLNK(st.st_mode)) {
            struct stat ordner {};
            if (::fstat(ort.ordner.get(), &ordner) != 0)
                nichtOffen();
            if (!darfFolgen(ordner, st)) {
                ort.symlinks = Symlinklage::Gesperrt;
                return ort;
            }
            // The 40th link is still followed, the 41st ends the walk; this also stops links that
            // point at each other.
            if (++symlinks > SymlinkGrenze) {
                ort.symlinks = Symlinklage::Schleife;
                return ort;
            }
            char text[PATH_MAX];
            const ssize_t n = ::readlinkat(eintrag.get(), "", text, sizeof text);
            // readlinkat cuts silently and adds no terminator, so a full buffer may hold only part
            // of the target.
            if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text)
                nichtOffen();
            const std::string naechster(text, static_cast<std::size_t>(n));
            // A relative target continues from the folder holding the link, which ort.ordner still
            // is.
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
            nichtOffen();
        ort.ordner = std::move(eintrag);
    }
    // The path names a folder, not a file in one.
    nichtOffen();
}

} // namespace zw
