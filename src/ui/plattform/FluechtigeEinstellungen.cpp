#include "ui/plattform/FluechtigeEinstellungen.h"

#include <QDir>
#include <QSettings>

namespace zw {

FluechtigeEinstellungen::FluechtigeEinstellungen() {
    // Qt's temporary path is empty where TMPDIR names no folder; a folder made
    // from it would land in the root folder.
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty())
        ordner_.emplace(temp + QStringLiteral("/zirkelwerk-qt-XXXXXX"));
    const QString pfad =
        ordner_ && ordner_->isValid() ? ordner_->path() : QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, pfad);
}

} // namespace zw
