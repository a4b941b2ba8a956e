#pragma once
// Reading and writing maze files below the windows. Opening reads a file for
// reading only. Saving puts a whole new file in place of the old one, so a
// failure or a kill half way leaves the old file as it was and no temporary
// behind; the exceptions are the files written in place (see schreibeDatei) and
// a kill before the rename on a file system without files that have no name.

#include "mazefile/Labyrinthdatei.h"

#include <cstddef>
#include <span>
#include <string>
#include <sys/types.h>

namespace zw {

// The system calls saving goes through, so a test can make them fail.
class Schreibkanal {
public:
    virtual ~Schreibkanal() = default;
    // As write(2): bytes written, or -1 with errno set.
    virtual ssize_t schreiben(int fd, const std::uint8_t* daten, std::size_t anzahl);
    // As fsync(2).
    virtual int sichern(int fd);
    // As open(2) with O_TMPFILE: a file without a name in the folder, or -1.
    virtual int unbenanntAnlegen(const char* ordner, ::mode_t rechte);
};

// Reads the first 20036 bytes of a file. Raises Dateifehler 103 when it cannot be
// opened (or is no plain file) and 100 when it is shorter.
Dateibild leseDatei(const std::string& pfad);

// Writes the whole image into a file without a name beside `pfad`, makes it
// durable, and only then puts it in place of the target, keeping the old file's
// owner, group and permissions. A symbolic link is followed to the file it names,
// also one that does not exist yet.
//
// The file is written in place instead (whole, then made durable) where a new
// file cannot take the target's place: the folder refuses new names, the sticky
// bit keeps another user's file from being replaced, the target is a mount
// point, or further hard links must keep seeing the file.
//
// On failure the target is as it was (except after a failed write in place) and
// no temporary is left: Dateifehler 103 when nothing could be created or
// replaced, 101 when the disk or the folder's inodes are full, the code of any
// other write error otherwise.
void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes,
                   Schreibkanal& kanal);
void schreibeDatei(const std::string& pfad, std::span<const std::uint8_t> bytes);

} // namespace zw
