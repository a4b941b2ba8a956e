/*
 * Moves whole files and maze images between disk and memory for the tests, lists folders and sets
 * permission bits with chmod.
 */
#include "Dateihilfen.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace zw {

QByteArray leseAlles(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool schreibeAlles(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    // A short write counts as failure too; an empty array gives an empty file and true.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray dateiBytes(const Labyrinthbild& bild) {
    const Dateibild b = kodieren(bild);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

QStringList eintraege(const QString& ordner) {
    // Without QDir::System, broken symbolic links would be missing from the list.
    return QDir(ordner).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool rechteSetzen(const QString& pfad, ::mode_t modus) {
    return ::chmod(QFile::encodeName(pfad).constData(), modus) == 0;
}

} // namespace zw
