/*
 * Walks the maze by recursion: a step marks its field as path, tries the four neighbours, and
 * remarks it as a wrong way unless the exit was found.
 */
#include "search/Suchregel.h"

namespace zw::regel {
namespace {

// One step of the mouse at field (x, y), bounds read at every call.
void besuchen(Suchzustand& s, Suchbegleiter& b, std::int32_t x, std::int32_t y, Feld ziel) {
    s.Versuche = plus(s.Versuche, 1);
    const std::int32_t grenzeX = b.grenzeX();
    const std::int32_t grenzeY = b.grenzeY();
    if (s.Gefunden || x < 0 || x > grenzeX || y < 0 || y > grenzeY)
        return;
    // Pfad and Irrweg stop the step as a wall does, so no field is entered twice and the recursion
    // ends.
    if (s.Weg.at(x, y) != Wegfeld::Frei)
        return;
    const auto malen = [&](Wegfeld art) {
        if (!s.MitAnimation)
            return;
        b.schrittMalen(x, y, art);
        if (s.Wartezeit < 0)
            throw Bereichsfehler();
        b.warten(s.Wartezeit);
    };
    s.Weg.at(x, y) = Wegfeld::Pfad;
    malen(Wegfeld::Pfad);
    if (x == ziel.x && y == ziel.y) {
        s.Gefunden = true;
    } else {
        // Once one of these calls finds the exit, the later ones still count: found upwards, three
        // more attempts are added here.
        besuchen(s, b, x, y - 1, ziel);
        besuchen(s, b, x + 1, y, ziel);
        besuchen(s, b, x, y + 1, ziel);
        besuchen(s, b, x - 1, y, ziel);
    }
    if (s.Gefunden)
        return;
    s.Weg.at(x, y) = Wegfeld::Irrweg;
    malen(Wegfeld::Irrweg);
}

} // namespace

void Besuchen(Suchzustand& s, Suchbegleiter& b, Feld start, Feld ziel) {
    besuchen(s, b, start.x, start.y, ziel);
}

} // namespace zw::regel
