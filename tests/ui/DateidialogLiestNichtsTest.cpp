// The file dialogs never read a listed file: they type files by their names, so a
// file whose read would never return (a pipe nobody writes, a device, an entry of
// /proc) cannot hang them. Every open() of this program is watched: while a test
// watches a folder, opening anything in it or in /proc is refused and noted.

#include "Bedienung.h"
#include "Dateihilfen.h"

#include "ui/plattform/Dateidialoge.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Beobachtung {
    std::mutex sperre;
    std::string ordner; // with its final "/"; empty while nothing is watched
    std::vector<std::string> geoeffnet;
};

Beobachtung& beobachtung() {
    static Beobachtung b;
    return b;
}

// Notes an open of a watched path, which is then refused. A folder opened to be
// listed is no read of a file and passes.
bool verweigert(int basisFd, const char* pfad, int flags) {
    if (!pfad || (flags & O_DIRECTORY) != 0)
        return false;
    Beobachtung& b = beobachtung();
    const std::lock_guard<std::mutex> halten(b.sperre);
    if (b.ordner.empty())
        return false;
    std::string voll = pfad;
    if (voll.empty() || voll.front() != '/') {
        char basis[PATH_MAX];
        if (basisFd == AT_FDCWD) {
            if (!::getcwd(basis, sizeof basis))
                return false;
        } else {
            const std::string eintrag = "/proc/self/fd/" + std::to_string(basisFd);
            const ssize_t n = ::readlink(eintrag.c_str(), basis, sizeof basis - 1);
            if (n < 0)
                return false;
            basis[n] = '\0';
        }
        voll = std::string(basis) + "/" + voll;
    }
    if (voll.rfind(b.ordner, 0) != 0 && voll.rfind("/proc/", 0) != 0)
        return false;
    b.geoeffnet.push_back(voll);
    return true;
}

// The mode argument, which open() has only when it may create a file.
::mode_t modusVon(int flags, va_list& rest) {
    const bool mitModus = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return mitModus ? va_arg(rest, ::mode_t) : 0;
}

template <typename F> F naechste(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

using Oeffnen = int (*)(const char*, int, ...);
using OeffnenBei = int (*)(int, const char*, int, ...);

int oeffnen(const char* name, const char* pfad, int flags, ::mode_t modus) {
    if (verweigert(AT_FDCWD, pfad, flags)) {
        errno = EACCES;
        return -1;
    }
    return naechste<Oeffnen>(name)(pfad, flags, modus);
}

int oeffnenBei(const char* name, int basis, const char* pfad, int flags, ::mode_t modus) {
    if (verweigert(basis, pfad, flags)) {
        errno = EACCES;
        return -1;
    }
    return naechste<OeffnenBei>(name)(basis, pfad, flags, modus);
}

} // namespace

// Qt opens files through these; the program's own definitions come first.
extern "C" {
int open(const char* pfad, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const ::mode_t modus = modusVon(flags, rest);
    va_end(rest);
    return oeffnen("open", pfad, flags, modus);
}
int open64(const char* pfad, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const ::mode_t modus = modusVon(flags, rest);
    va_end(rest);
    return oeffnen("open64", pfad, flags, modus);
}
int openat(int basis, const char* pfad, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const ::mode_t modus = modusVon(flags, rest);
    va_end(rest);
    return oeffnenBei("openat", basis, pfad, flags, modus);
}
int openat64(int basis, const char* pfad, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const ::mode_t modus = modusVon(flags, rest);
    va_end(rest);
    return oeffnenBei("openat64", basis, pfad, flags, modus);
}
}

namespace {

// Watches the folder for as long as it lives.
class Wache {
public:
    explicit Wache(const QString& ordner) {
        Beobachtung& b = beobachtung();
        const std::lock_guard<std::mutex> halten(b.sperre);
        b.geoeffnet.clear();
        b.ordner = QFile::encodeName(QDir(ordner).canonicalPath()).toStdString() + "/";
    }
    ~Wache() { beenden(); }
    Wache(const Wache&) = delete;
    Wache& operator=(const Wache&) = delete;

    // What was opened; watching ends.
    QStringList beenden() {
        Beobachtung& b = beobachtung();
        const std::lock_guard<std::mutex> halten(b.sperre);
        b.ordner.clear();
        QStringList pfade;
        for (const std::string& p : b.geoeffnet)
            pfade << QFile::decodeName(QByteArray::fromStdString(p));
        return pfade;
    }
};

// A PNG file's first bytes: the signature and the start of its header chunk.
const QByteArray PngAnfang = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

// A folder listing every kind of file the dialog must not read: a maze name with a
// picture's bytes, a picture name with text, a pipe nobody writes, a device behind
// a link, the kernel log of /proc behind a link, and as root a device node.
void fallenStellen(const QString& ordner) {
    const auto datei = [&](const char* name, const QByteArray& inhalt) {
        QVERIFY(zw::schreibeAlles(ordner + QLatin1Char('/') + QLatin1String(name), inhalt));
    };
    const auto pfad = [&](const char* name) {
        return QFile::encodeName(ordner + QLatin1Char('/') + QLatin1String(name));
    };
    datei("bild.lab", PngAnfang + QByteArray(64, '\0'));
    datei("text.png", "nur Text\n");
    QVERIFY(::mkfifo(pfad("rohr.lab").constData(), 0600) == 0);
    QVERIFY(::symlink("/dev/zero", pfad("geraet.lab").constData()) == 0);
    QVERIFY(::symlink("/proc/kmsg", pfad("kern.lab").constData()) == 0);
    if (::geteuid() == 0)
        static_cast<void>(::mknod(pfad("knoten.lab").constData(), S_IFCHR | 0600, ::makedev(1, 5)));
}

// Of these the dialog lists the two plain files that match its filter, the maze
// file and the link to /proc; the pipe and the devices it does not show at all.
constexpr int Gelistet = 2;

QString typAusDerListe(QFileDialog& d, const QString& datei) {
    auto* modell = d.findChild<QFileSystemModel*>();
    if (!modell)
        return QStringLiteral("<kein Modell>");
    const QModelIndex stelle = modell->index(datei);
    return modell->data(stelle.siblingAtColumn(2), Qt::DisplayRole).toString();
}

// Asks the dialog's list for the icon and type of every entry of the folder until
// all are known, as a view showing them does.
bool allesAngezeigt(QFileDialog& d, const QString& ordner, int anzahl) {
    auto* modell = d.findChild<QFileSystemModel*>();
    if (!modell)
        return false;
    const QModelIndex wurzel = modell->index(ordner);
    if (modell->canFetchMore(wurzel))
        modell->fetchMore(wurzel);
    int bekannt = 0;
    for (int zeile = 0; zeile < modell->rowCount(wurzel); ++zeile) {
        const QModelIndex name = modell->index(zeile, 0, wurzel);
        static_cast<void>(modell->data(name, Qt::DecorationRole));
        if (!modell->data(name.siblingAtColumn(2), Qt::DisplayRole).toString().isEmpty())
            ++bekannt;
    }
    return bekannt >= anzahl;
}

// Unblocks a reader of the pipe if the test has not finished in time.
class Notausgang {
public:
    explicit Notausgang(const QByteArray& rohr)
        : faden_([this, rohr] {
              std::unique_lock<std::mutex> warten(sperre_);
              if (signal_.wait_for(warten, std::chrono::seconds(20), [this] { return fertig_; }))
                  return;
              ausgeloest = true;
              for (;;) {
                  const int fd = ::open(rohr.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~Notausgang() {
        {
            const std::lock_guard<std::mutex> halten(sperre_);
            fertig_ = true;
        }
        signal_.notify_one();
        faden_.join();
    }
    Notausgang(const Notausgang&) = delete;
    Notausgang& operator=(const Notausgang&) = delete;

    std::atomic<bool> ausgeloest{false};

private:
    std::mutex sperre_;
    std::condition_variable signal_;
    bool fertig_ = false;
    std::thread faden_;
};

// Where the program's file type is installed, the MIME database types "*.lab" by
// its name: Qt's own provider then reads no maze file either, and has nothing to
// show beside the dialogs' provider.
bool datenbankKenntLabyrinthe() {
    return !QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.lab")).isEmpty();
}

} // namespace

class DateidialogLiestNichtsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A maze name holding a picture's bytes is typed as its name says, a maze file,
    // also in the dialog's list, and a picture name holding text as a picture: the
    // content is never read. Qt's own provider reads it and calls the maze file a
    // picture.
    void derTypKommtNurAusDemNamen() {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        fallenStellen(ordner.path());
        const QString bild = ordner.filePath(QStringLiteral("bild.lab"));
        const QString text = ordner.filePath(QStringLiteral("text.png"));
        const QString png = QMimeDatabase().mimeTypeForName(QStringLiteral("image/png")).comment();
        if (!datenbankKenntLabyrinthe())
            QVERIFY(QFileIconProvider().type(QFileInfo(bild)) == png);
        const QString labyrinth = QStringLiteral("Labyrinth-Datei");

        QFileDialog d;
        zw::oeffnenDialogEinrichten(d, QString());
        d.setDirectory(ordner.path());
        QAbstractFileIconProvider* anbieter = d.iconProvider();
        QVERIFY(anbieter);
        QCOMPARE(anbieter->type(QFileInfo(bild)), labyrinth);
        QCOMPARE(anbieter->type(QFileInfo(text)), png);

        d.show();
        QTRY_VERIFY(allesAngezeigt(d, ordner.path(), Gelistet));
        QCOMPARE(typAusDerListe(d, bild), labyrinth);
    }

    // A maze file is one whatever the case of its ".lab": the open dialog lists it,
    // as the platform's filter did, and types it as a maze file. Other names stay out.
    void dieEndungGiltInGrossUndKlein() {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QStringList labyrinthe{QStringLiteral("klein.lab"), QStringLiteral("GROSS.LAB"),
                                     QStringLiteral("Gemischt.Lab")};
        const QStringList andere{QStringLiteral("anders.txt"), QStringLiteral("fast.labx"),
                                 QStringLiteral("LAB")};
        for (const QString& name : labyrinthe + andere)
            QVERIFY(zw::schreibeAlles(ordner.filePath(name), QByteArray(20036, '\0')));

        QFileDialog d;
        zw::oeffnenDialogEinrichten(d, QString());
        d.setDirectory(ordner.path());
        QAbstractFileIconProvider* anbieter = d.iconProvider();
        QVERIFY(anbieter);
        const QString labyrinth = QStringLiteral("Labyrinth-Datei");
        for (const QString& name : labyrinthe)
            QCOMPARE(anbieter->type(QFileInfo(ordner.filePath(name))), labyrinth);
        for (const QString& name : andere)
            QVERIFY2(anbieter->type(QFileInfo(ordner.filePath(name))) != labyrinth,
                     qPrintable(name));

        d.show();
        QTRY_VERIFY(allesAngezeigt(d, ordner.path(), int(labyrinthe.size())));
        auto* modell = d.findChild<QFileSystemModel*>();
        QVERIFY(modell);
        const QModelIndex wurzel = modell->index(ordner.path());
        QStringList gelistet;
        for (int zeile = 0; zeile < modell->rowCount(wurzel); ++zeile)
            gelistet.append(modell->index(zeile, 0, wurzel).data().toString());
        gelistet.sort();
        QStringList erwartet = labyrinthe;
        erwartet.sort();
        QCOMPARE(gelistet, erwartet);
        for (const QString& name : labyrinthe)
            QCOMPARE(typAusDerListe(d, ordner.filePath(name)), labyrinth);
    }

    // Neither the listed files nor, once /proc is typed into the name field, the
    // entries of /proc are opened. With Qt's own provider the same steps open the
    // maze file holding a picture: what the watch would see.
    void nichtsWirdGeoeffnet_data() {
        QTest::addColumn<bool>("nachNamen");
        QTest::newRow("the dialogs' provider") << true;
        QTest::newRow("Qt's own provider, for comparison") << false;
    }

    void nichtsWirdGeoeffnet() {
        QFETCH(bool, nachNamen);
        if (!nachNamen && datenbankKenntLabyrinthe())
            QSKIP("the installed MIME database types .lab files by name");
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        fallenStellen(ordner.path());
        QFileIconProvider qtEigener;

        QFileDialog d;
        zw::speichernDialogEinrichten(d, QStringLiteral("Labyrinth-25x15-9"));
        if (!nachNamen)
            d.setIconProvider(&qtEigener);
        Wache wache(ordner.path());
        d.setDirectory(ordner.path());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTRY_VERIFY(allesAngezeigt(d, ordner.path(), Gelistet));

        auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(feld);
        feld->clear();
        QTest::keyClicks(feld, QStringLiteral("/proc/"));
        QTRY_VERIFY(allesAngezeigt(d, QStringLiteral("/proc"), 20));
        QTest::qWait(200);
        const QStringList geoeffnet = wache.beenden();
        d.hide();

        if (nachNamen) {
            QCOMPARE(geoeffnet, QStringList{});
        } else {
            const QString bild = QDir(ordner.path()).canonicalPath() + QStringLiteral("/bild.lab");
            QVERIFY2(geoeffnet.contains(bild), qPrintable(geoeffnet.join(QLatin1Char(' '))));
        }
    }

    // The open dialog, shown modally on a folder holding a pipe that nobody writes,
    // lists the folder and goes on answering; a dialog that opened the pipe would
    // wait for a writer for ever (the test's own emergency exit then writes, and
    // fails it).
    void rohrHaeltDenDialogNichtAuf() {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString rohr = ordner.filePath(QStringLiteral("rohr.lab"));
        QVERIFY(::mkfifo(QFile::encodeName(rohr).constData(), 0600) == 0);
        QVERIFY(zw::schreibeAlles(ordner.filePath(QStringLiteral("daneben.lab")), {}));
        const QString vorher = QDir::currentPath();
        QVERIFY(QDir::setCurrent(ordner.path()));

        Notausgang notausgang(QFile::encodeName(rohr));
        bool gelistet = false;
        int schlaege = 0;
        zw::beimNaechstenDialog<QFileDialog>([&](QFileDialog& d) {
            auto* takt = new QTimer(&d);
            QObject::connect(takt, &QTimer::timeout, &d, [&] {
                if (!gelistet)
                    gelistet = allesAngezeigt(d, ordner.path(), 1);
                else if (++schlaege == 30)
                    d.reject();
            });
            takt->start(10);
        });
        zw::OeffnenDialog dialog;
        QElapsedTimer uhr;
        uhr.start();
        const std::optional<QString> gewaehlt = dialog.zeigen(nullptr);
        QVERIFY(QDir::setCurrent(vorher));

        QVERIFY(!notausgang.ausgeloest);
        QVERIFY(!gewaehlt);
        QVERIFY(gelistet);
        QCOMPARE(schlaege, 30);
    }
};

QTEST_MAIN(DateidialogLiestNichtsTest)
#include "DateidialogLiestNichtsTest.moc"
