#pragma once
// File descriptors as the file code holds them.

#include <unistd.h>
#include <utility>

namespace zw {

// Closes a descriptor when it goes out of scope.
class Deskriptor {
public:
    Deskriptor() = default;
    explicit Deskriptor(int fd) : fd_(fd) {}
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
    int fd_ = -1;
};

// "/proc/self/fd/N": the path of a descriptor, made without allocating, so it
// can be made where only system calls may run.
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

} // namespace zw
