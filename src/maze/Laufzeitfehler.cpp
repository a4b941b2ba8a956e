/*
 * Turns file error codes into the German messages that Dateifehler carries as what(), and finishes
 * a message's punctuation for the error box.
 */
#include "maze/Laufzeitfehler.h"

namespace zw {

std::string dateiFehlerText(int code) {
    switch (code) {
    case Fehlercode::DateiNichtGefunden:
        return "Datei nicht gefunden";
    case Fehlercode::UngueltigerDateiname:
        return "Ungültiger Dateiname";
    case Fehlercode::ZuVieleDateien:
        return "Zu viele geöffnete Dateien";
    case Fehlercode::ZugriffVerweigert:
        return "Dateizugriff verweigert";
    case Fehlercode::LesenHinterEnde:
        return "Versuch hinter dem Dateiende zu lesen";
    case Fehlercode::ZuWenigSpeicher:
        return "Zu wenig Speicherplatz";
    case Fehlercode::UngueltigeZahl:
        return "Ungültige numerische Eingabe";
    // Codes without a case, such as DateiNichtOffen, show their number: "E/A-Fehler 103".
    default:
        return "E/A-Fehler " + std::to_string(code);
    }
}

// Without the unsigned cast, UTF-8 bytes would be negative where char is signed and count as below
// '.'. A final "!" also gets no full stop.
std::string fehlerBoxText(const std::string& meldung) {
    // Bytes of a UTF-8 sequence are all above '.', so the last byte decides.
    if (meldung.empty() || static_cast<unsigned char>(meldung.back()) <= '.')
        return meldung;
    return meldung + ".";
}

} // namespace zw
