#pragma once
// Keeping a window on the screen it opens on: a place that lets the whole
// window be seen stays; any other is moved just enough.

#include <QPoint>
#include <QSize>

class QWidget;

namespace zw {

// The size of a part of a window, cut by as much as the window's whole frame
// aussen is larger than bereich on each side; never below nothing.
QSize aufBereichGekuerzt(QSize teil, QSize aussen, QSize bereich);

// Moves the top-level fenster with its frame's top-left corner to obenLinks, or
// just enough to lie inside the available area of the screen it opens on there.
void aufBildschirmPlatzieren(QWidget& fenster, QPoint obenLinks, const QWidget* ersatz);

} // namespace zw
