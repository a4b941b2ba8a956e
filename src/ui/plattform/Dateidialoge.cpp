#include "ui/plattform/Dateidialoge.h"

#include "ui/plattform/Bildschirmplatz.h"
#include "ui/plattform/Fensterrahmen.h"
#include "ui/plattform/Zentrieren.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

#include <array>
#include <climits>
#include <unistd.h>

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

// Qt's file list formats sizes and dates in the desktop's locale; these columns
// are written in the program's German locale instead.
class DeutscheDateiangaben : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* dateien = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !dateien)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex quelle = mapToSource(index);
        if (index.column() == SpalteGroesse && !dateien->isDir(quelle))
            return QLocale().formattedDataSize(dateien->size(quelle));
        if (index.column() == SpalteDatum)
            return QLocale().toString(dateien->lastModified(quelle), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // The columns of QFileSystemModel.
    static constexpr int SpalteGroesse = 1;
    static constexpr int SpalteDatum = 3;
};

// Icons and types of the listed files by their names alone. Qt's own provider
// reads a file's first bytes to find its type, on the dialog's thread: a file
// whose read never returns (an entry of /proc, a device behind a link) would
// hang the program for good. Folders, files and the side bar's places take the
// style's standard icons, as no icon theme may be installed.
class NamensSymbole : public QAbstractFileIconProvider {
public:
    // Taken from the style once, here on the program's thread: the list asks for
    // icons on a thread of its own.
    NamensSymbole()
        : symbole_{standard(QStyle::SP_ComputerIcon), standard(QStyle::SP_DesktopIcon),
                   standard(QStyle::SP_TrashIcon),    standard(QStyle::SP_DriveNetIcon),
                   standard(QStyle::SP_DriveHDIcon),  standard(QStyle::SP_DirIcon),
                   standard(QStyle::SP_FileIcon)} {}

    QIcon icon(IconType art) const override {
        const auto stelle = static_cast<std::size_t>(art);
        return stelle < symbole_.size() ? symbole_[stelle] : symbole_[File];
    }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType art = nachNamen(info);
        for (const QString& name : {art.iconName(), art.genericIconName()}) {
            const QIcon symbol = QIcon::fromTheme(name);
            if (!symbol.isNull())
                return symbol;
        }
        return icon(File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QAbstractFileIconProvider::type(info);
        // As the filter lists them: "Labyrinth.LAB" is as much a maze file.
        if (info.suffix().compare(QLatin1String(LabyrinthEndung), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(LabyrinthTyp);
        const QMimeType art = nachNamen(info);
        return art.comment().isEmpty() ? art.name() : art.comment();
    }

private:
    QMimeType nachNamen(const QFileInfo& info) const {
        return datenbank_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    static QIcon standard(QStyle::StandardPixmap art) {
        return QApplication::style()->standardIcon(art);
    }
    // In the order of IconType, Computer to File.
    std::array<QIcon, 7> symbole_;
    QMimeDatabase datenbank_;
};

QAbstractFileIconProvider* namensSymbole() {
    // The dialogs do not own their provider; it lives as long as the program.
    static NamensSymbole symbole;
    return &symbole;
}

// Room for the list of a folder with name, size, type and date side by side.
constexpr QSize Dialoggroesse{760, 460};

// Each time the dialog is shown, once its frame is known: cuts it to the free
// area of the asking window's screen where it is larger (a small or scaled
// screen would hide its labels and buttons) and centres it there. Qt's own
// placement centres it on that window with a guessed frame.
class BeimZeigenEinpassen : public QObject {
public:
    explicit BeimZeigenEinpassen(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
        dialog.installEventFilter(this);
    }
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (objekt == &dialog_ && e->type() == QEvent::Show) {
            const QScreen* schirm = schirmDesFragenden(dialog_.parentWidget());
            if (schirm != nullptr)
                dialog_.resize(aufBereichGekuerzt(dialog_.size(), aussenRahmen(dialog_).size(),
                                                  freierBereich(*schirm).size()));
            zentrieren(dialog_, schirm);
        }
        return false;
    }

private:
    QFileDialog& dialog_;
};

void gemeinsamEinrichten(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(namensSymbole());
    dialog.setProxyModel(new DeutscheDateiangaben(&dialog));
    dialog.setNameFilters(qtNamensfilter(QString::fromUtf8(LabyrinthFilter)));
    dialog.setDefaultSuffix(QString::fromUtf8(LabyrinthEndung));
    dialog.setDirectory(startordner());
    dialog.resize(Dialoggroesse);
    new BeimZeigenEinpassen(dialog);
    // Qt sizes the columns for English samples; size, type and date take the
    // width of what they show, the name the rest.
    if (auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* kopf = liste->header();
        for (int spalte = 1; spalte < kopf->count(); ++spalte)
            kopf->setSectionResizeMode(spalte, QHeaderView::ResizeToContents);
        kopf->setStretchLastSection(false);
        kopf->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

std::optional<QString> gewaehlteDatei(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

QString startordner() {
    char puffer[PATH_MAX];
    if (::getcwd(puffer, sizeof puffer)) {
        const QByteArray roh(puffer);
        const QString ordner = QFile::decodeName(roh);
        if (QFile::encodeName(ordner) == roh && QFileInfo(ordner).isDir())
            return ordner;
    }
    return QDir::homePath();
}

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

} // namespace zw
