#pragma once
// Reading and writing maze files below the windows. Opening reads a plain file
// for reading only, found through the kernel's own path walk; it never opens a
// device, pipe or socket. Saving walks the path itself, once (Pfadweg.h), and
// then acts only through the descriptors of what it found: it puts a whole new
// file in place of the old one, so a failure or a signal half way leaves the old
// file as it was and no temporary behind; the exceptions are the files written
// in place and SIGKILL to the whole process group while a temporary has a name
// (see Schreibweise.h for which way applies when, Abschirmung.h for signals).

#include "mazefile/Labyrinthdatei.h"
#include "mazefile/Schreibweise.h"

#include <cstddef>
#include <span>
#include <string>
#include <sys/types.h>

namespace zw {

// The system calls the ways of writing make, so that a test can fail any of
// them. Each answers as the call it names: its result, or -1 with errno set.
// `ordner` is a descriptor of the target's folder. The calls that give a
// temporary a name and take it away again, and all calls of a named temporary's
// life, run shielded from signals in a child that shares the program's memory
// (Abschirmung.h): there they make system calls only and allocate nothing.
class Schreibkanal {
public:
    virtual ~Schreibkanal() = default;
    virtual ssize_t schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl); // write
    virtual int sichern(int fd);                                                      // fsync
    // openat(ordner, ".", O_TMPFILE): a file without a name in the folder.
    virtual int unbenanntAnlegen(int ordner, ::mode_t rechte);
    // openat with O_CREAT | O_EXCL | O_NOFOLLOW, mode 0600: a named temporary.
    virtual int anlegen(int ordner, const char* name);
    // openat for writing with O_NOFOLLOW, without O_CREAT: the file written in place.
    virtual int oeffnen(int ordner, const char* name);
    // linkat: gives the file without a name behind fd the name `name`.
    virtual int verknuepfen(int fd, int ordner, const char* name);
    virtual int umbenennen(int ordner, const char* von, const char* nach); // renameat
    virtual int entfernen(int ordner, const char* name);                   // unlinkat
    virtual int rechteSetzen(int fd, ::mode_t rechte);                     // fchmod
    virtual int besitzerSetzen(int fd, ::uid_t besitzer, ::gid_t gruppe);  // fchown
    virtual int kuerzen(int fd, ::off_t laenge);                           // ftruncate
    // fallocate keeping the size: room for `laenge` bytes, nothing written.
    virtual int reservieren(int fd, ::off_t laenge);
    virtual int schliessen(int fd); // close
};

// Reads the first 20036 bytes of a file. Raises Dateifehler 103 when it cannot be
// opened (or is no plain file) and 100 when it is shorter.
Dateibild leseDatei(const std::string& pfad);

// Writes the whole image to the file `pfad` names, by the way schreibweise()
// chooses. A symbolic link is followed to the file it names, also one that does
// not exist yet, unless the rule for shared folders bars it (Pfadweg.h:
// "Dateizugriff verweigert"). In a sticky folder that others may write to,
// another user's file is refused alike, for root as well, and the saver's own
// file is replaced by name, never written in place. A replacement keeps the old
// file's owner and group where the saver may give them, and its permission bits
// only where it keeps its owner; it never carries set-ID or sticky bits.
//
// On failure the target is as it was and no temporary is left: Dateifehler 103
// when nothing could be created or replaced, 101 when the disk or the folder's
// inodes are full, the code of any other write error otherwise. A write in place
// that fails once its first byte is written (an I/O error, a kill, a copy-on-write
// file system out of room) leaves the file part new, part old.
void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes,
                   Schreibkanal& kanal);
void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes);

} // namespace zw
