#include "mazefile/Abschirmung.h"

#include <cerrno>
#include <csignal>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zw {
namespace {

// The kernel's signal set, all 64 signals. glibc's sigprocmask leaves out the
// two it keeps for itself; the child must block those too.
using Kernmaske = unsigned long long;

void maskeSetzen(const Kernmaske* neu, Kernmaske* alt) {
    ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, neu, alt, sizeof(Kernmaske));
}

// Memory, descriptors, working folder, umask and signal handlers shared, as a
// thread has them; this thread waits until the child has ended.
constexpr int Teilen =
    static_cast<int>(CLONE_VM | CLONE_VFORK | CLONE_FILES | CLONE_FS | CLONE_SIGHAND | CLONE_IO);

struct Auftrag {
    int (*schritt)(void*);
    void* daten;
    int ergebnis;
    bool geteilt; // the child set it: its memory is this process's
};

// The result goes both ways: through the shared memory and as the child's exit
// status, for an emulator (qemu-user) that runs such a child as a plain fork,
// where the parent never sees `geteilt` set.
int ausfuehren(void* p) {
    auto* auftrag = static_cast<Auftrag*>(p);
    auftrag->geteilt = true;
    auftrag->ergebnis = auftrag->schritt(auftrag->daten);
    return auftrag->ergebnis;
}

// Runs the child on the CPU this thread is on: this thread sleeps until the
// child is done, so that CPU is free for it, where any other may have a queue.
class AufDieserCpu {
public:
    AufDieserCpu() {
        const int cpu = ::sched_getcpu();
        if (cpu < 0 || ::sched_getaffinity(0, sizeof alt_, &alt_) != 0)
            return;
        cpu_set_t eine;
        CPU_ZERO(&eine);
        CPU_SET(static_cast<unsigned>(cpu), &eine);
        gesetzt_ = ::sched_setaffinity(0, sizeof eine, &eine) == 0;
    }
    ~AufDieserCpu() {
        if (gesetzt_)
            ::sched_setaffinity(0, sizeof alt_, &alt_);
    }
    AufDieserCpu(const AufDieserCpu&) = delete;
    AufDieserCpu& operator=(const AufDieserCpu&) = delete;

private:
    cpu_set_t alt_{};
    bool gesetzt_ = false;
};

} // namespace

int abgeschirmt(int (*schritt)(void*), void* daten) {
    // The child's stack; it lies in this frame, which waits for the child.
    alignas(64) char stapel[64 * 1024];
    Auftrag auftrag{schritt, daten, Abgebrochen, false};
    const Kernmaske alle = ~Kernmaske{0};
    Kernmaske vorher = 0;
    const int fehler = errno;
    ::pid_t kind = -1;
    {
        const AufDieserCpu hier;
        maskeSetzen(&alle, &vorher);
        // No exit signal: the child is waited for here alone.
        kind = ::clone(ausfuehren, stapel + sizeof stapel, Teilen, &auftrag);
        if (kind < 0) {
            // No such child here (an emulator may refuse it): the step runs in this
            // thread, with every signal blocked. That holds against signals where
            // this is the program's only thread, not against a kill of the program.
            ausfuehren(&auftrag);
        }
        maskeSetzen(&vorher, nullptr);
    }
    // The child has ended: clone returns to a vfork parent only then.
    int status = 0;
    while (kind > 0 && ::waitpid(kind, &status, __WALL) < 0 && errno == EINTR) {
    }
    // The exit status counts only where the memory was not shared: a child that
    // shared it and ended before its step did has no result.
    if (!auftrag.geteilt && kind > 0 && WIFEXITED(status))
        auftrag.ergebnis = WEXITSTATUS(status);
    errno = fehler;
    return auftrag.ergebnis;
}

} // namespace zw
