#pragma once
// Checks that need a user without root's rights (a read-only folder, an
// unreadable file), or another user than this one (a link someone else planted).

#include <cerrno>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <initializer_list>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zw::test {

inline constexpr uid_t Niemand = 65534;

// The child could not give up root's rights; the check did not run.
inline constexpr int RechteNichtAbgegeben = 90;

// Runs `pruefung` as the user `benutzer` of group `gruppe`, also a member of
// `weitere`, and returns its result: 0 for success, anything else names the
// failed check. Only root can become another user; it does so in a forked child
// that leaves through _exit, so nothing of the parent (test framework, windows)
// is torn down twice.
inline int alsBenutzer(uid_t benutzer, gid_t gruppe, const std::function<int()>& pruefung,
                       std::initializer_list<gid_t> weitere = {}) {
    if (::geteuid() == benutzer && ::getegid() == gruppe)
        return pruefung();
    if (::geteuid() != 0)
        return RechteNichtAbgegeben;
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0)
        return RechteNichtAbgegeben;
    if (kind == 0) {
        if (::setgroups(weitere.size(), weitere.begin()) != 0 || ::setgid(gruppe) != 0 ||
            ::setuid(benutzer) != 0 || ::geteuid() != benutzer ||
            (benutzer != 0 && ::setuid(0) == 0))
            ::_exit(RechteNichtAbgegeben);
        int ergebnis = pruefung();
        std::fflush(nullptr);
        ::_exit(ergebnis);
    }
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0)
        if (errno != EINTR)
            return RechteNichtAbgegeben;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Runs `pruefung` without root's rights: as the user nobody when this is root,
// otherwise here, as this user already lacks those rights.
inline int alsNiemand(const std::function<int()>& pruefung) {
    if (::geteuid() != 0)
        return pruefung();
    return alsBenutzer(Niemand, Niemand, pruefung);
}

} // namespace zw::test
