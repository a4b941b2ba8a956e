#include "ui/plattform/DrawGrid.h"

#include "ui/plattform/Farben.h"

#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace zw {

namespace {
// Bounds that keep every pixel coordinate of the grid inside int.
constexpr int MaxAnzahl = 100000;
constexpr int MaxFeld = 10000;

// Whether rows can be written straight into bild at ziel: an image in one of the
// three formats whose opaque pixels are alike, that holds ziel.
bool direktBeschreibbar(const QImage* bild, const QRect& ziel) {
    if (bild == nullptr || !bild->rect().contains(ziel))
        return false;
    const QImage::Format f = bild->format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

// The device pixel where the point at coordinate p begins, when point 0 lies at
// device coordinate ursprung: the first pixel whose centre lies past the point's
// edge, as an aliased fill counts its pixels.
int geraetepunkt(double ursprung, double massstab, double p) {
    return static_cast<int>(std::clamp(std::floor(ursprung + p * massstab + 0.5), -1e9, 1e9));
}

// A grid line is one point wide, in whole device pixels, never less than one.
int linienbreite(double massstab) {
    return std::max(1, static_cast<int>(std::floor(massstab + 1e-6)));
}

// The device pixels an aliased fill of rechteck covers, when the point (0, 0)
// lies at device point ecke.
QRect geraeteRechteck(const QRect& rechteck, QPointF ecke, double massstab) {
    const QPoint oben(geraetepunkt(ecke.x(), massstab, rechteck.left()),
                      geraetepunkt(ecke.y(), massstab, rechteck.top()));
    const QPoint unten(geraetepunkt(ecke.x(), massstab, rechteck.left() + rechteck.width()),
                       geraetepunkt(ecke.y(), massstab, rechteck.top() + rechteck.height()));
    return QRect(oben, unten - QPoint(1, 1));
}

// ---- The current field ----

// Where a key moves the current field of a grid of spalten x zeilen fields whose
// view holds seite rows; none for a key that does not move it.
std::optional<Feld> tastenziel(Feld von, int taste, bool strg, int spalten, int zeilen, int seite) {
    const auto in = [&](int x, int y) {
        return Feld{std::clamp(x, 0, spalten - 1), std::clamp(y, 0, zeilen - 1)};
    };
    switch (taste) {
    case Qt::Key_Left:
        return in(von.x - 1, von.y);
    case Qt::Key_Right:
        return in(von.x + 1, von.y);
    case Qt::Key_Up:
        return in(von.x, von.y - 1);
    case Qt::Key_Down:
        return in(von.x, von.y + 1);
    case Qt::Key_Home:
        return strg ? in(0, 0) : in(0, von.y);
    case Qt::Key_End:
        return strg ? in(spalten - 1, zeilen - 1) : in(spalten - 1, von.y);
    case Qt::Key_PageUp:
        return in(von.x, von.y - seite);
    case Qt::Key_PageDown:
        return in(von.x, von.y + seite);
    default:
        return std::nullopt;
    }
}

// The mark of the current field stands out from the field it frames: black
// around a light field, white around a dark one.
Farbe markenfarbe(Farbe feld) {
    const int rot = static_cast<int>(feld & 0xFF);
    const int gruen = static_cast<int>((feld >> 8) & 0xFF);
    const int blau = static_cast<int>((feld >> 16) & 0xFF);
    return 299 * rot + 587 * gruen + 114 * blau >= 128000 ? farben::Schwarz : farben::Weiss;
}
} // namespace

// One axis of the grid on device pixels. Step k, field k with the grid line
// after it, begins at the pixel where content point k * schritt begins; the line
// takes the last `linie` pixels of its step. Each step's edge is rounded on its
// own, so every line is equally wide and the fields differ by one pixel at most,
// wherever the grid lies and whatever the scale.
struct DrawGrid::Teilung {
    double ursprung; // device coordinate of content coordinate 0
    double massstab; // device pixels a point
    int schritt;     // points a step
    int anzahl;
    int linie; // device pixels a grid line
    // Where whole pixels a point meet an origin on a pixel (scale 1, 2), every
    // edge is ganzerUrsprung + k * ganzerSchritt; 0 pixels a step where not.
    std::int64_t ganzerUrsprung = 0;
    std::int64_t ganzerSchritt = 0;

    Teilung(double u, double m, int s, int n)
        : ursprung(u), massstab(m), schritt(s), anzahl(n), linie(linienbreite(m)) {
        if (m == std::floor(m) && u == std::floor(u) && std::abs(u) < 1e9) {
            ganzerUrsprung = static_cast<std::int64_t>(u);
            ganzerSchritt = static_cast<std::int64_t>(m) * s;
        }
    }

    // The device pixel where content point p begins.
    int punkt(int p) const {
        if (ganzerSchritt > 0)
            return klemmen(ganzerUrsprung + p * (ganzerSchritt / schritt));
        return geraetepunkt(ursprung, massstab, p);
    }
    int grenze(int k) const {
        if (ganzerSchritt > 0)
            return klemmen(ganzerUrsprung + k * ganzerSchritt);
        return geraetepunkt(ursprung, massstab, static_cast<double>(k) * schritt);
    }
    // Where the grid line of step k begins.
    int linienAnfang(int k) const { return std::max(grenze(k), grenze(k + 1) - linie); }
    // The step that device pixel g lies in: -1 before the first, anzahl after
    // the last.
    int schrittBei(int g) const {
        const double genau = (g + 0.5 - ursprung) / (schritt * massstab);
        int k = static_cast<int>(std::clamp(std::floor(genau), -1.0, static_cast<double>(anzahl)));
        while (k >= 0 && grenze(k) > g)
            --k;
        while (k < anzahl && grenze(k + 1) <= g)
            ++k;
        return k;
    }
    bool aufLinie(int k, int g) const { return k >= 0 && k < anzahl && g >= linienAnfang(k); }
    static int klemmen(std::int64_t g) {
        return static_cast<int>(std::clamp<std::int64_t>(g, -1000000000, 1000000000));
    }
};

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
    markenLeeren();
    viewport()->repaint();
    Q_EMIT contentChanged();
}

void DrawGrid::redraw(std::span<const Feld> marken, Farbe farbe) {
    markenLeeren();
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
    ++markenStand_;
    return true;
}

void DrawGrid::markenLeeren() {
    if (marken_.spalten() == 0)
        return;
    marken_ = {};
    ++markenStand_;
}

void DrawGrid::paintMark(int x, int y, Farbe farbe) {
    if (!markeSetzen(x, y, farbe))
        return;
    // With its grid line: on a scaled screen a field's last pixels can lie under
    // the point of the line.
    const QRect feld = cellRect(x, y).adjusted(0, 0, 1, 1) & viewport()->rect();
    if (!feld.isEmpty() && !direktZeigen(x, y))
        viewport()->repaint(feld);
    Q_EMIT cellChanged(x, y);
}

bool DrawGrid::marked(int x, int y) const {
    return marken_.enthaelt(x, y) && marken_.at(x, y).has_value();
}

QPointF DrawGrid::ursprungImFenster(double massstab) const {
    const QPoint imFenster = viewport()->mapTo(window(), QPoint(0, 0));
    const QPoint v = versatz();
    return {imFenster.x() * massstab - v.x() * massstab,
            imFenster.y() * massstab - v.y() * massstab};
}

DrawGrid::Teilung DrawGrid::spaltenteilung(double ursprung, double massstab) const {
    return Teilung(ursprung, massstab, schrittX(), spalten_);
}

DrawGrid::Teilung DrawGrid::zeilenteilung(double ursprung, double massstab) const {
    return Teilung(ursprung, massstab, schrittY(), zeilen_);
}

bool DrawGrid::direktZeigen(int x, int y) {
    // One field of an animated search: written straight into the window's
    // picture and shown, past the window's paint machinery, which costs many
    // times the field's own drawing and would follow every step of the mouse.
    QWidget* oben = window();
    QBackingStore* speicher = backingStore();
    QWindow* fenster = oben->windowHandle();
    if (speicher == nullptr || fenster == nullptr || !fenster->isExposed() ||
        !viewport()->isVisible() || !viewport()->updatesEnabled())
        return false;
    const double massstab = viewport()->devicePixelRatio();
    const QPointF ursprung = ursprungImFenster(massstab);
    const Teilung spalten = spaltenteilung(ursprung.x(), massstab);
    const Teilung zeilen = zeilenteilung(ursprung.y(), massstab);
    const QRect sicht(viewport()->mapTo(oben, QPoint(0, 0)), viewport()->size());
    const QRect feld = QRect(QPoint(spalten.grenze(x), zeilen.grenze(y)),
                             QPoint(spalten.linienAnfang(x) - 1, zeilen.linienAnfang(y) - 1)) &
                       geraeteRechteck(sicht, QPointF(0, 0), massstab);
    if (feld.isEmpty())
        return true;
    // The points that hold those pixels: at a whole scale exactly, so a step
    // flushes its field and nothing around it; else with a margin for the
    // rounding of points to the screen's pixels.
    const QRect genau(QPoint(static_cast<int>(std::floor(feld.left() / massstab)),
                             static_cast<int>(std::floor(feld.top() / massstab))),
                      QPoint(static_cast<int>(std::ceil((feld.right() + 1) / massstab)) - 1,
                             static_cast<int>(std::ceil((feld.bottom() + 1) / massstab)) - 1));
    const QRect punkte =
        (massstab == std::floor(massstab) ? genau : genau.adjusted(-1, -1, 2, 2)) & sicht;
    speicher->beginPaint(punkte);
    auto* bild = dynamic_cast<QImage*>(speicher->paintDevice());
    const bool direkt =
        bild != nullptr && bild->devicePixelRatio() == massstab && direktBeschreibbar(bild, feld);
    if (direkt)
        renderContent(*bild, feld.topLeft(), feld, spalten, zeilen);
    speicher->endPaint();
    if (direkt)
        speicher->flush(punkte, fenster);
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

// Every field is one solid run, so a row is written run by run instead of
// through a painter per field.
void DrawGrid::zeileMalen(QRgb* ziel, const Teilung& spalten, int y, bool linienzeile, int links,
                          int rechts) const {
    QRgb* const zeilenAnfang = ziel;
    const int erstes = links;
    const QRgb eigen = zuQRgb(eigeneFarbe_);
    const QRgb linie = zuQRgb(gridLineColor());
    const auto bis = [&](int ende, QRgb farbe) {
        const int n = std::min(ende, rechts) - links;
        if (n <= 0)
            return;
        ziel = std::fill_n(ziel, n, farbe);
        links += n;
    };
    if (y < 0 || y >= zeilen_) {
        bis(rechts, eigen);
        return;
    }
    bis(spalten.grenze(0), eigen);
    int x = std::max(0, spalten.schrittBei(links));
    for (int anfang = spalten.grenze(x); x < spalten_ && links < rechts; ++x) {
        const int ende = spalten.grenze(x + 1);
        const int feldEnde = std::max(anfang, ende - spalten.linie);
        if (links < feldEnde)
            bis(feldEnde, linienzeile ? linie : zuQRgb(feldfarbe(x, y)));
        bis(ende, linie);
        anfang = ende;
    }
    bis(rechts, eigen);
    aktuellMarkieren(zeilenAnfang, spalten, y, linienzeile, erstes, rechts);
}

void DrawGrid::renderContent(QImage& bild, QPoint ziel, const QRect& bereich,
                             const Teilung& spalten, const Teilung& zeilen) const {
    const auto breite = static_cast<std::size_t>(bereich.width()) * sizeof(QRgb);
    int vorige = std::numeric_limits<int>::min();
    for (int i = 0; i < bereich.height(); ++i) {
        const int g = bereich.top() + i;
        QRgb* zeile = reinterpret_cast<QRgb*>(bild.scanLine(ziel.y() + i)) + ziel.x();
        const int y = std::clamp(zeilen.schrittBei(g), -1, zeilen_);
        const bool linienzeile = zeilen.aufLinie(y, g);
        // Rows of one kind are all alike: inside one field row, on its grid line,
        // beyond the fields.
        const int art = y < 0 || y >= zeilen_ ? -1 : 2 * y + (linienzeile ? 1 : 0);
        if (art == vorige) {
            std::memcpy(zeile, bild.constScanLine(ziel.y() + i - 1) + ziel.x() * 4, breite);
            continue;
        }
        vorige = art;
        zeileMalen(zeile, spalten, y, linienzeile, bereich.left(), bereich.right() + 1);
    }
}

Farbgitter DrawGrid::readBack(QPoint offset) const {
    Farbgitter werte(spalten_, zeilen_);
    if (spalten_ == 0 || zeilen_ == 0)
        return werte;
    // Where the grid lies on the screen now, also for the fields out of view.
    const double massstab = viewport()->devicePixelRatio();
    const QPointF ursprung = ursprungImFenster(massstab);
    const Teilung spalten = spaltenteilung(ursprung.x(), massstab);
    const Teilung zeilen = zeilenteilung(ursprung.y(), massstab);
    // In every row of fields the device pixel row where the offset's point
    // begins, painted as on the screen; memory stays at one row of the grid.
    const auto spalteVon = [&](int x) { return spalten.punkt(x * schrittX() + offset.x()); };
    const int links = spalteVon(0);
    const int rechts = spalteVon(spalten_ - 1) + 1;
    std::vector<QRgb> zeile(static_cast<std::size_t>(rechts - links));
    for (int y = 0; y < zeilen_; ++y) {
        const int g = zeilen.punkt(y * schrittY() + offset.y());
        const int feldzeile = std::clamp(zeilen.schrittBei(g), -1, zeilen_);
        zeileMalen(zeile.data(), spalten, feldzeile, zeilen.aufLinie(feldzeile, g), links, rechts);
        for (int x = 0; x < spalten_; ++x)
            werte.at(x, y) = vonQRgb(zeile[static_cast<std::size_t>(spalteVon(x) - links)]);
    }
    return werte;
}

void DrawGrid::paintEvent(QPaintEvent* e) {
    QPainter p(viewport());
    // Painted in the device's own pixels: the painter's scale and where the
    // viewport's top-left falls on the device.
    const QTransform t = p.deviceTransform();
    double massstab = 1.0;
    QPointF ecke(0, 0);
    const bool geraetepixel = t.type() <= QTransform::TxScale && t.m11() == t.m22() && t.m11() > 0;
    if (geraetepixel) {
        massstab = t.m11();
        ecke = QPointF(t.dx(), t.dy());
    }
    const QPoint v = versatz();
    const Teilung spalten = spaltenteilung(ecke.x() - v.x() * massstab, massstab);
    const Teilung zeilen = zeilenteilung(ecke.y() - v.y() * massstab, massstab);
    const QRect geraet = geraeteRechteck(e->rect(), ecke, massstab);
    if (geraet.isEmpty())
        return;
    // Where the window's picture is a plain image, the rows go straight into it:
    // no picture in between and no copy. Opaque pixels are the same in all three
    // formats.
    QPaintEngine* engine = p.paintEngine();
    if (engine != nullptr && engine->type() == QPaintEngine::Raster && geraetepixel) {
        auto* bild = dynamic_cast<QImage*>(engine->paintDevice());
        if (direktBeschreibbar(bild, geraet)) {
            p.end();
            renderContent(*bild, geraet.topLeft(), geraet, spalten, zeilen);
            return;
        }
    }
    QImage bild(geraet.size(), QImage::Format_RGB32);
    renderContent(bild, QPoint(0, 0), geraet, spalten, zeilen);
    // Drawn one image pixel a device pixel.
    p.setWorldTransform(QTransform::fromScale(1 / massstab, 1 / massstab));
    p.drawImage(QPointF(geraet.topLeft()) - ecke, bild);
}

// ---- The current field ----

void DrawGrid::aktuellMarkieren(QRgb* ziel, const Teilung& spalten, int y, bool linienzeile,
                                int links, int rechts) const {
    // The lines of the steps before the field and of its own step: above and
    // below it the whole width from the line before it to its own, beside it the
    // two lines.
    const Feld f = aktuell_;
    const bool quer = linienzeile && (y == f.y - 1 || y == f.y);
    if (!markeAktuell_ || f.x >= spalten_ || f.y >= zeilen_ || (!quer && y != f.y))
        return;
    const QRgb farbe = zuQRgb(markenfarbe(feldfarbe(f.x, f.y)));
    const auto fuellen = [&](int von, int bis) {
        von = std::max(von, links);
        bis = std::min(bis, rechts);
        if (von < bis)
            std::fill(ziel + (von - links), ziel + (bis - links), farbe);
    };
    const int davor = f.x > 0 ? spalten.linienAnfang(f.x - 1) : spalten.grenze(f.x);
    if (quer) {
        fuellen(davor, spalten.grenze(f.x + 1));
        return;
    }
    fuellen(davor, spalten.grenze(f.x));
    fuellen(spalten.linienAnfang(f.x), spalten.grenze(f.x + 1));
}

void DrawGrid::setCurrentCell(int x, int y) {
    aktuellSetzen(
        {std::clamp(x, 0, std::max(0, spalten_ - 1)), std::clamp(y, 0, std::max(0, zeilen_ - 1))},
        false, false);
}

void DrawGrid::hideCurrentMark() {
    if (!markeAktuell_)
        return;
    markeAktuell_ = false;
    aktuellNeuZeichnen();
}

std::optional<Feld> DrawGrid::cellAt(QPoint punkt) const {
    const QPoint inhalt = punkt + versatz();
    if (inhalt.x() < 0 || inhalt.y() < 0)
        return std::nullopt;
    const Feld f{inhalt.x() / schrittX(), inhalt.y() / schrittY()};
    if (f.x >= spalten_ || f.y >= zeilen_ || !feldInhalt(f.x, f.y).contains(inhalt))
        return std::nullopt;
    return f;
}

void DrawGrid::aktuellSetzen(Feld feld, bool mitMarke, bool perTaste) {
    const bool bewegt = feld != aktuell_;
    if (!bewegt && mitMarke == markeAktuell_)
        return;
    aktuellNeuZeichnen();
    aktuell_ = feld;
    markeAktuell_ = mitMarke;
    if (spalten_ > 0 && zeilen_ > 0)
        inSichtRollen(feld);
    aktuellNeuZeichnen();
    if (bewegt)
        Q_EMIT currentCellChanged(feld.x, feld.y, perTaste);
}

void DrawGrid::aktuellNeuZeichnen() const {
    // The field with the lines around it, one point more for the rounding of
    // points to a scaled screen's pixels.
    const QRect feld = feldInhalt(aktuell_.x, aktuell_.y).translated(-versatz());
    viewport()->update(feld.adjusted(-2, -2, 2, 2));
}

void DrawGrid::inSichtRollen(Feld feld) {
    // The field with the lines around it, scrolled by as little as needed.
    const QRect ziel = feldInhalt(feld.x, feld.y).adjusted(-1, -1, 1, 1);
    const auto rollen = [](QScrollBar* balken, int anfang, int ende, int sicht) {
        if (anfang < balken->value())
            balken->setValue(anfang);
        else if (ende > balken->value() + sicht)
            balken->setValue(ende - sicht);
    };
    rollen(horizontalScrollBar(), ziel.left(), ziel.right() + 1, viewport()->width());
    rollen(verticalScrollBar(), ziel.top(), ziel.bottom() + 1, viewport()->height());
}

void DrawGrid::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers andere =
        e->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier);
    const std::optional<Feld> ziel =
        spalten_ > 0 && zeilen_ > 0 && andere == Qt::NoModifier
            ? tastenziel(aktuell_, e->key(), e->modifiers().testFlag(Qt::ControlModifier), spalten_,
                         zeilen_, std::max(1, viewport()->height() / schrittY()))
            : std::nullopt;
    if (!ziel) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    aktuellSetzen(*ziel, true, true);
    e->accept();
}

void DrawGrid::mousePressEvent(QMouseEvent* e) {
    QAbstractScrollArea::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    if (const std::optional<Feld> feld = cellAt(e->position().toPoint()))
        aktuellSetzen(*feld, false, false);
}

void DrawGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    rollbalkenAnpassen();
}

void DrawGrid::geometrieGeaendert() {
    markenLeeren();
    rollbalkenAnpassen();
    viewport()->update();
    Q_EMIT contentChanged();
    // A current field the grid no longer has moves to its nearest field.
    const Feld innen{std::clamp(aktuell_.x, 0, std::max(0, spalten_ - 1)),
                     std::clamp(aktuell_.y, 0, std::max(0, zeilen_ - 1))};
    if (innen != aktuell_)
        aktuellSetzen(innen, false, false);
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
