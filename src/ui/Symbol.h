#pragma once
// The program's icon: a small maze of 16 x 16 black or transparent pixels,
// shared by every window and by the desktop entry.

#include <QIcon>
#include <QImage>

#include <array>
#include <string_view>

namespace zw {

inline constexpr int SymbolKante = 16;

// An icon of SymbolKante x SymbolKante pixels, row by row from the top, one
// letter a pixel.
using Symboltafel = std::array<std::string_view, SymbolKante>;

// The icon row by row from the top: '0' is black, '.' is transparent.
extern const Symboltafel SymbolZeilen;

// The sizes the desktop asks for: the table's multiples and the panels' 22 and 24.
inline constexpr std::array<int, 8> SymbolGroessen{16, 22, 24, 32, 48, 64, 128, 256};

// The icon as a groesse x groesse image on a transparent background, each table
// pixel becoming a crisp square block. A size that is no multiple of 16 holds the
// largest multiple that fits, centred, so 22 and 24 show the 16 with a margin
// rather than walls of uneven width; below 16 the table is thinned. groesse > 0.
QImage symbolBild(int groesse);

// A table as a groesse x groesse image by the same rule, each letter in the
// colour farbe gives it. groesse > 0.
QImage tafelBild(const Symboltafel& tafel, QRgb (*farbe)(char), int groesse);

// The icon, offered in all of SymbolGroessen and drawn at a size when that size
// is asked for; drawing needs a running QGuiApplication.
QIcon programmSymbol();

} // namespace zw
