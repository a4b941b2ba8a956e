/*
 * Shortens the program path to a title; a path ending in a slash or a name starting with a dot
 * yields an empty one.
 */
#include "ui/plattform/Anwendungstitel.h"

#include <QFileInfo>

namespace zw {

QString anwendungstitel(const QString& programmpfad) {
    QString name = QFileInfo(programmpfad).fileName();
    const auto punkt = name.indexOf(u'.');
    if (punkt >= 0)
        name.truncate(punkt);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

} // namespace zw
