#pragma once
// The mouse's depth-first walk over the walk grid, from the entrance field to the
// exit field, trying up, right, down, left at every field.

#include "maze/Labyrinthdaten.h"

#include <cstdint>
#include <vector>

namespace zw {

// Entries of the walk grid.
inline constexpr std::int32_t WegMauer = 0;
inline constexpr std::int32_t WegFrei = 1;
inline constexpr std::int32_t WegPfad = 2;
inline constexpr std::int32_t WegIrrweg = 3;

// The walk grid, indexed [x][y] with checked access.
class Weggitter {
public:
    void groesseSetzen(std::int32_t spalten, std::int32_t zeilen);
    std::int32_t spalten() const { return spalten_; }
    std::int32_t zeilen() const { return zeilen_; }
    std::int32_t& at(std::int32_t x, std::int32_t y) { return felder_[index(x, y)]; }
    std::int32_t at(std::int32_t x, std::int32_t y) const { return felder_[index(x, y)]; }

private:
    std::size_t index(std::int32_t x, std::int32_t y) const;
    std::int32_t spalten_ = 0;
    std::int32_t zeilen_ = 0;
    std::vector<std::int32_t> felder_;
};

// What the walk needs from the window: the bounds, read anew at every step, and
// the painting of a step followed by its wait.
class Suchbegleiter {
public:
    virtual ~Suchbegleiter() = default;
    // 2 * width and 2 * length as the settings show them now.
    virtual std::int32_t grenzeX() = 0;
    virtual std::int32_t grenzeY() = 0;
    // Paints field (x, y) as path (WegPfad) or abandoned way (WegIrrweg).
    virtual void feldMalen(std::int32_t x, std::int32_t y, std::int32_t art) = 0;
    virtual void warten(std::int32_t millisekunden) = 0;
};

struct Suchzustand {
    Weggitter Weg;
    std::int32_t Versuche = 0;
    bool Gefunden = false;
    std::int32_t Wartezeit = 0;
    bool MitAnimation = false;
};

// Walks from `start` until `ziel` is reached. Every call of a step counts in
// Versuche, also one that returns at once; found fields stay WegPfad, abandoned
// ones become WegIrrweg. Runs on an explicit stack, so the deepest walk the table
// allows needs no deep call stack. A negative wait raises Bereichsfehler at the
// first painted step, before it waits.
void Besuchen(Suchzustand& s, Suchbegleiter& begleiter, Feld start, Feld ziel);

// The number of fields the walk left as path.
std::int32_t pfadLaenge(const Weggitter& weg);

} // namespace zw
