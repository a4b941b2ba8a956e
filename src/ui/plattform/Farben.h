/*
 * Names colours as Farbe values, pairs them with display names in a table, and declares the
 * conversions to and from Qt's colour types. A Farbe reads 0xBBGGRR, the reverse of Qt's channel
 * order, so a value handed over unconverted would swap red and blue.
 */
#pragma once
// The 16 standard colours the colour boxes offer, with their German names.

#include "maze/Labyrinthdaten.h"

#include <QColor>
#include <QString>

#include <array>

namespace zw {

namespace farben {
inline constexpr Farbe Schwarz = 0x000000;
// Red is the low byte: 0x000080 is red 128, green 0, blue 0, and zuQRgb turns it into 0xFF800000.
inline constexpr Farbe Kastanienbraun = 0x000080;
inline constexpr Farbe Gruen = 0x008000;
inline constexpr Farbe Olivgruen = 0x008080;
inline constexpr Farbe Marineblau = 0x800000;
inline constexpr Farbe Purpur = 0x800080;
inline constexpr Farbe Blaugruen = 0x808000;
inline constexpr Farbe Grau = 0x808080;
inline constexpr Farbe Silber = 0xC0C0C0;
inline constexpr Farbe Rot = 0x0000FF;
inline constexpr Farbe Hellgruen = 0x00FF00;
inline constexpr Farbe Gelb = 0x00FFFF;
inline constexpr Farbe Blau = 0xFF0000;
inline constexpr Farbe Fuchsie = 0xFF00FF;
inline constexpr Farbe Aqua = 0xFFFF00;
inline constexpr Farbe Weiss = 0xFFFFFF;
} // namespace farben

struct Standardfarbe {
    Farbe wert;
    const char* name; // UTF-8
};

// In the order the colour boxes list them.
inline constexpr std::array<Standardfarbe, 16> Standardfarben{{
    {farben::Schwarz, "Schwarz"},
    {farben::Kastanienbraun, "Kastanienbraun"},
    {farben::Gruen, "Grün"},
    {farben::Olivgruen, "Olivgrün"},
    {farben::Marineblau, "Marineblau"},
    {farben::Purpur, "Purpur"},
    {farben::Blaugruen, "Blaugrün"},
    {farben::Grau, "Grau"},
    {farben::Silber, "Silber"},
    {farben::Rot, "Rot"},
    {farben::Hellgruen, "Hellgrün"},
    {farben::Gelb, "Gelb"},
    {farben::Blau, "Blau"},
    {farben::Fuchsie, "Fuchsie"},
    {farben::Aqua, "Aqua"},
    {farben::Weiss, "Weiß"},
}};

QColor zuQColor(Farbe f);
// Bits above the lowest 24 are ignored; the result is fully opaque.
QRgb zuQRgb(Farbe f);
// Drops the alpha, so zuQRgb(vonQRgb(p)) gives back p only for an opaque p.
Farbe vonQRgb(QRgb rgb);

} // namespace zw
