#pragma once
// A grid of uniform fields, each painted by the window, with 1-pixel grid lines
// after every field. Marks painted on top (the mouse's steps) stay until the
// next redraw, and what is painted can be read back, hidden fields included.

#include "maze/Labyrinthdaten.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <span>

namespace zw {

class DrawGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The colour field (x, y) is filled with; it may throw, the field then shows
    // the grid's own colour.
    using CellColor = std::function<Farbe(int x, int y)>;

    explicit DrawGrid(QWidget* eltern = nullptr);

    // Counts below 0 count as 0.
    void setColCount(int anzahl);
    int colCount() const { return spalten_; }
    void setRowCount(int anzahl);
    int rowCount() const { return zeilen_; }
    // Sizes below 1 are drawn as 1; the getters return what was set.
    void setFieldSize(int breite, int hoehe);
    int fieldWidth() const { return feldBreite_; }
    int fieldHeight() const { return feldHoehe_; }

    // The colour beyond the fields; also decides the colour of the grid lines.
    void setColor(Farbe farbe);
    Farbe color() const { return eigeneFarbe_; }

    void setCellColor(CellColor feldfarbe);

    // Rectangle of field (x, y) in viewport coordinates, also when scrolled out of
    // view; empty for a field the grid does not have.
    QRect cellRect(int x, int y) const;
    // Size of all fields with their grid lines.
    QSize contentSize() const;

    // Repaints the visible area at once and removes all marks.
    void redraw();
    // The same, with the given fields marked in one colour in the same paint, as
    // a redraw followed by paintMark for each of them shows it.
    void redraw(std::span<const Feld> marken, Farbe farbe);
    // Fills field (x, y) solidly and shows it at once; kept until redraw() or a
    // change of the geometry.
    void paintMark(int x, int y, Farbe farbe);
    // Whether field (x, y) shows a mark now; false for a field the grid does not have.
    bool marked(int x, int y) const;

    // For every field the colour of the pixel at its top-left corner + offset as
    // the grid paints it.
    Farbgitter readBack(QPoint offset) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // What the grid shows may have changed anywhere: a redraw, a new shape or a new
    // colour rule.
    void contentChanged();
    // Field (x, y) got a mark.
    void cellChanged(int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Farbe gridLineColor() const;
    // The part contentRect of the whole grid, in content coordinates (the
    // top-left of field (0, 0) is (0, 0)); beyond the fields the own colour.
    QImage renderContent(const QRect& contentRect) const;
    // The same, written into bild with its top-left at ziel.
    void renderContent(QImage& bild, QPoint ziel, const QRect& contentRect) const;
    // How far the grid is scrolled: the content point at the viewport's top-left.
    QPoint versatz() const;
    int schrittX() const;
    int schrittY() const;
    QRect feldInhalt(int x, int y) const;
    Farbe feldfarbe(int x, int y) const;
    // False for a field the grid does not have.
    bool markeSetzen(int x, int y, Farbe farbe);
    // Shows the part bereich of the viewport at once where the window's picture
    // is a plain image; false where it is not.
    bool direktZeigen(const QRect& bereich);
    void zeileMalen(QRgb* ziel, int py, int links, int rechts) const;
    void geometrieGeaendert();
    void rollbalkenAnpassen();

    int spalten_ = 0;
    int zeilen_ = 0;
    int feldBreite_ = 10;
    int feldHoehe_ = 10;
    Farbe eigeneFarbe_ = 0;
    CellColor feldfarbe_;
    // One entry per field once a mark exists, else empty.
    Feldgitter<std::optional<Farbe>> marken_;
};

} // namespace zw
