#pragma once
// The roles screen readers meet our widgets in.

class QObject;
class QWidget;

namespace zw {

// A plain top-level widget is a filler to a screen reader; one that is a window
// of the program is announced as a window (a frame), as a main window is.
void alsFensterMelden(QWidget& fenster);

// Gives up an accessible interface made for the object before the factory that
// knows it could answer, as while its base class was built; the next one asked
// for comes from that factory.
void zugangErneuern(QObject& objekt);

} // namespace zw
