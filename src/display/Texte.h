#pragma once
// Every text of the program's messages and everything a screen reader speaks
// of the maze, each in one place. Plain strings, so the core names the fields
// with them and the windows show them; "%1" and "%2" stand where the argument
// named beside the text goes in, in the way QString::arg fills them.

namespace zw::texte {

// The messages.
inline constexpr const char* KeinLabyrinth = "Es gibt KEIN Labyrinth!!!";
inline constexpr const char* Blindfisch = "Du Blindfisch siehst doch NICHTS!!!";
inline constexpr const char* KeineAnimation = "Du Blindfisch siehst doch keine Animation!!!";
// The result of a search that found the exit; %1 the attempts.
inline constexpr const char* Gefunden = "die Maus hat den Ausgang in %1 Versuchen gefunden!!!";
inline constexpr const char* BeendenFrage = "Willst du das Programm beenden?";
inline constexpr const char* WirdGeschlossen = "Das Labyrinth wird geschlossen!";

// What a screen reader hears of the grid: its name; its description, %1 the
// width and %2 the length in cells, followed while the path found is shown by
// the result, %1 the attempts.
inline constexpr const char* GitterName = "Labyrinth";
inline constexpr const char* GitterBeschreibung = "Breite %1, Länge %2";
inline constexpr const char* GitterGefunden = ", gefunden in %1 Versuchen";
// The grid's columns and rows, %1 counted from 1; a cell's name tells its row
// and column after what its field is, each joined by FeldTrenner.
inline constexpr const char* Spalte = "Spalte %1";
inline constexpr const char* Zeile = "Zeile %1";

// The names of a grid field: what it is, and the mark of the search on it; a
// field with several names has them in this order, joined by FeldTrenner.
inline constexpr const char* FeldMauer = "Mauer";
inline constexpr const char* FeldGang = "Gang";
inline constexpr const char* FeldEingang = "Eingang";
inline constexpr const char* FeldAusgang = "Ausgang";
inline constexpr const char* FeldLoesung = "Lösung";
inline constexpr const char* FeldIrrweg = "Irrweg";
inline constexpr const char* FeldTrenner = ", ";

} // namespace zw::texte
