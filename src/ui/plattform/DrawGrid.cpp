#include "ui/plattform/DrawGrid.h"

#include "ui/plattform/Farben.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace zw {

namespace {
// Bounds that keep every pixel coordinate of the grid inside int.
constexpr int MaxAnzahl = 100000;
constexpr int MaxFeld = 10000;
} // namespace

DrawGrid::DrawGrid(QWidget* eltern) : QAbstractScrollArea(eltern) {
    // Every pixel of the viewport is painted by renderContent.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
}

void DrawGrid::setColCount(int anzahl) {
    anzahl = std::clamp(anzahl, 0, MaxAnzahl);
    if (anzahl == spalten_)
        return;
    spalten_ = anzahl;
    geometrieGeaendert();
}

void DrawGrid::setRowCount(int anzahl) {
    anzahl = std::clamp(anzahl, 0, MaxAnzahl);
    if (anzahl == zeilen_)
        return;
    zeilen_ = anzahl;
    geometrieGeaendert();
}

void DrawGrid::setFieldSize(int breite, int hoehe) {
    breite = std::min(breite, MaxFeld);
    hoehe = std::min(hoehe, MaxFeld);
    if (breite == feldBreite_ && hoehe == feldHoehe_)
        return;
    feldBreite_ = breite;
    feldHoehe_ = hoehe;
    geometrieGeaendert();
}

void DrawGrid::setColor(Farbe farbe) {
    if (farbe == eigeneFarbe_)
        return;
    eigeneFarbe_ = farbe;
    redraw();
}

Farbe DrawGrid::gridLineColor() const {
    return eigeneFarbe_ == farben::Silber ? farben::Grau : farben::Silber;
}

void DrawGrid::setDrawCell(DrawCell zeichner) {
    zeichner_ = std::move(zeichner);
    viewport()->update();
}

int DrawGrid::schrittX() const {
    return std::max(1, feldBreite_) + 1;
}
int DrawGrid::schrittY() const {
    return std::max(1, feldHoehe_) + 1;
}

QRect DrawGrid::feldInhalt(int x, int y) const {
    return QRect(x * schrittX(), y * schrittY(), schrittX() - 1, schrittY() - 1);
}

QRect DrawGrid::cellRect(int x, int y) const {
    if (x < 0 || x >= spalten_ || y < 0 || y >= zeilen_)
        return QRect();
    return feldInhalt(x, y).translated(-horizontalScrollBar()->value(),
                                       -verticalScrollBar()->value());
}

QSize DrawGrid::contentSize() const {
    return QSize(spalten_ * schrittX(), zeilen_ * schrittY());
}

QSize DrawGrid::sizeHint() const {
    const int raender = 2 * frameWidth();
    return contentSize() + QSize(raender, raender);
}

void DrawGrid::redraw() {
    marken_ = {};
    viewport()->repaint();
}

void DrawGrid::paintMark(int x, int y, Farbe farbe) {
    if (x < 0 || x >= spalten_ || y < 0 || y >= zeilen_)
        return;
    if (marken_.spalten() == 0)
        marken_.groesseSetzen(spalten_, zeilen_);
    marken_.at(x, y) = farbe;
    viewport()->repaint(cellRect(x, y));
}

void DrawGrid::renderContent(QPainter& p, const QRect& contentRect) const {
    const QColor eigen = zuQColor(eigeneFarbe_);
    p.fillRect(contentRect, eigen);
    const QRect innen = contentRect & QRect(QPoint(0, 0), contentSize());
    if (innen.isEmpty())
        return;
    p.fillRect(innen, zuQColor(gridLineColor()));

    const int x0 = innen.left() / schrittX();
    const int x1 = innen.right() / schrittX();
    const int y0 = innen.top() / schrittY();
    const int y1 = innen.bottom() / schrittY();
    p.save();
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const QRect feld = feldInhalt(x, y);
            if (!feld.intersects(innen))
                continue; // only the grid line after it is exposed
            bool gemalt = false;
            if (zeichner_) {
                // A failing field must not end the paint; it keeps the own colour.
                try {
                    zeichner_(p, x, y, feld);
                    gemalt = true;
                } catch (...) {
                }
            }
            if (!gemalt)
                p.fillRect(feld, eigen);
            if (marken_.enthaelt(x, y)) {
                if (const std::optional<Farbe>& marke = marken_.at(x, y))
                    p.fillRect(feld, zuQColor(*marke));
            }
        }
    }
    p.restore();
}

Farbgitter DrawGrid::readBack(QPoint offset) const {
    Farbgitter werte(spalten_, zeilen_);
    if (spalten_ == 0 || zeilen_ == 0)
        return werte;
    // One band one pixel high per row of fields: only the pixels asked for are
    // painted, and memory stays at one row of the grid.
    const int links = std::min(0, offset.x());
    const int rechts =
        std::max(contentSize().width(), (spalten_ - 1) * schrittX() + offset.x() + 1);
    QImage band(rechts - links, 1, QImage::Format_RGB32);
    band.setDevicePixelRatio(1);
    for (int y = 0; y < zeilen_; ++y) {
        const int py = y * schrittY() + offset.y();
        {
            QPainter p(&band);
            p.translate(-links, -py);
            renderContent(p, QRect(links, py, band.width(), 1));
        }
        for (int x = 0; x < spalten_; ++x) {
            const int px = x * schrittX() + offset.x();
            werte.at(x, y) = vonQRgb(band.pixel(px - links, 0));
        }
    }
    return werte;
}

void DrawGrid::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const QPoint versatz(horizontalScrollBar()->value(), verticalScrollBar()->value());
    p.translate(-versatz);
    renderContent(p, e->rect().translated(versatz));
}

void DrawGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    rollbalkenAnpassen();
}

void DrawGrid::geometrieGeaendert() {
    marken_ = {};
    rollbalkenAnpassen();
    viewport()->update();
}

void DrawGrid::rollbalkenAnpassen() {
    // Decided from the room without scroll bars, so a bar shown once for a grid
    // that did not fit does not stay when it fits again.
    const QSize inhalt = contentSize();
    const QSize raum = maximumViewportSize();
    const int balken = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool waagrecht = inhalt.width() > raum.width();
    const bool senkrecht = inhalt.height() > raum.height() - (waagrecht ? balken : 0);
    waagrecht = waagrecht || inhalt.width() > raum.width() - (senkrecht ? balken : 0);
    const QSize sicht(raum.width() - (senkrecht ? balken : 0),
                      raum.height() - (waagrecht ? balken : 0));
    horizontalScrollBar()->setRange(0, std::max(0, inhalt.width() - sicht.width()));
    horizontalScrollBar()->setPageStep(sicht.width());
    horizontalScrollBar()->setSingleStep(schrittX());
    verticalScrollBar()->setRange(0, std::max(0, inhalt.height() - sicht.height()));
    verticalScrollBar()->setPageStep(sicht.height());
    verticalScrollBar()->setSingleStep(schrittY());
}

} // namespace zw
