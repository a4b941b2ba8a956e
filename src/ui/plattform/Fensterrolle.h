#pragma once
// The role screen readers meet a window of the program in.

class QWidget;

namespace zw {

// A plain top-level widget is a filler to a screen reader; one that is a window
// of the program is announced as a window (a frame), as a main window is.
void alsFensterMelden(QWidget& fenster);

} // namespace zw
