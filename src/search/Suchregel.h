#pragma once
// The rule of the mouse's walk in its plain form: one step a call, recursing up,
// right, down, left, with the bounds read at every step. Besuchen
// (search/Wegsuche.h) walks the same way with the same count, steps, waits and
// errors, only faster and on a stack of its own; a change to how the mouse walks
// is made here first, and the tests of Besuchen compare both on many mazes.
// The recursion is as deep as the longest path: a long walk needs a large stack.

#include "search/Wegsuche.h"

namespace zw::regel {

void Besuchen(Suchzustand& s, Suchbegleiter& b, Feld start, Feld ziel);

} // namespace zw::regel
