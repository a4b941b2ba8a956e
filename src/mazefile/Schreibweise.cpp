#include "mazefile/Schreibweise.h"

namespace zw {

Schreibweise schreibweise(const Zielfakten& f) {
    using enum Schreibweise;
    if (f.symlinks == Symlinklage::Gesperrt)
        return Verweigert;
    if (f.symlinks == Symlinklage::Schleife || f.art == Zielart::Anderes)
        return Unmoeglich;
    if (f.art == Zielart::Datei) {
        // Another user's file in a shared sticky folder is neither written nor
        // replaced, by root neither, as the kernel's fs.protected_regular=2
        // refuses to open it: whoever planted it could read or swap it later.
        if (f.geteilterOrdner && f.eigentum == Eigentum::Fremd)
            return Verweigert;
        // A replacement would bypass the file's own write protection.
        if (!f.beschreibbar)
            return Unmoeglich;
        if (f.geteilterOrdner && f.eigentum == Eigentum::Eigen) {
            // The saver's own file there is replaced by name, never written in
            // place: a further name may be another user's hard link to it, planted
            // to have the save overwrite the file it stands for.
            if (f.einhaengepunkt)
                return ImOrt;
            if (!f.ordnerNimmtNamen)
                return Unmoeglich;
        } else if (f.mehrereNamen || f.einhaengepunkt || !f.ordnerNimmtNamen || f.klebendGesperrt) {
            // No new file can take its place, or must not: further names must
            // keep seeing this very file, a rename cannot replace a mount point,
            // the folder takes no new names, or the sticky bit keeps the file from
            // being replaced.
            return ImOrt;
        }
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
