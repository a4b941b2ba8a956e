#pragma once
// Reading, writing and listing files in the tests, and a maze image as its bytes.

#include "mazefile/Labyrinthdatei.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace zw {

// The whole file; empty when it cannot be read.
QByteArray leseAlles(const QString& pfad);
// Replaces the file's contents; false when that failed.
bool schreibeAlles(const QString& pfad, const QByteArray& bytes);
// The 20036 bytes of the image as a file holds them.
QByteArray dateiBytes(const Labyrinthbild& bild);
// Every entry of the folder, hidden ones too, by name.
QStringList eintraege(const QString& ordner);
// Sets the permission bits; false when that failed.
bool rechteSetzen(const QString& pfad, ::mode_t modus);

} // namespace zw
