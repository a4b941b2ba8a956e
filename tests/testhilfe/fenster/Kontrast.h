#pragma once
// WCAG 2's contrast ratio, worked out here on its own so that the measure does
// not share a slip with the program: 1 for equal colours, 21 for black on white.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace zw::soll {

inline double verhaeltnis(const QColor& a, const QColor& b) {
    const auto leuchtdichte = [](const QColor& f) {
        const auto lin = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(f.redF()) + 0.7152 * lin(f.greenF()) + 0.0722 * lin(f.blueF());
    };
    const double la = leuchtdichte(a) + 0.05;
    const double lb = leuchtdichte(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

} // namespace zw::soll
