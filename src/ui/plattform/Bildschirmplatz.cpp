#include "ui/plattform/Bildschirmplatz.h"

#include "ui/plattform/Fensterrahmen.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zw {

namespace {
// Start of a span of the given length moved just enough into [anfang, ende).
int insIntervall(int start, int laenge, int anfang, int ende) {
    return std::max(anfang, std::min(start, ende - laenge));
}

// The end of a span of points, taken back until its pixels end at or before
// pixel pixelEnde when a point is massstab pixels. Coordinates count from the
// screen's origin, which is the same in points and pixels. The platform rounds
// a window's place and its size to pixels each on its own, which at a fractional
// scale can add a pixel to the rounded end.
int letzterPunkt(int anfang, int punkte, double massstab, double pixelEnde) {
    const double zugabe = massstab == std::floor(massstab) ? 0.0 : 1.0;
    int e = anfang + punkte;
    while (e > anfang && std::round(e * massstab) + zugabe > pixelEnde)
        --e;
    return e;
}

// Where an area of the screen surely ends in pixels, from its start and size in
// points rounded from pixels: the fewest pixels that round to them.
double sicheresPixelEnde(int anfang, int punkte, double massstab) {
    return std::max(0.0, std::ceil((anfang - 0.5) * massstab)) +
           std::ceil((punkte - 0.5) * massstab);
}

// The screen a window placed at ort opens on: the one under ort, else that of
// ersatz (may be null), else the primary screen; null without any screen.
QScreen* bildschirmFuer(QPoint ort, const QWidget* ersatz) {
    if (QScreen* darunter = QGuiApplication::screenAt(ort))
        return darunter;
    if (ersatz && ersatz->screen())
        return ersatz->screen();
    return QGuiApplication::primaryScreen();
}
} // namespace

QPoint insBild(const QRect& rahmen, const QRect& bereich) {
    return {insIntervall(rahmen.left(), rahmen.width(), bereich.left(), bereich.right() + 1),
            insIntervall(rahmen.top(), rahmen.height(), bereich.top(), bereich.bottom() + 1)};
}

QRect freierBereich(const QScreen& schirm) {
    const QRect frei = schirm.availableGeometry();
    const double massstab = schirm.devicePixelRatio();
    if (massstab == 1.0)
        return frei;
    const QPoint ursprung = schirm.geometry().topLeft();
    const QRect relativ = frei.translated(-ursprung);
    const int rechts = letzterPunkt(relativ.left(), relativ.width(), massstab,
                                    sicheresPixelEnde(relativ.left(), relativ.width(), massstab));
    const int unten = letzterPunkt(relativ.top(), relativ.height(), massstab,
                                   sicheresPixelEnde(relativ.top(), relativ.height(), massstab));
    return QRect(relativ.topLeft(), QPoint(rechts - 1, unten - 1)).translated(ursprung);
}

QSize aufBereichGekuerzt(QSize teil, QSize aussen, QSize bereich) {
    const QSize ueber = (aussen - bereich).expandedTo(QSize(0, 0));
    return (teil - ueber).expandedTo(QSize(0, 0));
}

void aufBildschirmPlatzieren(QWidget& fenster, QPoint obenLinks, const QWidget* ersatz) {
    const QScreen* schirm = bildschirmFuer(obenLinks, ersatz);
    if (!schirm) {
        rahmenVerschieben(fenster, obenLinks);
        return;
    }
    rahmenVerschieben(
        fenster, insBild(QRect(obenLinks, aussenRahmen(fenster).size()), freierBereich(*schirm)));
}

} // namespace zw
