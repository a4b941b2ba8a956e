#pragma once
// The main window's test interface: what a test reads and sets beyond the menu
// and the settings window, which are the user's way in: the record, entrance and
// exit, the search, the random source and the grid.

#include "ui/Labyrinth.h"

namespace zw {

class TIrrgarten::Pruefzugang {
public:
    static Labyrinthdaten& daten(TIrrgarten& i) { return i.Daten; }
    static const Labyrinthdaten& daten(const TIrrgarten& i) { return i.Daten; }
    static Oeffnungen& oeffnung(TIrrgarten& i) { return i.Oeffnung; }
    static const Oeffnungen& oeffnung(const TIrrgarten& i) { return i.Oeffnung; }
    static const Suchzustand& suche(const TIrrgarten& i) { return i.Suche; }
    static Zufall& zufall(TIrrgarten& i) { return i.Zufallsquelle; }
    static DrawGrid& gitter(const TIrrgarten& i) { return *i.Ausgabe; }
};

inline Labyrinthdaten& datenVon(TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::daten(i);
}
inline const Labyrinthdaten& datenVon(const TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::daten(i);
}
inline Oeffnungen& oeffnungVon(TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::oeffnung(i);
}
inline const Oeffnungen& oeffnungVon(const TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::oeffnung(i);
}
inline const Suchzustand& sucheVon(const TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::suche(i);
}
inline Zufall& zufallVon(TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::zufall(i);
}
inline DrawGrid& gitterVon(TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::gitter(i);
}
inline const DrawGrid& gitterVon(const TIrrgarten& i) {
    return TIrrgarten::Pruefzugang::gitter(i);
}

} // namespace zw
