#pragma once
// Keeping a window on the screen it opens on: a place that lets the whole
// window be seen stays; any other is moved just enough.

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace zw {

// The free area of a screen in points, less the last point where the screen's
// pixels end inside it: at a fractional scale a window reaching into that point
// would show its last pixels past the edge.
QRect freierBereich(const QScreen& schirm);

// Top-left corner for the frame rahmen moved no further than needed to lie inside
// bereich; a frame larger than bereich gets bereich's top-left corner on that
// side, so its title bar and menu stay in sight.
QPoint insBild(const QRect& rahmen, const QRect& bereich);

// The size of a part of a window, cut by as much as the window's whole frame
// aussen is larger than bereich on each side; never below nothing.
QSize aufBereichGekuerzt(QSize teil, QSize aussen, QSize bereich);

// Moves the top-level fenster with its frame's top-left corner to obenLinks, or
// just enough to lie inside the available area of the screen it opens on there.
void aufBildschirmPlatzieren(QWidget& fenster, QPoint obenLinks, const QWidget* ersatz);

} // namespace zw
