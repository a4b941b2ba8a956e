#pragma once
// Where no window manager runs, nothing hands the keyboard on when a window
// closes: keys would go nowhere until a click. And a message asked for by one
// window but owned by another would hand it to its owner.

class QWidget;

namespace zw {

// From now on, each time a window that had the keyboard closes, whether one of
// the program's or one Qt opens by itself (a file dialog's question), the
// keyboard goes back to the control that had it when that window came up, in
// its window; where that control is gone or hidden, or a modal window still
// open stands above it, to the modal window on top, else to the main window.
// The window it lands in has a control with the keyboard. Lasts as long as the
// main window.
void fokusRueckgabeEinrichten(QWidget& hauptfenster);

} // namespace zw
