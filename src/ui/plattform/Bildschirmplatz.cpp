#include "ui/plattform/Bildschirmplatz.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zw {

namespace {
// Start of a span of the given length moved just enough into [anfang, ende).
int insIntervall(int start, int laenge, int anfang, int ende) {
    return std::max(anfang, std::min(start, ende - laenge));
}

// Top-left corner for the frame rahmen moved no further than needed to lie inside
// bereich; a frame larger than bereich gets bereich's top-left corner on that side.
QPoint insBild(const QRect& rahmen, const QRect& bereich) {
    return {insIntervall(rahmen.left(), rahmen.width(), bereich.left(), bereich.right() + 1),
            insIntervall(rahmen.top(), rahmen.height(), bereich.top(), bereich.bottom() + 1)};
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

QSize aufBereichGekuerzt(QSize teil, QSize aussen, QSize bereich) {
    const QSize ueber = (aussen - bereich).expandedTo(QSize(0, 0));
    return (teil - ueber).expandedTo(QSize(0, 0));
}

void aufBildschirmPlatzieren(QWidget& fenster, QPoint obenLinks, const QWidget* ersatz) {
    const QScreen* schirm = bildschirmFuer(obenLinks, ersatz);
    if (!schirm) {
        fenster.move(obenLinks);
        return;
    }
    // The frame's size is known once the window has been shown; before, the
    // window's own size stands for it.
    fenster.move(
        insBild(QRect(obenLinks, fenster.frameGeometry().size()), schirm->availableGeometry()));
}

} // namespace zw
