/*
 * Computes a window's outer size from its grid.
 */
#include "display/Fenstergroesse.h"

#include "maze/Laufzeitfehler.h"

#include <algorithm>

namespace zw {

std::int32_t fensterMass(std::int32_t feld, std::int32_t anzahl, std::int32_t zugabe,
                         std::int32_t kappe) {
    // The cap comes last, so an overflow throws even where the cap would cut; 10 * 51 + 10 gives
    // 520.
    return std::min(plus(mal(plus(feld, 1), anzahl), zugabe), kappe);
}

} // namespace zw
