#include "ui/plattform/Dateidialoge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zw {

QStringList qtNamensfilter(const QString& filter) {
    QStringList namen;
    const QStringList teile = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        const QString beschreibung = teile[i].trimmed();
        const QString muster = teile[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ').trimmed();
        // Qt reads the patterns from the brackets at the end of the name.
        const QString klammer = QStringLiteral("(") + muster + QStringLiteral(")");
        namen.append(beschreibung.endsWith(klammer) ? beschreibung : beschreibung + u' ' + klammer);
    }
    return namen;
}

namespace {
void gemeinsamEinrichten(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(qtNamensfilter(QString::fromUtf8(LabyrinthFilter)));
    dialog.setDefaultSuffix(QString::fromUtf8(LabyrinthEndung));
    dialog.setDirectory(QDir::currentPath());
}

std::optional<QString> gewaehlteDatei(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

void speichernDialogEinrichten(QFileDialog& dialog, const QString& vorschlag) {
    gemeinsamEinrichten(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.selectFile(vorschlag);
}

void oeffnenDialogEinrichten(QFileDialog& dialog, const QString& letzterName) {
    gemeinsamEinrichten(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // As the platform's default: a name that does not exist is handed on, and
    // opening it then fails.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!letzterName.isEmpty())
        dialog.selectFile(QFileInfo(letzterName).fileName());
}

std::optional<QString> speichernDialog(QWidget* eltern, const QString& vorschlag) {
    QFileDialog dialog(eltern);
    speichernDialogEinrichten(dialog, vorschlag);
    return gewaehlteDatei(dialog);
}

std::optional<QString> OeffnenDialog::zeigen(QWidget* eltern) {
    QFileDialog dialog(eltern);
    oeffnenDialogEinrichten(dialog, letzterName_);
    auto datei = gewaehlteDatei(dialog);
    if (datei)
        letzterName_ = *datei;
    return datei;
}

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
