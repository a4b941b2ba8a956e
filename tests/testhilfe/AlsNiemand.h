#pragma once
// Checks that need a user without root's rights (a read-only folder, an
// unreadable file). As root they run in a forked child that becomes the user
// nobody first; otherwise they run here, as this user already lacks those rights.

#include <cerrno>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zw::test {

inline constexpr uid_t Niemand = 65534;

// The child could not give up root's rights; the check did not run.
inline constexpr int RechteNichtAbgegeben = 90;

// Runs `pruefung` without root's rights and returns its result: 0 for success,
// anything else names the failed check. The child leaves through _exit, so
// nothing of the parent (test framework, windows) is torn down twice.
inline int alsNiemand(const std::function<int()>& pruefung) {
    if (::geteuid() != 0)
        return pruefung();
    std::fflush(nullptr);
    const pid_t kind = ::fork();
    if (kind < 0)
        return RechteNichtAbgegeben;
    if (kind == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Niemand) != 0 || ::setuid(Niemand) != 0 ||
            ::geteuid() != Niemand || ::setuid(0) == 0)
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

} // namespace zw::test
