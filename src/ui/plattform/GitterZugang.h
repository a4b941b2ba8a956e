#pragma once
// The grid as a screen reader meets it: a table with one cell per field, each cell
// named by what its field is and where it lies ("Gang, Zeile 3, Spalte 7", rows
// and columns from 1), and the table described by the window that fills
// the grid. The grid's current field is the table's selected cell, and its
// focused one while the grid has the keyboard. A change that may rename fields
// is announced once, as a new table whose cells are new objects, so no reader
// keeps an old name; a change that renames none is not announced.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zw {

class DrawGrid;

// What the window tells about its grid.
struct Gitterauskunft {
    // What field (x, y) of the grid is; none while the window cannot say.
    std::function<std::optional<QString>(int x, int y)> feldName;
    // The table's description.
    std::function<QString()> beschreibung;
    // A value that changes whenever a field's name may change beyond the grid's
    // marks and shape; none while the window cannot say, and then nothing is
    // announced until it can again.
    std::function<std::optional<std::uint64_t>()> namensstand;
};

// Gives the grid its table, before anything asks for the grid's accessible
// interface; a second call replaces the first one's answers.
void gitterZugangEinrichten(DrawGrid& gitter, Gitterauskunft auskunft);

} // namespace zw
