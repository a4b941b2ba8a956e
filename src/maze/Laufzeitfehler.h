#pragma once
// Run-time errors of the maze logic and the texts the program shows for them.
// Every message the run-time can raise lives here, in one place.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zw {

// File error codes of the run-time, as the error box names them.
namespace Fehlercode {
inline constexpr int DateiNichtGefunden = 2;
inline constexpr int UngueltigerDateiname = 3;
inline constexpr int ZuVieleDateien = 4;
inline constexpr int ZugriffVerweigert = 5;
inline constexpr int LesenHinterEnde = 100;
inline constexpr int ZuWenigSpeicher = 101;
inline constexpr int DateiNichtOffen = 103;
inline constexpr int UngueltigeZahl = 106;
// Faults of the device while writing or reading that have no code of their own.
inline constexpr int Schreibfehler = 29;
inline constexpr int Lesefehler = 30;
} // namespace Fehlercode

inline constexpr const char* TextBereichsfehler = "Fehler bei Bereichsprüfung";
inline constexpr const char* TextUeberlauf = "Integerüberlauf";

// The run-time's message for a file error code.
std::string dateiFehlerText(int code);

// The text of the error box: the message with a full stop appended, unless it is
// empty or already ends in "." or a character below it.
std::string fehlerBoxText(const std::string& meldung);

// An error that abandons the current command; what() is the run-time's message.
class Laufzeitfehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Bereichsfehler : public Laufzeitfehler {
public:
    Bereichsfehler() : Laufzeitfehler(TextBereichsfehler) {}
};

class Ueberlauf : public Laufzeitfehler {
public:
    Ueberlauf() : Laufzeitfehler(TextUeberlauf) {}
};

class Dateifehler : public Laufzeitfehler {
public:
    explicit Dateifehler(int code) : Laufzeitfehler(dateiFehlerText(code)), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Signed 32-bit arithmetic that raises Ueberlauf instead of wrapping.
inline std::int32_t plus(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw Ueberlauf();
    return r;
}
inline std::int32_t minus(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw Ueberlauf();
    return r;
}
inline std::int32_t mal(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw Ueberlauf();
    return r;
}

// Raises Bereichsfehler unless lo <= i <= hi.
inline void pruefeBereich(std::int32_t i, std::int32_t lo, std::int32_t hi) {
    if (i < lo || i > hi)
        throw Bereichsfehler();
}

} // namespace zw
