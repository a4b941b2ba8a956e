#pragma once
// Where no window manager runs, nothing hands the keyboard on when a modal
// window closes: keys would go nowhere until a click.

class QWidget;

namespace zw {

// From now on, each time a modal window closes, whether one of the program's or
// one Qt opens by itself (a file dialog's question), the window then on top is
// activated: the modal window still open, else the main window. Lasts as long
// as the main window.
void fokusRueckgabeEinrichten(QWidget& hauptfenster);

} // namespace zw
