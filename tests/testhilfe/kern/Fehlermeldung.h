#pragma once
// The message of the error a call raises, for checks that the error comes and
// what it says in one comparison.

#include <string>

namespace zw::test {

// The what() of the E that `aufruf` raises; "(no error)" when it returns, so the
// comparison with the expected message fails. Any other exception passes
// through and fails the test by itself.
template <typename E, typename F> std::string meldungVon(F aufruf) {
    try {
        aufruf();
    } catch (const E& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace zw::test
