#pragma once
// What the draw grid tests compare pictures with: a colour of its own for every
// field, the device pixels wholly inside an area given in points, and the first
// pixel where two pictures differ.

#include "maze/Labyrinthdaten.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>

namespace zw {

// A colour of its own for every field, so that a misplaced field shows.
inline Farbe eigeneFeldfarbe(int x, int y) {
    return static_cast<Farbe>(((x * 37 + 11) & 0xFF) | (((y * 53 + 7) & 0xFF) << 8) | 0x400000);
}

// The device pixels of a picture at scale d that lie wholly inside the points.
inline QRect ganzInnen(const QRect& punkte, double d) {
    return QRect(QPoint(int(std::ceil(punkte.left() * d)), int(std::ceil(punkte.top() * d))),
                 QPoint(int(std::floor((punkte.right() + 1) * d)) - 1,
                        int(std::floor((punkte.bottom() + 1) * d)) - 1));
}

// Empty where the pictures agree in every pixel of bereich, else where and how
// they first differ.
inline QString unterschied(const QImage& ist, const QImage& soll, const QRect& bereich) {
    if (!ist.rect().contains(bereich) || !soll.rect().contains(bereich))
        return QStringLiteral("pictures of %1 x %2 and %3 x %4 do not hold the area")
            .arg(ist.width())
            .arg(ist.height())
            .arg(soll.width())
            .arg(soll.height());
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if ((ist.pixel(x, y) | 0xFF000000u) != (soll.pixel(x, y) | 0xFF000000u))
                return QStringLiteral("pixel %1, %2: %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(ist.pixel(x, y) & 0xFFFFFFu, 6, 16)
                    .arg(soll.pixel(x, y) & 0xFFFFFFu, 6, 16);
    return {};
}

} // namespace zw
