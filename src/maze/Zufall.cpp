#include "maze/Zufall.h"

#include <chrono>

namespace zw {

std::uint32_t saatJetzt() {
    using namespace std::chrono;
    const auto jetzt = system_clock::now();
    // system_clock counts UTC; the time of day is what is left after whole days.
    const auto seitMitternacht = duration_cast<milliseconds>(jetzt - floor<days>(jetzt));
    const hh_mm_ss<milliseconds> t(seitMitternacht);
    return saatAusTageszeit(static_cast<std::uint32_t>(t.hours().count()),
                            static_cast<std::uint32_t>(t.minutes().count()),
                            static_cast<std::uint32_t>(t.seconds().count()),
                            static_cast<std::uint32_t>(t.subseconds().count()));
}

} // namespace zw
