#pragma once
// How a save writes its file, chosen from what is known about the target before
// anything is written. One small table, so that every way and every refusal has
// one line that says when it applies.

#include "mazefile/Pfadweg.h"

namespace zw {

enum class Zielart { Fehlt, Datei, Anderes };

// Who owns the existing file, seen from the saver.
enum class Eigentum {
    Eigen,          // the saver
    Ordnerbesitzer, // the owner of the folder that holds it, another user
    Fremd,          // any other user
};

// Whether the folder's file system gives files without a name that can be named.
enum class Unbenannte { Angeboten, NichtAngeboten, Voll, Verwehrt };

// The facts about the resolved target and its folder.
struct Zielfakten {
    Symlinklage symlinks = Symlinklage::Gefolgt;
    Zielart art = Zielart::Fehlt;
    Eigentum eigentum = Eigentum::Eigen;
    bool beschreibbar = false;     // the saver may write the existing file
    bool mehrereNamen = false;     // the file has further hard links
    bool einhaengepunkt = false;   // the file is a mount point
    bool ordnerNimmtNamen = false; // the saver may add and remove names in the folder
    // The folder is sticky and others than its owner may write to it, as the
    // system's temporary folder: any of them may have put the file there, or a
    // hard link to someone's file.
    bool geteilterOrdner = false;
    // The sticky bit keeps the saver from replacing the file: the saver is not
    // root and owns neither the file nor the folder.
    bool klebendGesperrt = false;
    Unbenannte unbenannte = Unbenannte::NichtAngeboten;
};

enum class Schreibweise {
    Verweigert, // "Dateizugriff verweigert", nothing written
    Unmoeglich, // "E/A-Fehler 103", nothing written
    Voll,       // "Zu wenig Speicherplatz", nothing written
    ImOrt,      // the existing file overwritten itself, reserved first
    NeueDatei,  // a file without a name, written, then given the target's name
    Unbenannt,  // a file without a name, written, named and renamed over the target
    Benannt,    // a named temporary beside the target, renamed over it
};

Schreibweise schreibweise(const Zielfakten& f);

} // namespace zw
