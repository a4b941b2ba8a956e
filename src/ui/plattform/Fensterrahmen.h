#pragma once
// The frame the window manager draws around a top-level window, its title bar
// included, known before the window is first shown where the window manager
// tells it on request.

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace zw {

// The frame's width on each side in points, from the one in device pixels,
// rounded as Qt rounds a shown window's frame.
QMargins randInPunkten(const QMargins& pixel, double massstab);

// The frame's width on each side of the window: Qt's once the window manager
// has framed the shown window; before, what an X11 window manager announces for
// it when asked; none without a window manager.
QMargins rahmenraender(QWidget& fenster);

// The window's outer frame, on the screen or where it will lie when shown.
QRect aussenRahmen(QWidget& fenster);

// Moves the window so that its outer frame's top-left corner lies at obenLinks,
// also while Qt does not know the frame yet.
void rahmenVerschieben(QWidget& fenster, QPoint obenLinks);

} // namespace zw
