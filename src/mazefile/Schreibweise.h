#pragma once
// How a save writes its file, chosen from what is known about the target before
// anything is written. One small table, so that every way and every refusal has
// one line that says when it applies.

namespace zw {

// What following the links of the path met.
enum class Verweislage {
    Gefolgt,  // no link, or every link could be followed
    Gesperrt, // a link in a shared sticky folder that belongs to neither the saver
              // nor the folder's owner: the kernel's rule for such folders
    Schleife, // more links than the kernel follows, a loop
};

enum class Zielart { Fehlt, Datei, Anderes };

// Whether the folder's file system gives files without a name that can be named.
enum class Unbenannte { Angeboten, NichtAngeboten, Voll, Verwehrt };

// The facts about the resolved target and its folder.
struct Zielfakten {
    Verweislage verweis = Verweislage::Gefolgt;
    Zielart art = Zielart::Fehlt;
    bool beschreibbar = false;     // the saver may write the existing file
    bool mehrereNamen = false;     // the file has further hard links
    bool einhaengepunkt = false;   // the file is a mount point
    bool ordnerNimmtNamen = false; // the saver may add and remove names in the folder
    bool fremdKlebend = false;     // a sticky folder keeps the saver from replacing the file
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
