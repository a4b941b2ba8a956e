#pragma once
// The random source: one 32-bit linear congruential generator for every draw.

#include <cstdint>

namespace zw {

class Zufall {
public:
    explicit Zufall(std::uint32_t saat = 0) : saat_(saat) {}

    // Uniform draw from 0 to n - 1 (0 when n is 0): the upper 32 bits of the
    // 64-bit product of the advanced seed and n.
    std::int32_t ziehe(std::int32_t n) { return wahl(weiter(), n); }

    // The seed advanced by one draw, for a caller that makes the draw itself.
    std::uint32_t weiter() {
        saat_ = saat_ * 134775813u + 1u;
        return saat_;
    }
    // What a draw from 0 to n - 1 gives with the advanced seed `saat`.
    static constexpr std::int32_t wahl(std::uint32_t saat, std::int32_t n) {
        const auto produkt = static_cast<std::uint64_t>(saat) * static_cast<std::uint32_t>(n);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(produkt >> 32));
    }

    std::uint32_t saat() const { return saat_; }
    void setzeSaat(std::uint32_t s) { saat_ = s; }

private:
    std::uint32_t saat_;
};

// ((hour * 60 + minute) * 60 + second) * 1000 + millisecond.
inline std::uint32_t saatAusTageszeit(std::uint32_t stunde, std::uint32_t minute,
                                      std::uint32_t sekunde, std::uint32_t milli) {
    return ((stunde * 60u + minute) * 60u + sekunde) * 1000u + milli;
}

// The seed from the current time of day in UTC.
std::uint32_t saatJetzt();

} // namespace zw
