#pragma once
// The standard colours the windows must show, written out here rather than
// taken from the program's table, so that a slip there shows.

#include <QColor>

namespace zw::soll {

inline const QColor Gruen(0x00, 0x80, 0x00);
inline const QColor Gelb(0xFF, 0xFF, 0x00);
inline const QColor Rot(0xFF, 0x00, 0x00);
inline const QColor Limone(0x00, 0xFF, 0x00);
inline const QColor Blau(0x00, 0x00, 0xFF);
inline const QColor Schwarz(0x00, 0x00, 0x00);
inline const QColor Aqua(0x00, 0xFF, 0xFF);

} // namespace zw::soll
