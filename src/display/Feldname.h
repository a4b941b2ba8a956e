#pragma once
// What a grid field is, in the words a screen reader speaks: by its meaning in the
// maze, never by its colour, which the user chooses.

#include "maze/Labyrinthdaten.h"

#include <cstdint>
#include <string>

namespace zw {

// A mark of the mouse's search shown on a field.
enum class Feldmarke { Keine, Loesung, Irrweg };

// The name of grid field (x, y): "Mauer" or "Gang" as the field colour rule paints
// it; "Eingang" or "Ausgang" for the opening of that name where it shows open
// ("Eingang, Ausgang" where both are one field). A mark names the field
// "Lösung" or "Irrweg", after the opening where there is one ("Eingang, Lösung").
// A field whose cell the table does not have shows the grid's own colour and is
// a "Mauer".
std::string feldName(const Labyrinthdaten& d, const Oeffnungen& o, std::int32_t x, std::int32_t y,
                     Feldmarke marke);

// What feldName reads of the record and the openings, folded into one number: it
// changes with every change of the cell table or of an opening's field, and stays
// with the sizes and the colours, which name no field.
std::uint64_t namensstand(const Labyrinthdaten& d, const Oeffnungen& o);

} // namespace zw
