#pragma once
// A step of a save that no signal may cut short: linking a file under a
// temporary name and renaming it over the target, or a named temporary's whole
// life. A signal that ends the program, sent to it alone or to its whole process
// group (a hang-up of its terminal, Ctrl+C, the end of a session), must not fall
// between such calls and leave the temporary behind.
//
// Blocking signals in the saving thread alone does not do it: a process-wide
// signal goes to any other thread that does not block it, and a fatal one ends
// all threads. So the step runs in a child process that shares this one's
// memory, descriptors and signal handlers and blocks every signal that can be
// blocked; this thread waits for it meanwhile (as with vfork), which costs no
// copy of the program. Such signals reach this process once the step is done.
// Only SIGKILL to the child ends it half way. Where no such child can be made,
// the step runs in this thread with every signal blocked.

namespace zw {

// What abgeschirmt() answers when the child ended before its step did.
inline constexpr int Abgebrochen = -1;

// Runs schritt(daten) so, and answers its result, which must not be negative;
// errno is as before. The step may make system calls only, on a small stack of
// its own: it must not allocate or throw. It shares this thread's errno, which
// it may read after a failed call. The child reports no SIGCHLD and is waited
// for here; its result does not depend on that wait, so another part of the
// program that waits for every child cannot change it.
int abgeschirmt(int (*schritt)(void*), void* daten);

// The same for a callable: abgeschirmt(f) runs f() so.
template <class F> int abgeschirmt(F& f) {
    return abgeschirmt([](void* p) { return (*static_cast<F*>(p))(); }, &f);
}

} // namespace zw
