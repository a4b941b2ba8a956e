#pragma once
// The save's own walk along a path, one name at a time. Each name is opened
// without following it, so a symbolic link is checked and read through the very
// entry that is then followed, and what the walk finds is held by descriptors,
// never looked up by name again.

#include "mazefile/Deskriptor.h"

#include <string>

namespace zw {

// What following the symbolic links of the path met.
enum class Symlinklage {
    Gefolgt,  // no symbolic link, or every one could be followed
    Gesperrt, // a symbolic link in a sticky folder that everyone may write to,
              // owned by neither the saver nor the folder's owner
    Schleife, // more symbolic links than the kernel follows in one path: a loop
};

// Where the path leads: the folder that holds the target's name, the target when
// it exists, and what its symbolic links met on the way.
struct Ort {
    Deskriptor ordner{};
    std::string name{};
    Deskriptor ziel{}; // none: no file has the name yet
    Symlinklage symlinks = Symlinklage::Gefolgt;
};

// Walks `pfad` from "/" or the working folder. A symbolic link, also one that
// stands for a folder inside the path, is followed unless the rule for shared
// folders bars it: in a sticky folder that everyone may write to, only a link of
// the saver or of the folder's owner is followed. The kernel applies that rule
// only where fs.protected_symlinks is set, and where it is not, another user's
// link in the system's temporary folder could steer a save into any file the
// saver may write; the walk applies it always, to every link of the path. A
// barred link or a loop ends the walk (`symlinks` says which) with nothing
// opened beyond it. Raises Dateifehler 103 where a name of the path cannot be
// opened or a folder inside it is none.
Ort ortVon(const std::string& pfad);

} // namespace zw
