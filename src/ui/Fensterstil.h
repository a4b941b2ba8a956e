#pragma once
// The program's shared window look: the fonts, the text and background colours
// and the labels of the settings window and the three information windows (about
// box, author, instructions), and how an information window looks and behaves.

#include "ui/plattform/Farben.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace zw {

// The plain window font, or the system's sans font where it is missing.
// pixel > 0.
QFont fensterSchrift(int pixel, bool fett);
// The playful title font, or some display font where it is missing. pixel > 0.
QFont titelSchrift(int pixel);

// Gives an information window its caption, the program icon, a green background,
// the fixed client size innen and a single border with a close box (and a minimise
// box if asked). The window is modal, has no buttons, ignores Esc and is centred
// on its screen each time it is shown.
void richteInfofensterEin(QDialog& fenster, const QString& titel, QSize innen, bool minimierbar);

// Sets the colour a widget draws its text in (a standard colour).
void setzeTextfarbe(QWidget& widget, Farbe farbe);

// Fills the widget's background with the colour and gives the texts on it, for
// any desktop theme, colours that read there: black or white, whichever stands
// out more, and a disabled text that colour moved towards the background as far
// as it still stands out 3.5 : 1. A text of a colour of its own sets it afterwards.
void hinterlegen(QWidget& widget, Farbe farbe);

// A control on such a background that draws on a surface of its own (a spin
// edit's field and buttons, a scroll bar) keeps the theme's text colour for its
// arrows and marks, also after a theme change; they would otherwise take the
// background's text colour and vanish on the theme's own surface.
void themenfarbenBehalten(QWidget& steuerelement);

// A label with the text in the font, at ort and as large as its text.
QLabel* beschriftung(QWidget& eltern, const QString& text, QPoint ort, const QFont& schrift);

} // namespace zw
