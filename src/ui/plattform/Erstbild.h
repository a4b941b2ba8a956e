#pragma once
// The first frame of a window just shown, on the screen before the program goes
// on making its other windows.

class QWidget;

namespace zw {

// Handles the window system's events, and no user input (which waits for the
// event loop), until `fenster` is exposed, which paints it and hands its
// picture to the screen; returns at once where it already is, and after
// `hoechstensMs` milliseconds where the window system does not expose it
// (a covered window, a desktop that maps it later).
void erstesBildZeigen(QWidget& fenster, int hoechstensMs);

} // namespace zw
