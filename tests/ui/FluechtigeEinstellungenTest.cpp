// Qt's file dialog keeps its state for one run only: what an earlier run left in
// the user's configuration neither reaches the dialogs nor is changed by them,
// and within the run the dialog still remembers where it was. The program's
// start is repeated as main does it, with a home folder of the test's own.

#include "Dateihilfen.h"

#include "ui/plattform/Dateidialoge.h"
#include "ui/plattform/FluechtigeEinstellungen.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <optional>

using namespace zw;

namespace {

// Every entry below the folder with its bytes (folders with none).
QMap<QString, QByteArray> inhalt(const QString& ordner) {
    QMap<QString, QByteArray> eintraege;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        eintraege.insert(QDir(ordner).relativeFilePath(pfad),
                         it.fileInfo().isDir() ? QByteArray() : leseAlles(pfad));
    }
    return eintraege;
}

// What a file dialog of an earlier run writes, pointing at the folder frueher and
// in the list view.
QByteArray vorigerLauf(const QString& frueher) {
    const QString url = QUrl::fromLocalFile(frueher).toString();
    return QStringLiteral("[FileDialog]\nhistory=%1\nlastVisited=%1\nqtVersion=%2\n"
                          "shortcuts=%1\nsidebarWidth=300\nviewMode=List\n")
        .arg(url, QString::fromLatin1(qVersion()))
        .toUtf8();
}

// Shows the dialog and closes it as the user's cancel does.
bool zeigenUndAbbrechen(QFileDialog& dialog) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return false;
    dialog.reject();
    return true;
}

void einrichten(QFileDialog& dialog, bool speichern) {
    if (speichern)
        speichernDialogEinrichten(dialog, QStringLiteral("Labyrinth-25x15-9"));
    else
        oeffnenDialogEinrichten(dialog, QString());
}

} // namespace

class FluechtigeEinstellungenTest : public QObject {
    Q_OBJECT
public:
    FluechtigeEinstellungenTest(QString heim, QString konfig, QString frueher)
        : heim_(std::move(heim)), konfig_(std::move(konfig)), frueher_(std::move(frueher)),
          anfang_(inhalt(konfig_)) {}

private Q_SLOTS:
    // The folder visited in one dialog is in the next one's history.
    void imLaufBleibtDerVerlaufErhalten() {
        QTemporaryDir besucht;
        {
            QFileDialog dialog;
            einrichten(dialog, false);
            dialog.setDirectory(besucht.path());
            QVERIFY(zeigenUndAbbrechen(dialog));
        }
        QFileDialog naechster;
        einrichten(naechster, false);
        QVERIFY(naechster.history().contains(besucht.path()));
        QCOMPARE(inhalt(konfig_), anfang_);
    }

    void vorigerLaufOhneWirkung_data() {
        QTest::addColumn<bool>("speichern");
        // For a start where no temporary folder can be made: TMPDIR names a
        // missing folder or a file.
        QTest::addColumn<QString>("temp");
        QTest::newRow("Öffnen") << false << QString();
        QTest::newRow("Speichern") << true << QString();
        // These leave Qt's settings below /dev/null for the rest of the process.
        QTest::newRow("TMPDIR fehlt") << false << "fehlt/fehlt";
        QTest::newRow("TMPDIR ist eine Datei") << true << "datei";
    }
    // The dialogs show nothing of the earlier run's folder and view, and after
    // they closed the configuration is as it was, nothing added.
    void vorigerLaufOhneWirkung() {
        QFETCH(bool, speichern);
        QFETCH(QString, temp);
        std::optional<FluechtigeEinstellungen> ersatz;
        if (!temp.isEmpty()) {
            // Qt's settings back in the user's configuration, as before the
            // program's start, then started again without a temporary folder.
            for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
                QSettings::setPath(format, QSettings::UserScope, konfig_);
            const QString tempOrdner = QDir(heim_).filePath(temp);
            QVERIFY(schreibeAlles(QDir(heim_).filePath(QStringLiteral("datei")), "kein Ordner"));
            const QByteArray vorher = qgetenv("TMPDIR");
            qputenv("TMPDIR", QFile::encodeName(tempOrdner));
            ersatz.emplace();
            qputenv("TMPDIR", vorher);
            // Not in the root folder or the working folder instead.
            for (const QDir& ort : {QDir::root(), QDir::current()})
                QVERIFY(
                    ort.entryList({QStringLiteral("zirkelwerk-qt-*")}, QDir::AllEntries).isEmpty());
            QVERIFY(!QFileInfo::exists(tempOrdner) || QFileInfo(tempOrdner).isFile());
        }
        {
            QFileDialog dialog;
            einrichten(dialog, speichern);
            QCOMPARE(dialog.viewMode(), QFileDialog::Detail);
            QVERIFY(!dialog.history().contains(frueher_));
            QVERIFY(!dialog.sidebarUrls().contains(QUrl::fromLocalFile(frueher_)));
            QCOMPARE(dialog.directory().absolutePath(), startordner());
            QVERIFY(zeigenUndAbbrechen(dialog));
        }
        QCOMPARE(inhalt(konfig_), anfang_);
    }

private:
    QString heim_;
    QString konfig_;
    QString frueher_;
    QMap<QString, QByteArray> anfang_;
};

int main(int argc, char** argv) {
    // A home whose configuration holds what a file dialog of an earlier run left.
    QTemporaryDir heim;
    const QString konfig = heim.filePath(QStringLiteral(".config"));
    const QString frueher = heim.filePath(QStringLiteral("frueher"));
    if (!QDir().mkpath(konfig) || !QDir().mkpath(frueher) ||
        !schreibeAlles(QDir(konfig).filePath(QStringLiteral("QtProject.conf")),
                       vorigerLauf(frueher)))
        return 1;
    qputenv("HOME", QFile::encodeName(heim.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(konfig));

    // As the program starts.
    const FluechtigeEinstellungen qtEinstellungen;
    QApplication anwendung(argc, argv);
    FluechtigeEinstellungenTest test(heim.path(), konfig, frueher);
    return QTest::qExec(&test, argc, argv);
}

#include "FluechtigeEinstellungenTest.moc"
