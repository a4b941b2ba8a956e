#pragma once
// A rectangle of grid fields, one value each, with checked access. Column after
// column: field (x, y) is element x * zeilen + y, the order in which
// `wegEinlesen` fills the walk grid.

#include "maze/Laufzeitfehler.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace zw {

template <class T> class Feldgitter {
    // at() hands out references, which std::vector<bool> cannot.
    static_assert(!std::is_same_v<T, bool>);

public:
    Feldgitter() = default;
    Feldgitter(std::int32_t spalten, std::int32_t zeilen, T wert = T{}) {
        groesseSetzen(spalten, zeilen, wert);
    }

    // Every field gets the given value; a negative size is a Bereichsfehler.
    void groesseSetzen(std::int32_t spalten, std::int32_t zeilen, T wert = T{}) {
        if (spalten < 0 || zeilen < 0)
            throw Bereichsfehler();
        spalten_ = spalten;
        zeilen_ = zeilen;
        felder_.assign(static_cast<std::size_t>(spalten) * static_cast<std::size_t>(zeilen), wert);
    }

    std::int32_t spalten() const { return spalten_; }
    std::int32_t zeilen() const { return zeilen_; }
    bool enthaelt(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < spalten_ && y >= 0 && y < zeilen_;
    }

    // 0 <= x < spalten; 0 <= y < zeilen, else Bereichsfehler.
    T& at(std::int32_t x, std::int32_t y) { return felder_[index(x, y)]; }
    const T& at(std::int32_t x, std::int32_t y) const { return felder_[index(x, y)]; }

    // The values in field order, for counting and comparing whole grids.
    auto begin() const { return felder_.begin(); }
    auto end() const { return felder_.end(); }
    bool operator==(const Feldgitter&) const = default;

private:
    std::size_t index(std::int32_t x, std::int32_t y) const {
        pruefeBereich(x, 0, spalten_ - 1);
        pruefeBereich(y, 0, zeilen_ - 1);
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(zeilen_) +
               static_cast<std::size_t>(y);
    }

    std::int32_t spalten_ = 0;
    std::int32_t zeilen_ = 0;
    std::vector<T> felder_;
};

} // namespace zw
