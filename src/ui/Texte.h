/*
 * Holds German user messages as inline compile-time constants, so any number of sources can
 * include them and share one definition.
 */
#pragma once
// The program's messages, each in one place.

namespace zw::texte {

inline constexpr const char* KeinLabyrinth = "Es gibt KEIN Labyrinth!!!";
inline constexpr const char* Blindfisch = "Du Blindfisch siehst doch NICHTS!!!";
inline constexpr const char* KeineAnimation = "Du Blindfisch siehst doch keine Animation!!!";
// First half of a sentence that GefundenNach ends; the blanks at the inner edges belong to the
// text, so a number goes between them unpadded.
inline constexpr const char* GefundenVor = "die Maus hat den Ausgang in ";
inline constexpr const char* GefundenNach = " Versuchen gefunden!!!";
inline constexpr const char* BeendenFrage = "Willst du das Programm beenden?";
inline constexpr const char* WirdGeschlossen = "Das Labyrinth wird geschlossen!";

} // namespace zw::texte
