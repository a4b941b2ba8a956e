#pragma once
// A grid of uniform fields, each painted by the window, with 1-pixel grid lines
// after every field. Marks painted on top (the mouse's steps) stay until the
// next redraw, and what is painted can be read back, hidden fields included.
// On a scaled screen the grid is painted in the screen's own pixels: every grid
// line is the same whole number of them wide, and the fields share the rest.
// One field is the current one, where the keyboard stands; after a move by key
// its mark lies on the grid lines around it, and the fields keep their colours.

#include "maze/Labyrinthdaten.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <cstdint>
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
    // the grid paints it where it lies now; on a scaled screen the device pixel
    // where that point begins.
    Farbgitter readBack(QPoint offset) const;

    QSize sizeHint() const override;

    // The current field: moved by the arrows, Home and End (the row's ends),
    // Ctrl+Home and Ctrl+End (the corners), PgUp and PgDn (a screenful) and a
    // click; the view scrolls to keep it in sight. Its mark shows after a move by
    // key, until setCurrentCell or hideCurrentMark. setCurrentCell clamps to the
    // grid, which always has one when it has fields; (0, 0) without.
    void setCurrentCell(int x, int y);
    Feld currentCell() const { return aktuell_; }
    bool currentMarkShown() const { return markeAktuell_; }
    void hideCurrentMark();
    // The field under a point of the viewport; none on a grid line or beyond.
    std::optional<Feld> cellAt(QPoint punkt) const;
    // Changes whenever a mark is set or the marks are removed.
    std::uint64_t marksVersion() const { return markenStand_; }

Q_SIGNALS:
    // What the grid shows may have changed anywhere: a redraw, a new shape or a new
    // colour rule.
    void contentChanged();
    // Field (x, y) got a mark.
    void cellChanged(int x, int y);
    // The current field moved to (x, y); byKey when a key moved it.
    void currentCellChanged(int x, int y, bool byKey);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    struct Teilung;
    Farbe gridLineColor() const;
    // How the columns and the rows fall on device pixels when the content point
    // (0, 0) lies at device point ursprung and a point is massstab pixels.
    Teilung spaltenteilung(double ursprung, double massstab) const;
    Teilung zeilenteilung(double ursprung, double massstab) const;
    // The device pixels bereich (in the device's coordinates, as the two
    // divisions are) written into bild with their top-left at ziel; beyond the
    // fields the own colour.
    void renderContent(QImage& bild, QPoint ziel, const QRect& bereich, const Teilung& spalten,
                       const Teilung& zeilen) const;
    // The device pixels links..rechts - 1 of a pixel row in field row y (a row
    // the grid does not have shows the own colour), on its grid line or not.
    void zeileMalen(QRgb* ziel, const Teilung& spalten, int y, bool linienzeile, int links,
                    int rechts) const;
    // How far the grid is scrolled: the content point at the viewport's top-left.
    QPoint versatz() const;
    // Where the content point (0, 0) lies in the window's picture, in its pixels.
    QPointF ursprungImFenster(double massstab) const;
    int schrittX() const;
    int schrittY() const;
    QRect feldInhalt(int x, int y) const;
    Farbe feldfarbe(int x, int y) const;
    // False for a field the grid does not have.
    bool markeSetzen(int x, int y, Farbe farbe);
    void markenLeeren();
    // Shows field (x, y) at once where the window's picture is a plain image;
    // false where it is not.
    bool direktZeigen(int x, int y);
    void geometrieGeaendert();
    void rollbalkenAnpassen();
    // The current field's mark over the device pixels links..rechts - 1 of a
    // pixel row in field row y, at ziel.
    void aktuellMarkieren(QRgb* ziel, const Teilung& spalten, int y, bool linienzeile, int links,
                          int rechts) const;
    // Makes feld current, scrolls it into sight and repaints both marks' places.
    void aktuellSetzen(Feld feld, bool mitMarke, bool perTaste);
    void aktuellNeuZeichnen() const;
    void inSichtRollen(Feld feld);

    int spalten_ = 0;
    int zeilen_ = 0;
    int feldBreite_ = 10;
    int feldHoehe_ = 10;
    Farbe eigeneFarbe_ = 0;
    CellColor feldfarbe_;
    // One entry per field once a mark exists, else empty.
    Feldgitter<std::optional<Farbe>> marken_;
    std::uint64_t markenStand_ = 0;
    Feld aktuell_{0, 0};
    bool markeAktuell_ = false;
};

} // namespace zw
