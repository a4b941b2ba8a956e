#pragma once
// The grid as a screen reader meets it: a table with one cell per field, each cell
// named by what its field is, and the table described by the window that fills
// the grid. Every change of what the grid shows is announced as a change of the
// table.

#include <QString>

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
};

// Gives the grid its table, before anything asks for the grid's accessible
// interface; a second call replaces the first one's answers.
void gitterZugangEinrichten(DrawGrid& gitter, Gitterauskunft auskunft);

} // namespace zw
