#include "mazefile/Schreibweise.h"

namespace zw {

Schreibweise schreibweise(const Zielfakten& f) {
    using enum Schreibweise;
    if (f.verweis == Verweislage::Gesperrt)
        return Verweigert;
    if (f.verweis == Verweislage::Schleife || f.art == Zielart::Anderes)
        return Unmoeglich;
    if (f.art == Zielart::Datei) {
        // A replacement would bypass the file's own write protection.
        if (!f.beschreibbar)
            return Unmoeglich;
        // No new file can take its place, or must not: further names must keep
        // seeing this very file, a rename cannot replace a mount point, the folder
        // takes no new names, or the sticky bit keeps the file from being replaced.
        if (f.mehrereNamen || f.einhaengepunkt || !f.ordnerNimmtNamen || f.fremdKlebend)
            return ImOrt;
    } else if (!f.ordnerNimmtNamen) {
        return Unmoeglich;
    }
    switch (f.unbenannte) {
    case Unbenannte::Voll:
        return Voll;
    case Unbenannte::Verwehrt:
        return Unmoeglich;
    case Unbenannte::NichtAngeboten:
        return Benannt;
    case Unbenannte::Angeboten:
        break;
    }
    return f.art == Zielart::Fehlt ? NeueDatei : Unbenannt;
}

} // namespace zw
