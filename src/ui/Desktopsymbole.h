#pragma once
// The icons the desktop shows for the program and for its maze files: drawn to
// be seen on light and dark panels alike, as dark walls on a light tile whose
// light rim runs round every outer wall, so no wall ever meets the panel. The
// windows keep their own black 16 x 16 icon (Symbol.h).

#include "ui/Symbol.h"

#include <QImage>

#include <string_view>

namespace zw {

// The letters of the two tables that are drawn: 'h' the light tile and its
// passages, 'w' a wall, 'm' the mouse at the entrance, 'f' the folded corner of
// a file; '.' is transparent.
inline constexpr std::string_view DesktopFarbzeichen = "hwmf";

// The launcher's icon: the maze with its entrance at the top and its exit at the
// bottom.
extern const Symboltafel StarterTafel;
// The maze file's icon: the same maze as a page with its top right corner folded.
extern const Symboltafel DateitypTafel;

// The colour of a letter of the two tables.
QRgb desktopFarbe(char zeichen);

// A table drawn at groesse x groesse by the icon rule of Symbol.h. groesse > 0.
QImage desktopBild(const Symboltafel& tafel, int groesse);

} // namespace zw
