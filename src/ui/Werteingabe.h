#pragma once
// What the main window knows of the settings window: a snapshot of what the user
// chose, the few switches and values the commands set, and the signals of the
// change handlers, which the main window answers on its record and its grid.

#include "maze/Labyrinthdaten.h"

#include <QWidget>

#include <cstdint>

namespace zw {

struct Dateikopf;

// What the user chose, as the controls show it at the moment it is taken.
struct Einstellwerte {
    std::int32_t breite = 0;
    std::int32_t laenge = 0;
    std::int32_t gang = 0; // the corridor size
    std::int32_t eingangSeite = 0;
    std::int32_t ausgangSeite = 0;
    bool freieMauern = false;
    Farbe hintergrund = 0;
    Farbe pixel = 0;
    Farbe loesung = 0;
    Farbe irrweg = 0;
    bool animation = false;
    std::int32_t wartezeit = 0;
};

// What a size field's change handler sets in the grid: the columns, the rows or
// the field size, to wert.
struct Formaenderung {
    enum class Mass { Spalten, Zeilen, Feldgroesse };
    Mass mass = Mass::Spalten;
    std::int32_t wert = 0;
};

class Werteingabe : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Every value read at this moment; a command takes it where it needs them.
    virtual Einstellwerte werte() const = 0;

    // Locks or unlocks width, length and the two sides, as a maze is made or
    // opened and as "new" clears it.
    virtual void groesseSperren(bool gesperrt) = 0;
    // Lets the user change the free-walls switch, or not.
    virtual void freieMauernFreigeben(bool frei) = 0;
    // Takes over an opened file's sides and sizes, in this order: entrance, exit,
    // width, length, corridor size. Each control clamps its value; each size
    // field whose text changes runs its change handler, so formGeaendert comes
    // once for each of them, in that order, before this returns.
    virtual void dateiwerteSetzen(const Dateikopf& kopf) = 0;

Q_SIGNALS:
    // A size field's handler changed the grid's shape; the main window sets it
    // and applies the size rule.
    void formGeaendert(zw::Formaenderung aenderung);
    // The background colour was chosen: the record's background and the grid's
    // own colour.
    void hintergrundGewaehlt(zw::Farbe farbe);
    // A passage, solution or wrong-path colour was chosen: the record's passage
    // colour, and the grid is redrawn.
    void pixelGewaehlt(zw::Farbe farbe);
};

} // namespace zw
