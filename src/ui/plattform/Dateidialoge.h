#pragma once
// The save and open dialogs for maze files: Qt's own dialogs, so that the German
// translation applies, starting in the current working directory where it can
// be shown.

#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;
class QWidget;

namespace zw {

// The filter as description|pattern pairs, and the default extension.
inline constexpr const char* LabyrinthFilter = "Labyrinth-Dateien (*.lab) |*.lab";
inline constexpr const char* LabyrinthEndung = "lab";
// The type the file list gives a maze file.
inline constexpr const char* LabyrinthTyp = "Labyrinth-Datei";

// "description|pattern|description|pattern" as Qt name filters: the description,
// followed by its patterns in brackets unless it already ends with them.
// Several patterns of one entry are separated by ";".
QStringList qtNamensfilter(const QString& filter);

// The folder the dialogs start in: the working folder, or the home folder when
// the working folder is gone or its name is not valid in the file system's
// encoding (a dialog would show another folder then, and write there).
QString startordner();

// The dialogs as they are shown, for a caller that wants to drive them itself.
// They type the listed files by name and never read them.
void speichernDialogEinrichten(QFileDialog& dialog, const QString& vorschlag);
void oeffnenDialogEinrichten(QFileDialog& dialog, const QString& letzterName);

// The save dialog proposing a name, asking before it overwrites; none on cancel.
std::optional<QString> speichernDialog(QWidget* eltern, const QString& vorschlag);

// The open dialog; it proposes the name of the file it opened last.
class OeffnenDialog {
public:
    std::optional<QString> zeigen(QWidget* eltern);

private:
    QString letzterName_;
};

} // namespace zw
