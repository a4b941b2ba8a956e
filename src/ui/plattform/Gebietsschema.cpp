/*
 * Sets the process-wide German locale, then hands the application a translator it owns; if the
 * catalogue cannot be loaded, the translator is deleted and Qt's source texts stay.
 */
#include "ui/plattform/Gebietsschema.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zw {

void deutscheUebersetzungLaden(QCoreApplication& anwendung) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* uebersetzer = new QTranslator(&anwendung);
    if (uebersetzer->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzer);
    else
        delete uebersetzer;
}

} // namespace zw
