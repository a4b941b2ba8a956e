// The file dialogs for maze files: the filter, the default extension, the
// starting directory, and the open dialog keeping the last name.

#include "Bedienung.h"
#include "Dateihilfen.h"
#include "Testumgebung.h"

#include "ui/plattform/Dateidialoge.h"
#include "ui/plattform/Gebietsschema.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Finds the name field by the object name Qt gives it in its own widget dialog. Without such a
// field the placeholder is returned, so a comparison fails with a readable text instead of a null
// pointer being used.
QString eingetragenerName(QFileDialog& d) {
    auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return feld ? feld->text() : QStringLiteral("<kein Namensfeld>");
}
} // namespace

// The tests share the process's working directory, which initTestCase points at verzeichnis_; the
// dialogs' starting folder is checked against it. A test that shows a dialog registers its handler
// first, because the call that shows the dialog comes back only with the answer.
class PlattformDateidialogeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests. They compare with QDir::currentPath() and not with
    // verzeichnis_.path(), since the two may be spelled differently where the temporary path runs
    // through a symbolic link.
    void initTestCase() {
        QVERIFY(verzeichnis_.isValid());
        QVERIFY(QDir::setCurrent(verzeichnis_.path()));
    }

    // "description|pattern" pairs become Qt's "description (patterns)"; a
    // description that already ends with its patterns is kept as it reads.
    void filterWirdZuQtNamensfiltern_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("namen");

        QTest::newRow("Labyrinth") << QString::fromUtf8(zw::LabyrinthFilter)
                                   << QStringList{QStringLiteral("Labyrinth-Dateien (*.lab)")};
        QTest::newRow("ohne Klammer")
            << "Texte|*.txt" << QStringList{QStringLiteral("Texte (*.txt)")};
        // Bars separate descriptions from patterns, semicolons the patterns of one description:
        // four parts give two filters, and "*.png;*.bmp" becomes "*.png *.bmp" with the space Qt
        // expects.
        QTest::newRow("zwei Eintraege, mehrere Muster")
            << "Bilder|*.png;*.bmp|Alle Dateien (*.*)|*.*"
            << QStringList{QStringLiteral("Bilder (*.png *.bmp)"),
                           QStringLiteral("Alle Dateien (*.*)")};
        // The brackets name *.old but the pattern is *.lab, so they do not count as the
        // description's own pattern and the real one is appended.
        QTest::newRow("Klammer mit anderem Muster")
            << "Alt (*.old)|*.lab" << QStringList{QStringLiteral("Alt (*.old) (*.lab)")};
        // The third part has no pattern to go with it and is dropped; the complete pair before it
        // stays.
        QTest::newRow("Beschreibung ohne Muster")
            << "Texte|*.txt|Rest" << QStringList{QStringLiteral("Texte (*.txt)")};
        // An empty filter gives an empty list, not a list with one empty entry.
        QTest::newRow("leer") << "" << QStringList{};
    }

    void filterWirdZuQtNamensfiltern() {
        QFETCH(QString, filter);
        QFETCH(QStringList, namen);
        QCOMPARE(zw::qtNamensfilter(filter), namen);
    }

    void speichernDialogIstEingerichtet() {
        QFileDialog d;
        zw::speichernDialogEinrichten(d, QStringLiteral("Labyrinth-25x15-9"));
        QCOMPARE(d.acceptMode(), QFileDialog::AcceptSave);
        // Qt's own dialog is built from widgets, which eingetragenerName has to search.
        QVERIFY(d.testOption(QFileDialog::DontUseNativeDialog));
        // With this option unset, the dialog asks before it replaces an existing file.
        QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(d.nameFilters(), QStringList{QStringLiteral("Labyrinth-Dateien (*.lab)")});
        QCOMPARE(d.defaultSuffix(), QStringLiteral("lab"));
        QCOMPARE(d.directory().absolutePath(), QDir::currentPath());
        QCOMPARE(eingetragenerName(d), QStringLiteral("Labyrinth-25x15-9"));
        // The field holds the name without an extension; the default suffix is added when the
        // chosen files are read, so "Labyrinth-25x15-9" comes back ending in ".lab", as an
        // absolute path.
        QCOMPARE(d.selectedFiles(), QStringList{QDir::current().absoluteFilePath(
                                        QStringLiteral("Labyrinth-25x15-9.lab"))});
    }

    // Each time in the current directory, proposing the file opened last.
    void oeffnenDialogBehaeltDenLetztenNamen() {
        const QString datei = QDir::current().absoluteFilePath(QStringLiteral("alt.lab"));
        // An empty file is enough: the dialog needs a real file to select, and its content is not
        // read here.
        QVERIFY(zw::schreibeAlles(datei, {}));
        zw::OeffnenDialog oeffnen;

        QString ersterName;
        QStringList filter;
        // The handler copies what it sees into locals, and the checks follow after zeigen()
        // returns. A QCOMPARE inside the lambda would on failure leave just the lambda, not the
        // test.
        zw::beimNaechstenDialog<QFileDialog>([&](QFileDialog& d) {
            ersterName = eingetragenerName(d);
            filter = d.nameFilters();
            d.selectFile(datei);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(&d, "accept"); // the "Öffnen" button
        });
        QCOMPARE(oeffnen.zeigen(nullptr), std::optional<QString>(datei));
        QCOMPARE(ersterName, QString());
        QCOMPARE(filter, QStringList{QStringLiteral("Labyrinth-Dateien (*.lab)")});

        QString zweiterName;
        QString start;
        // The second round uses the same OeffnenDialog, as the remembered name lives on from its
        // first call.
        zw::beimNaechstenDialog<QFileDialog>([&](QFileDialog& d) {
            zweiterName = eingetragenerName(d);
            start = d.directory().absolutePath();
            d.reject();
        });
        QCOMPARE(oeffnen.zeigen(nullptr), std::nullopt);
        // The field shows the bare file name, although the first call returned the whole path.
        QCOMPARE(zweiterName, QStringLiteral("alt.lab"));
        QCOMPARE(start, QDir::currentPath());
    }

    void abbruchLiefertNichts() {
        // Without this handler the modal dialog would wait for a user.
        zw::beimNaechstenDialog<QFileDialog>([](QFileDialog& d) { d.reject(); });
        QCOMPARE(zw::speichernDialog(nullptr, QStringLiteral("Labyrinth-0x0-0")), std::nullopt);
    }

    void dieDialogeZeigenDieSymboleDesStils_data() {
        QTest::addColumn<QString>("eintrag"); // in a temporary folder; empty: the computer
        QTest::addColumn<int>("standard");    // the style's icon
        QTest::newRow("Ordner") << "ordner" << int(QStyle::SP_DirIcon);
        QTest::newRow("Labyrinth-Datei") << "a.lab" << int(QStyle::SP_FileIcon);
        QTest::newRow("andere Datei") << "a.txt" << int(QStyle::SP_FileIcon);
        QTest::newRow("Wurzel") << "/" << int(QStyle::SP_DriveHDIcon);
        QTest::newRow("Computer") << "" << int(QStyle::SP_ComputerIcon);
    }

    // Where no icon theme has an icon, folders, files and the side bar's places
    // show the style's standard icons.
    void dieDialogeZeigenDieSymboleDesStils() {
        QFETCH(QString, eintrag);
        QFETCH(int, standard);
        QTemporaryDir ordner;
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("ordner")));
        QVERIFY(zw::schreibeAlles(ordner.filePath(QStringLiteral("a.lab")), {}));
        QVERIFY(zw::schreibeAlles(ordner.filePath(QStringLiteral("a.txt")), {}));
        QFileDialog d;
        zw::oeffnenDialogEinrichten(d, QString());
        QAbstractFileIconProvider* anbieter = d.iconProvider();
        QVERIFY(anbieter);
        // An empty entry asks for the computer's icon, a leading slash marks an absolute path, and
        // other names are looked up in the temporary folder: "a.lab" becomes the file created
        // above.
        const QIcon symbol = eintrag.isEmpty() ? anbieter->icon(QAbstractFileIconProvider::Computer)
                             : eintrag.startsWith(u'/')
                                 ? anbieter->icon(QFileInfo(eintrag))
                                 : anbieter->icon(QFileInfo(ordner.filePath(eintrag)));
        QVERIFY(!symbol.isNull());
        const QIcon soll =
            QApplication::style()->standardIcon(static_cast<QStyle::StandardPixmap>(standard));
        // QIcon has no equality operator, so both icons are rendered at 16 pixels and their images
        // compared.
        QCOMPARE(symbol.pixmap(16).toImage(), soll.pixmap(16).toImage());
    }

    void dieDialogeStehenMittigAufDemBildschirm_data() {
        QTest::addColumn<bool>("speichern");
        QTest::addColumn<bool>("mitFenster"); // asked by a small window in the screen's corner
        QTest::newRow("Speichern aus dem Fenster") << true << true;
        QTest::newRow("Öffnen aus dem Fenster") << false << true;
        QTest::newRow("Öffnen ohne Fenster") << false << false;
    }

    // The dialog's frame is centred on the free area of the asking window's screen,
    // not on that window, and each time it is shown; where it fits, at full size.
    void dieDialogeStehenMittigAufDemBildschirm() {
        QFETCH(bool, speichern);
        QFETCH(bool, mitFenster);
        QWidget fenster;
        fenster.resize(200, 100);
        // In the corner the window's centre is near 100, 50, far from the screen's, so a dialog
        // centred on the window would be noticed.
        fenster.move(0, 0);
        if (mitFenster) {
            fenster.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        }
        QWidget* eltern = mitFenster ? &fenster : nullptr;
        zw::OeffnenDialog oeffnen;
        // The second pass shows the same OeffnenDialog again, so a position kept from the first
        // showing would count too.
        for (int mal = 0; mal < 2; ++mal) {
            zw::Dialogplatz platz;
            zw::platzDesNaechstenDialogs<QFileDialog>(platz);
            if (speichern)
                zw::speichernDialog(eltern, QStringLiteral("Labyrinth-0x0-0"));
            else
                oeffnen.zeigen(eltern);
            QVERIFY2(platz.mittig, qPrintable(platz.beschreibung()));
            // The screen has room: the dialog keeps its whole size.
            QCOMPARE(platz.innen, QSize(760, 460));
        }
    }

    // The dialogs' own texts come from Qt's German translation.
    void dieDialogeSprechenDeutsch() {
        zw::deutscheUebersetzungLaden(*QCoreApplication::instance());
        QCOMPARE(QLocale().language(), QLocale::German);
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        // Looked up by Qt's own context and source text, so it succeeds only when Qt's German
        // catalogue is loaded.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"),
                 QStringLiteral("Speichern unter"));
        // The default locale belongs to the whole process; it is set back so that later tests do
        // not inherit German formats.
        QLocale::setDefault(QLocale::c());
    }

    // Size and date of a maze file are written in German, whatever the desktop's
    // locale, and name, size, type and date fit their columns.
    void dieSpaltenSindDeutschUndLesbar() {
        zw::deutscheUebersetzungLaden(*QCoreApplication::instance());
        const QString name = QStringLiteral("Labyrinth-25x15-9.lab");
        // The size is chosen for its decimals: 20036 / 1024 = 19.566, shown rounded as "19,57 KiB"
        // with a German comma.
        QVERIFY(zw::schreibeAlles(QDir::current().absoluteFilePath(name), QByteArray(20036, '\0')));
        QFileDialog d;
        zw::oeffnenDialogEinrichten(d, QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* liste = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(liste);
        liste->setVisible(true); // the detail view, whichever view Qt chose
        const QAbstractItemModel* modell = liste->model();
        QModelIndex zeile;
        // The file system model reads the folder in the background, so the row may be missing at
        // first. The macro evaluates the lambda again until the row is found or the time runs out.
        QTRY_VERIFY([&] {
            for (int r = 0; r < modell->rowCount(liste->rootIndex()); ++r) {
                const QModelIndex i = modell->index(r, 0, liste->rootIndex());
                if (i.data().toString() == name)
                    zeile = i;
            }
            return zeile.isValid();
        }());
        // The model's columns are 0 name, 1 size, 2 type and 3 date.
        const auto text = [&](int spalte) {
            return zeile.siblingAtColumn(spalte).data().toString();
        };
        QCOMPARE(text(1), QStringLiteral("19,57 KiB"));
        const QDateTime geaendert =
            QFileInfo(QDir::current().absoluteFilePath(name)).lastModified();
        QCOMPARE(
            text(3),
            QLocale(QLocale::German, QLocale::Germany).toString(geaendert, QLocale::ShortFormat));
        // Pins the pattern itself; the comparison above would also follow a change in the locale's
        // short format.
        QCOMPARE(text(3), geaendert.toString(QStringLiteral("dd.MM.yy HH:mm")));
        QVERIFY(!text(2).isEmpty());

        const QFontMetrics schrift(liste->font());
        // Space the style leaves on both sides of a cell's text: a focus margin of 2 gives 2 * (2
        // + 1) = 6 pixels.
        const int rand =
            2 * (liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1);
        QTRY_VERIFY([&] {
            for (int spalte = 0; spalte < 4; ++spalte) {
                const QRect platz = liste->visualRect(zeile.siblingAtColumn(spalte));
                // The name column also carries the file's icon.
                const int icon =
                    spalte == 0 ? liste->style()->pixelMetric(QStyle::PM_SmallIconSize) + rand : 0;
                // right() is the last pixel inside the cell, so in a viewport 700 wide it may be
                // at most 699. The check repeats because column widths can still change after the
                // dialog appears.
                if (platz.left() < 0 || platz.right() >= liste->viewport()->width() ||
                    platz.width() < schrift.horizontalAdvance(text(spalte)) + rand + icon)
                    return false;
            }
            return true;
        }());
        d.reject();
        QLocale::setDefault(QLocale::c());
    }

    // A working folder that is gone, or whose name the dialog cannot show: both
    // dialogs start in the home folder, and the proposed file lies in the folder
    // shown.
    void einUnbrauchbarerArbeitsordnerFuehrtNachHause_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("entfernt");
        QTest::newRow("removed") << QByteArray("entfernt") << true;
        // The bytes 0xff and 0xfe occur in no valid UTF-8 text.
        QTest::newRow("name not valid in the file system's encoding")
            << QByteArray("kaputt-\xff\xfe") << false;
    }

    void einUnbrauchbarerArbeitsordnerFuehrtNachHause() {
        QFETCH(QByteArray, name);
        QFETCH(bool, entfernt);
        // The path is put together as bytes and handed to the system calls directly, because a
        // QString could not carry the invalid name unchanged.
        const QByteArray ordner = QFile::encodeName(verzeichnis_.path()) + '/' + name;
        QVERIFY(::mkdir(ordner.constData(), 0700) == 0);
        QVERIFY(::chdir(ordner.constData()) == 0);
        // Linux lets a process remove the folder it stands in; afterwards its working directory
        // has no path any more.
        if (entfernt)
            QVERIFY(::rmdir(ordner.constData()) == 0);
        const QString zuhause = QDir::homePath();

        QCOMPARE(zw::startordner(), zuhause);
        QFileDialog speichern;
        zw::speichernDialogEinrichten(speichern, QStringLiteral("Labyrinth-25x15-9"));
        QCOMPARE(speichern.directory().absolutePath(), zuhause);
        QCOMPARE(speichern.selectedFiles(), QStringList{QDir(zuhause).absoluteFilePath(
                                                QStringLiteral("Labyrinth-25x15-9.lab"))});
        QFileDialog oeffnen;
        zw::oeffnenDialogEinrichten(oeffnen, QString());
        QCOMPARE(oeffnen.directory().absolutePath(), zuhause);

        // Leaves the unusable folder before it is removed and gives later tests their working
        // directory back. The absolute path works even from a folder that is gone.
        QVERIFY(QDir::setCurrent(verzeichnis_.path()));
        if (!entfernt)
            QVERIFY(::rmdir(ordner.constData()) == 0);
    }

private:
    // Lives as long as the test object and is deleted with its contents at the end.
    QTemporaryDir verzeichnis_;
};

// Creates a QApplication, which the dialogs and the style's icons need.
QTEST_MAIN(PlattformDateidialogeTest)
#include "PlattformDateidialogeTest.moc"
