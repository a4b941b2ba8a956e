#include "display/FeldFarbe.h"

namespace zw {
namespace {

bool ungerade(std::int32_t n) {
    return (n & 1) != 0;
}
std::uint32_t vorzeichenlos(Zelle v) {
    return static_cast<std::uint32_t>(v);
}

} // namespace

Farbrolle FeldFarbe(const Labyrinthdaten& d, std::int32_t x, std::int32_t y) {
    const auto passage = [](bool offen) {
        return offen ? Farbrolle::Passage : Farbrolle::Hintergrund;
    };
    if (x == 0) // left border: a signed value above 7 counts as the left bit
        return passage(ungerade(y) && zelle(d, 1, plus(y, 1) / 2) > 7);
    if (y == 0) // top border: the lowest bit only
        return passage(ungerade(x) && (zelle(d, plus(x, 1) / 2, 1) & 1) != 0);
    if (ungerade(y)) {
        if (ungerade(x))
            return Farbrolle::Passage;
        // Wall to the right: shut for 0, 1, 4, 5, 8, 9, 12, 13 read unsigned.
        const std::uint32_t v = vorzeichenlos(zelle(d, x / 2, plus(y, 1) / 2));
        return passage(!(v < 16 && (v & 2) == 0));
    }
    if (ungerade(x)) {
        // Wall below: shut for 0 to 3 and 8 to 11 read unsigned.
        const std::uint32_t v = vorzeichenlos(zelle(d, plus(x, 1) / 2, y / 2));
        return passage(!(v < 16 && (v & 4) == 0));
    }
    return Farbrolle::Hintergrund; // a post
}

} // namespace zw
