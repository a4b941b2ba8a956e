#pragma once
// Where the program's windows and dialogs appear when they are centred.

class QScreen;
class QWidget;

namespace zw {

// Centres the window's outer frame on the free area of a screen: the given one,
// else the window's own, else the primary screen. The free area leaves out the
// desktop's panels, so a panel never covers part of a centred window.
void zentrieren(QWidget& fenster, const QScreen* schirm = nullptr);

// The screen of the window that asks for a dialog, where the user is looking;
// the primary screen where none asks. Null without any screen.
const QScreen* schirmDesFragenden(const QWidget* fragender);

} // namespace zw
