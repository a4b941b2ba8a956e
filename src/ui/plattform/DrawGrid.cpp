#include "ui/plattform/DrawGrid.h"

#include "ui/plattform/Farben.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace zw {

namespace {
// Bounds that keep every pixel coordinate of the grid inside int.
constexpr int MaxAnzahl = 100000;
constexpr int MaxFeld = 10000;

// Whether rows can be written straight into bild at ziel: an image of one pixel a
// point, in one of the three formats whose opaque pixels are alike, that holds ziel.
bool direktBeschreibbar(const QImage* bild, const QRect& ziel) {
    if (bild == nullptr || bild->devicePixelRatio() != 1.0 || !bild->rect().contains(ziel))
        return false;
    const QImage::Format f = bild->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}
} // namespace

DrawGrid::DrawGrid(QWidget* eltern) : QAbstractScrollArea(eltern) {
    // Every pixel of the viewport is painted from renderContent.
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

void DrawGrid::setCellColor(CellColor feldfarbe) {
    feldfarbe_ = std::move(feldfarbe);
    viewport()->update();
    Q_EMIT contentChanged();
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

QPoint DrawGrid::versatz() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect DrawGrid::cellRect(int x, int y) const {
    if (x < 0 || x >= spalten_ || y < 0 || y >= zeilen_)
        return QRect();
    return feldInhalt(x, y).translated(-versatz());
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
    Q_EMIT contentChanged();
}

void DrawGrid::redraw(std::span<const Feld> marken, Farbe farbe) {
    marken_ = {};
    for (const Feld f : marken)
        markeSetzen(f.x, f.y, farbe);
    viewport()->repaint();
    Q_EMIT contentChanged();
}

bool DrawGrid::markeSetzen(int x, int y, Farbe farbe) {
    if (x < 0 || x >= spalten_ || y < 0 || y >= zeilen_)
        return false;
    if (marken_.spalten() == 0)
        marken_.groesseSetzen(spalten_, zeilen_);
    marken_.at(x, y) = farbe;
    return true;
}

void DrawGrid::paintMark(int x, int y, Farbe farbe) {
    if (!markeSetzen(x, y, farbe))
        return;
    const QRect feld = cellRect(x, y) & viewport()->rect();
    if (!feld.isEmpty() && !direktZeigen(feld))
        viewport()->repaint(feld);
    Q_EMIT cellChanged(x, y);
}

bool DrawGrid::marked(int x, int y) const {
    return marken_.enthaelt(x, y) && marken_.at(x, y).has_value();
}

bool DrawGrid::direktZeigen(const QRect& bereich) {
    // One field of an animated search: written straight into the window's
    // picture and shown, past the window's paint machinery, which costs many
    // times the field's own drawing and would follow every step of the mouse.
    QWidget* oben = window();
    QBackingStore* speicher = backingStore();
    QWindow* fenster = oben->windowHandle();
    if (speicher == nullptr || fenster == nullptr || !fenster->isExposed() ||
        !viewport()->isVisible() || !viewport()->updatesEnabled())
        return false;
    const QRect imFenster(viewport()->mapTo(oben, bereich.topLeft()), bereich.size());
    speicher->beginPaint(imFenster);
    auto* bild = dynamic_cast<QImage*>(speicher->paintDevice());
    const bool direkt = direktBeschreibbar(bild, imFenster);
    if (direkt)
        renderContent(*bild, imFenster.topLeft(), bereich.translated(versatz()));
    speicher->endPaint();
    if (direkt)
        speicher->flush(imFenster, fenster);
    return direkt;
}

Farbe DrawGrid::feldfarbe(int x, int y) const {
    Farbe farbe = eigeneFarbe_;
    if (feldfarbe_) {
        // A failing field must not end the paint; it keeps the own colour.
        try {
            farbe = feldfarbe_(x, y);
        } catch (...) {
        }
    }
    if (marken_.enthaelt(x, y)) {
        if (const std::optional<Farbe>& marke = marken_.at(x, y))
            return *marke; // painted over the field
    }
    return farbe;
}

// The pixels links..rechts - 1 of content row py. Every field is one solid run,
// so a row is written run by run instead of through a painter per field.
void DrawGrid::zeileMalen(QRgb* ziel, int py, int links, int rechts) const {
    const QRgb eigen = zuQRgb(eigeneFarbe_);
    const QRgb linie = zuQRgb(gridLineColor());
    const QSize inhalt = contentSize();
    const int sx = schrittX();
    const auto bis = [&](int ende, QRgb farbe) {
        const int n = std::min(ende, rechts) - links;
        ziel = std::fill_n(ziel, n, farbe);
        links += n;
    };
    if (py < 0 || py >= inhalt.height()) {
        bis(rechts, eigen);
        return;
    }
    if (links < 0)
        bis(0, eigen);
    const bool linienzeile = py % schrittY() == schrittY() - 1;
    const int y = py / schrittY();
    while (links < std::min(rechts, inhalt.width())) {
        const int x = links / sx;
        const int feldEnde = x * sx + sx - 1; // where the grid line after field x is
        if (links < feldEnde)
            bis(feldEnde, linienzeile ? linie : zuQRgb(feldfarbe(x, y)));
        if (links < rechts)
            bis(links + 1, linie);
    }
    if (links < rechts)
        bis(rechts, eigen);
}

QImage DrawGrid::renderContent(const QRect& contentRect) const {
    QImage bild(contentRect.size(), QImage::Format_RGB32);
    bild.setDevicePixelRatio(1);
    renderContent(bild, QPoint(0, 0), contentRect);
    return bild;
}

void DrawGrid::renderContent(QImage& bild, QPoint ziel, const QRect& contentRect) const {
    const int sy = schrittY();
    const auto breite = static_cast<std::size_t>(contentRect.width()) * sizeof(QRgb);
    for (int i = 0; i < contentRect.height(); ++i) {
        const int py = contentRect.top() + i;
        QRgb* zeile = reinterpret_cast<QRgb*>(bild.scanLine(ziel.y() + i)) + ziel.x();
        // The rows of one field row are all alike.
        if (i > 0 && py < contentSize().height() && py % sy != 0 && py % sy != sy - 1) {
            std::memcpy(zeile, bild.constScanLine(ziel.y() + i - 1) + ziel.x() * 4, breite);
            continue;
        }
        zeileMalen(zeile, py, contentRect.left(), contentRect.right() + 1);
    }
}

Farbgitter DrawGrid::readBack(QPoint offset) const {
    Farbgitter werte(spalten_, zeilen_);
    if (spalten_ == 0 || zeilen_ == 0)
        return werte;
    // The pixel row the offset meets in every row of fields, painted as on the
    // screen; memory stays at one row of the grid.
    const int links = std::min(0, offset.x());
    const int rechts =
        std::max(contentSize().width(), (spalten_ - 1) * schrittX() + offset.x() + 1);
    std::vector<QRgb> zeile(static_cast<std::size_t>(rechts - links));
    for (int y = 0; y < zeilen_; ++y) {
        zeileMalen(zeile.data(), y * schrittY() + offset.y(), links, rechts);
        for (int x = 0; x < spalten_; ++x)
            werte.at(x, y) =
                vonQRgb(zeile[static_cast<std::size_t>(x * schrittX() + offset.x() - links)]);
    }
    return werte;
}

namespace {

// The window's picture as a plain image at one pixel a point, where the painter
// shows `bereich` at `ziel`; none where painting goes elsewhere (a grab, a scaled
// screen).
QImage* direktesBild(QPainter& p, const QRect& bereich, QPoint& ziel) {
    QPaintEngine* engine = p.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return nullptr;
    auto* bild = dynamic_cast<QImage*>(engine->paintDevice());
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::trunc(t.dx()) ||
        t.dy() != std::trunc(t.dy()))
        return nullptr;
    ziel = bereich.topLeft() + QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return direktBeschreibbar(bild, QRect(ziel, bereich.size())) ? bild : nullptr;
}

} // namespace

void DrawGrid::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    const QRect bereich = e->rect();
    // Where the window's picture is a plain image, the rows go straight into it:
    // no picture in between and no copy. Opaque pixels are the same in all three
    // formats.
    QPoint ziel;
    if (QImage* bild = direktesBild(p, bereich, ziel)) {
        p.end();
        renderContent(*bild, ziel, bereich.translated(versatz()));
        return;
    }
    p.drawImage(bereich.topLeft(), renderContent(bereich.translated(versatz())));
}

void DrawGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    rollbalkenAnpassen();
}

void DrawGrid::geometrieGeaendert() {
    marken_ = {};
    rollbalkenAnpassen();
    viewport()->update();
    Q_EMIT contentChanged();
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
