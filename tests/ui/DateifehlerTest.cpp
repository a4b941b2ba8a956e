// The save and open commands when the file system says no: the error box shows the
// run-time's message, a failed save leaves the old file byte for byte and no
// temporary behind, and a failed open changes neither the maze, nor the settings,
// nor the grid. Header and cell values at and beyond their limits open as the
// settings clamp them, or are refused whole.

#include "AlsNiemand.h"
#include "Bedienung.h"
#include "Dateihilfen.h"
#include "Testumgebung.h"
#include "Zustand.h"

#include "display/FeldFarbe.h"
#include "maze/Erzeugen.h"
#include "mazefile/Labyrinthdatei.h"
#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/Dateidialoge.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>

using namespace zw;

namespace {

constexpr std::int32_t Groesste = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Kleinste = std::numeric_limits<std::int32_t>::min();

const QString Fehler103 = QStringLiteral("E/A-Fehler 103.");
const QString DateiendeText = QStringLiteral("Versuch hinter dem Dateiende zu lesen.");
const QString PlatzText = QStringLiteral("Zu wenig Speicherplatz.");
const QString UeberlaufText = QStringLiteral("Integerüberlauf.");

// The program's windows with a fixed seed.
struct Dateiprogramm : Programm {
    Dateiprogramm() : Programm(4711u) {}

    // A 20 x 12 maze with free walls, entrance right, exit left, corridor size 7.
    void konstruieren() {
        einstellungen.EditBreite->setValue(20);
        einstellungen.EditLaenge->setValue(12);
        einstellungen.EditGang->setValue(7);
        einstellungen.EingangWahl->setItemIndex(1);
        einstellungen.AusgangWahl->setItemIndex(3);
        einstellungen.FM->setChecked(true);
        irrgarten.KonstruierenClick();
    }
    void speichern(const QString& pfad) {
        umgebung.dialogAntworten.push_back(pfad);
        irrgarten.SpeichernClick();
    }
    void oeffnen(const QString& pfad) {
        umgebung.dialogAntworten.push_back(pfad);
        irrgarten.OeffnenClick();
    }
};

// The save command asks through Qt's own save dialog, as in the program; all
// else is answered for the user.
struct MitEchtemSpeicherdialog : Testumgebung {
    std::optional<QString> speichernDialog(QWidget* eltern, const QString& vorschlag) override {
        return zw::speichernDialog(eltern, vorschlag);
    }
};

// A check that may run in a child: its fault on stderr, the result as exit status.
int ergebnis(const QString& fehler) {
    if (fehler.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(fehler));
    return 1;
}

// The command ended with exactly this error box and changed nothing else.
QString nurFehlerbox(const Dateiprogramm& p, const Zustand& vorher, const QString& text) {
    if (p.umgebung.fehlerboxen != QStringList{text})
        return QStringLiteral("error boxes: [%1], expected: %2")
            .arg(p.umgebung.fehlerboxen.join(QStringLiteral("|")), text);
    if (!p.umgebung.meldungen.isEmpty())
        return QStringLiteral("message shown: ") + p.umgebung.meldungen.front().text;
    const QStringList u = vorher.unterschiede(Zustand(p));
    if (!u.isEmpty())
        return QStringLiteral("changed: ") + u.join(QStringLiteral(", "));
    return {};
}

// A maze the window does not hold: 33 x 44 cells, corridor 15, entrance left,
// exit top.
Labyrinthbild fremdesLabyrinth() {
    Labyrinthdaten d;
    Oeffnungen o;
    Zufall zufall(99);
    fuelleBytes(d, 15);
    Erzeugen(d, o, zufall, 33, 44, false, Links, Oben);
    d.Breite = 33;
    d.Laenge = 44;
    d.Ganghoehe = 15;
    return bildVon(d, o, Links, Oben);
}

enum class Speicherfall {
    OrdnerNurLesbar,        // the folder refuses new files, as nobody
    DateiSchreibgeschuetzt, // the old file is write-protected, as nobody
    ZielIstOrdner,          // the written name is a folder
    PlatteVoll,             // a small file system fills up part way through the image
    KeineInodes,            // a small file system has no free inodes left
};
enum class Oeffnenfall {
    Entfernt,           // removed between dialog and read
    Gekuerzt,           // shortened between dialog and read
    WirdOrdner,         // replaced by a folder between dialog and read
    Unlesbar,           // no read permission, as nobody
    OrdnerVerschlossen, // the folder cannot be entered, as nobody
    Rohr,               // a named pipe, which must not block the program
};

// What the settings and the entrance and exit show after a header has been opened.
struct Kopferwartung {
    QString fehler;              // empty: the file opens
    std::optional<Feld> eingang; // none: the field kept from before
    std::optional<Feld> ausgang;
    int breite = 12;
    int laenge = 8;
    int gang = 11;
    int eingangIndex = Oben;
    int ausgangIndex = Rechts;

    Kopferwartung mitEingang(std::optional<Feld> f, int index) const {
        Kopferwartung k = *this;
        k.eingang = f;
        k.eingangIndex = index;
        return k;
    }
    Kopferwartung mitAusgang(std::optional<Feld> f, int index) const {
        Kopferwartung k = *this;
        k.ausgang = f;
        k.ausgangIndex = index;
        return k;
    }
    Kopferwartung mitGroessen(int b, int l, int g) const {
        Kopferwartung k = *this;
        k.breite = b;
        k.laenge = l;
        k.gang = g;
        return k;
    }
};

// The header the table changes one field of: entrance top in column 3, exit right
// in row 4 of a 12 x 8 maze, corridor 11.
constexpr Dateikopf Grundkopf{3, 1, 12, 4, 12, 8, 11, Oben, Rechts};
const Kopferwartung Grund{{}, Feld{5, 0}, Feld{24, 7}};
const Kopferwartung Uebergelaufen{UeberlaufText, {}, {}};

} // namespace

Q_DECLARE_METATYPE(Speicherfall)
Q_DECLARE_METATYPE(Oeffnenfall)
Q_DECLARE_METATYPE(Kopferwartung)

class DateifehlerTest : public QObject {
    Q_OBJECT

private:
    QString basis_;
    QString eingehaengt_;

    QString pfad(const QString& name) const { return basis_ + QLatin1Char('/') + name; }

private Q_SLOTS:
    void init() {
        char muster[] = "/tmp/zw-dateifehler-XXXXXX";
        QVERIFY(::mkdtemp(muster));
        basis_ = QString::fromLocal8Bit(muster);
        // The user nobody must be able to reach what the tests put here.
        QVERIFY(rechteSetzen(basis_, 0755));
    }
    void cleanup() {
        if (!eingehaengt_.isEmpty())
            ::umount2(QFile::encodeName(eingehaengt_).constData(), MNT_DETACH);
        eingehaengt_.clear();
        // Give back every right a test took away, then remove everything.
        QDirIterator alle(basis_,
                          QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        ::chmod(QFile::encodeName(basis_).constData(), 0755);
        while (alle.hasNext())
            ::chmod(QFile::encodeName(alle.next()).constData(), 0755);
        QDir(basis_).removeRecursively();
    }

    void einGescheitertesSpeichernLaesstDieAlteDatei_data() {
        QTest::addColumn<Speicherfall>("fall");
        QTest::addColumn<QString>("gewaehlt"); // the name chosen in the dialog
        QTest::addColumn<bool>("altVorhanden");
        QTest::addColumn<int>("frei"); // bytes left on the small file system
        QTest::addColumn<QString>("meldung");

        QTest::newRow("read-only folder, new file")
            << Speicherfall::OrdnerNurLesbar << "neu.lab" << false << 0 << Fehler103;
        QTest::newRow("write-protected old file")
            << Speicherfall::DateiSchreibgeschuetzt << "alt.lab" << true << 0 << Fehler103;
        QTest::newRow("target is a folder")
            << Speicherfall::ZielIstOrdner << "alt.lab" << true << 0 << Fehler103;
        QTest::newRow("written name is a folder")
            << Speicherfall::ZielIstOrdner << "alt.txt" << true << 0 << Fehler103;
        for (int frei : {0, 4096, 8192, 12288, 16384}) {
            QTest::addRow("disk full after %d bytes, replacing", frei)
                << Speicherfall::PlatteVoll << "alt.lab" << true << frei << PlatzText;
        }
        QTest::newRow("disk full after 8192 bytes, new file")
            << Speicherfall::PlatteVoll << "neu.lab" << false << 8192 << PlatzText;
        QTest::newRow("no free inodes, replacing")
            << Speicherfall::KeineInodes << "alt.lab" << true << 0 << PlatzText;
        QTest::newRow("no free inodes, new file")
            << Speicherfall::KeineInodes << "neu.lab" << false << 0 << PlatzText;
    }

    void einGescheitertesSpeichernLaesstDieAlteDatei() {
        QFETCH(Speicherfall, fall);
        QFETCH(QString, gewaehlt);
        QFETCH(bool, altVorhanden);
        QFETCH(int, frei);
        QFETCH(QString, meldung);

        QString ordner = pfad(QStringLiteral("ziel"));
        QVERIFY(QDir().mkdir(ordner));
        if (fall == Speicherfall::PlatteVoll || fall == Speicherfall::KeineInodes) {
            // 10 pages of 4096 bytes: the old file takes 5, a filler all but `frei`.
            // Or room enough, but 16 inodes, which fillers use up.
            const QByteArray punkt = QFile::encodeName(ordner);
            const char* optionen = fall == Speicherfall::PlatteVoll
                                       ? "size=40960,mode=0755"
                                       : "size=1048576,nr_inodes=16,mode=0755";
            if (::geteuid() != 0 || ::mount("tmpfs", punkt.constData(), "tmpfs", 0, optionen) != 0)
                QSKIP("no small file system here; the core tests fail the writes at every "
                      "block boundary instead");
            eingehaengt_ = ordner;
        }

        Dateiprogramm p;
        p.konstruieren();
        const QString alt = ordner + QStringLiteral("/alt.lab");
        if (altVorhanden) {
            p.speichern(alt);
            QCOMPARE(p.umgebung.fehlerboxen, QStringList{});
            QCOMPARE(QFileInfo(alt).size(), qint64{20036});
        }
        const QByteArray altInhalt = leseAlles(alt);
        // Something new to save: a fresh maze of the same size.
        p.irrgarten.KonstruierenClick();
        QVERIFY(dateiBytes(bildVon(p.daten(), p.oeffnung(), 1, 3)) != altInhalt);

        bool alsNiemand = false;
        switch (fall) {
        case Speicherfall::OrdnerNurLesbar:
            if (altVorhanden)
                QVERIFY(rechteSetzen(alt, 0666)); // nobody could write the file itself
            QVERIFY(rechteSetzen(ordner, 0555));
            alsNiemand = true;
            break;
        case Speicherfall::DateiSchreibgeschuetzt:
            QVERIFY(rechteSetzen(ordner, 0777));
            QVERIFY(rechteSetzen(alt, 0444));
            alsNiemand = true;
            break;
        case Speicherfall::ZielIstOrdner:
            QVERIFY(QDir().mkdir(ordner + QStringLiteral("/alt.lab.d")));
            QVERIFY(QFile::remove(alt));
            QVERIFY(QDir().rename(ordner + QStringLiteral("/alt.lab.d"), alt));
            QVERIFY(schreibeAlles(alt + QStringLiteral("/drin"), "im Ordner"));
            break;
        case Speicherfall::PlatteVoll: {
            struct statvfs platte {};
            QVERIFY(::statvfs(QFile::encodeName(ordner).constData(), &platte) == 0);
            const auto vorhanden = static_cast<int>(platte.f_bavail * platte.f_bsize);
            QVERIFY(schreibeAlles(ordner + QStringLiteral("/fueller"),
                                  QByteArray(vorhanden - frei, 'f')));
            QVERIFY(::statvfs(QFile::encodeName(ordner).constData(), &platte) == 0);
            // The image cannot fit, but its first `frei` bytes can.
            QCOMPARE(static_cast<qint64>(platte.f_bavail * platte.f_bsize), qint64{frei});
            break;
        }
        case Speicherfall::KeineInodes: {
            int fueller = 0;
            for (;; ++fueller) {
                const QByteArray name =
                    QFile::encodeName(ordner + QStringLiteral("/fueller-%1").arg(fueller));
                const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
                if (fd < 0) {
                    QCOMPARE(errno, ENOSPC);
                    break;
                }
                ::close(fd);
            }
            QVERIFY(fueller > 0);
            break;
        }
        }
        const QStringList vorher = eintraege(ordner);
        const QStringList drinVorher = QDir(alt).exists() ? eintraege(alt) : QStringList{};

        const auto befehl = [&] {
            const Zustand z(p);
            p.speichern(ordner + QLatin1Char('/') + gewaehlt);
            return ergebnis(nurFehlerbox(p, z, meldung));
        };
        QCOMPARE(alsNiemand ? test::alsNiemand(befehl) : befehl(), 0);

        // Nothing lost, nothing left behind.
        QVERIFY(rechteSetzen(ordner, 0755));
        QCOMPARE(eintraege(ordner), vorher);
        if (QDir(alt).exists()) {
            QCOMPARE(eintraege(alt), drinVorher);
            QCOMPARE(leseAlles(alt + QStringLiteral("/drin")), QByteArray("im Ordner"));
        } else {
            QCOMPARE(leseAlles(alt), altInhalt);
        }
        // The written name differs from the chosen one: the replace question came first.
        if (fall == Speicherfall::ZielIstOrdner && !gewaehlt.endsWith(QLatin1String(".lab")))
            QCOMPARE(p.umgebung.ersetzenGefragt, QStringList{alt});
    }

    // A writable file in a folder that takes no new names is written in place.
    void imNurLesbarenOrdnerWirdAnOrtUndStelleGeschrieben() {
        const QString ordner = pfad(QStringLiteral("ziel"));
        QVERIFY(QDir().mkdir(ordner));
        const QString datei = ordner + QStringLiteral("/alt.lab");
        Dateiprogramm p;
        p.konstruieren();
        p.speichern(datei);
        QVERIFY(rechteSetzen(datei, 0666));
        QVERIFY(rechteSetzen(ordner, 0555));
        p.irrgarten.KonstruierenClick();
        const QByteArray neu = dateiBytes(bildVon(p.daten(), p.oeffnung(), 1, 3));
        QVERIFY(neu != leseAlles(datei));
        QCOMPARE(test::alsNiemand([&] {
                     p.speichern(datei);
                     return ergebnis(p.umgebung.fehlerboxen.join(QStringLiteral("|")));
                 }),
                 0);
        QVERIFY(leseAlles(datei) == neu);
        QCOMPARE(eintraege(ordner), QStringList{QStringLiteral("alt.lab")});
    }

    void einGepflanzterSymlinkImSpeicherdialogWirdNichtVerfolgt_data() {
        QTest::addColumn<QString>("ziel"); // in the private folder
        QTest::newRow("link to a private file") << QStringLiteral("notizen");
        QTest::newRow("dangling link into a private folder") << QStringLiteral("neu.lab");
    }

    // Another user's link in a shared sticky folder, chosen in the save dialog,
    // is not followed: root saving there changes nothing behind it.
    void einGepflanzterSymlinkImSpeicherdialogWirdNichtVerfolgt() {
        QFETCH(QString, ziel);
        if (::geteuid() != 0)
            QSKIP("planting another user's link needs root");
        const QString geteilt = pfad(QStringLiteral("geteilt"));
        const QString privat = pfad(QStringLiteral("privat"));
        const QString notizen = privat + QStringLiteral("/notizen");
        const QString gepflanzt = geteilt + QStringLiteral("/x.lab");
        QVERIFY(QDir().mkdir(geteilt) && QDir().mkdir(privat));
        QVERIFY(rechteSetzen(geteilt, 01777)); // root's, like the system's temporary folder
        QVERIFY(rechteSetzen(privat, 0700));
        QVERIFY(schreibeAlles(notizen, "geheime Notizen"));
        QVERIFY(rechteSetzen(notizen, 0600));
        const QByteArray name = QFile::encodeName(gepflanzt);
        QVERIFY(::symlink(QFile::encodeName(privat + u'/' + ziel).constData(), name.constData()) ==
                0);
        QVERIFY(::lchown(name.constData(), test::Niemand, test::Niemand) == 0);

        ProgrammMit<MitEchtemSpeicherdialog> p(4711u);
        p.irrgarten.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.irrgarten.KonstruierenClick();
        const Zustand vorher(p);
        bool gefragt = false;
        beimNaechstenDialog<QFileDialog>([&](QFileDialog& d) {
            auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(feld);
            feld->setText(gepflanzt);
            // Where the machine's own rule for shared folders is off, Qt sees the
            // file behind the link and asks before replacing it: yes.
            QTimer::singleShot(0, &d, [&] {
                if (auto* frage = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    gefragt = true;
                    frage->button(QMessageBox::Yes)->click();
                }
            });
            static_cast<QDialog&>(d).accept(); // as the dialog's own "Speichern" button
        });
        p.irrgarten.SpeichernClick();

        QCOMPARE(p.umgebung.fehlerboxen, QStringList{QStringLiteral("Dateizugriff verweigert.")});
        QCOMPARE(vorher.unterschiede(Zustand(p)).join(u','), QString());
        QCOMPARE(leseAlles(notizen), QByteArray("geheime Notizen"));
        QCOMPARE(eintraege(privat), QStringList{QStringLiteral("notizen")});
        QCOMPARE(eintraege(geteilt), QStringList{QStringLiteral("x.lab")});
        QCOMPARE(QFile::symLinkTarget(gepflanzt), privat + u'/' + ziel);
        qInfo("Qt's overwrite question %s", gefragt ? "came and was answered yes" : "did not come");
    }

    void einGescheitertesOeffnenAendertNichts_data() {
        QTest::addColumn<Oeffnenfall>("fall");
        QTest::addColumn<int>("laenge"); // what is left of a shortened file
        QTest::addColumn<QString>("meldung");

        QTest::newRow("removed") << Oeffnenfall::Entfernt << 0 << Fehler103;
        for (int laenge : {0, 35, 36, 20035})
            QTest::addRow("shortened to %d bytes", laenge)
                << Oeffnenfall::Gekuerzt << laenge << DateiendeText;
        QTest::newRow("replaced by a folder") << Oeffnenfall::WirdOrdner << 0 << Fehler103;
        QTest::newRow("unreadable") << Oeffnenfall::Unlesbar << 0 << Fehler103;
        QTest::newRow("folder cannot be entered")
            << Oeffnenfall::OrdnerVerschlossen << 0 << Fehler103;
        QTest::newRow("named pipe") << Oeffnenfall::Rohr << 0 << Fehler103;
    }

    void einGescheitertesOeffnenAendertNichts() {
        QFETCH(Oeffnenfall, fall);
        QFETCH(int, laenge);
        QFETCH(QString, meldung);

        const QString ordner = pfad(QStringLiteral("quelle"));
        QVERIFY(QDir().mkdir(ordner));
        const QString datei = ordner + QStringLiteral("/fremd.lab");
        const QByteArray fremd = dateiBytes(fremdesLabyrinth());
        QVERIFY(schreibeAlles(datei, fremd));

        Dateiprogramm p;
        p.konstruieren();
        QCOMPARE(p.umgebung.fehlerboxen, QStringList{});

        bool alsNiemand = false;
        switch (fall) {
        case Oeffnenfall::Entfernt:
            p.umgebung.nachDemOeffnenDialog = [&] { QFile::remove(datei); };
            break;
        case Oeffnenfall::Gekuerzt:
            p.umgebung.nachDemOeffnenDialog = [&] { QFile::resize(datei, laenge); };
            break;
        case Oeffnenfall::WirdOrdner:
            p.umgebung.nachDemOeffnenDialog = [&] {
                QFile::remove(datei);
                QDir().mkdir(datei);
            };
            break;
        case Oeffnenfall::Unlesbar:
            QVERIFY(rechteSetzen(datei, 0));
            alsNiemand = true;
            break;
        case Oeffnenfall::OrdnerVerschlossen:
            QVERIFY(rechteSetzen(datei, 0644));
            QVERIFY(rechteSetzen(ordner, 0700));
            alsNiemand = true;
            break;
        case Oeffnenfall::Rohr:
            QVERIFY(QFile::remove(datei));
            QVERIFY(::mkfifo(QFile::encodeName(datei).constData(), 0666) == 0);
            break;
        }

        const auto befehl = [&] {
            const Zustand z(p);
            p.oeffnen(datei);
            return ergebnis(nurFehlerbox(p, z, meldung));
        };
        QCOMPARE(alsNiemand ? test::alsNiemand(befehl) : befehl(), 0);
    }

    // Opening reads only: neither write protection nor another program's lock
    // keeps a file from opening.
    void schreibgeschuetzteUndGesperrteDateienOeffnenSich() {
        const QString datei = pfad(QStringLiteral("geschuetzt.lab"));
        const Labyrinthbild fremd = fremdesLabyrinth();
        QVERIFY(schreibeAlles(datei, dateiBytes(fremd)));
        QVERIFY(rechteSetzen(datei, 0444));
        // A record lock belongs to this process alone, not to the child that opens.
        const int fd = ::open(QFile::encodeName(datei).constData(), O_RDWR);
        QVERIFY(fd >= 0);
        struct flock sperre {};
        sperre.l_type = F_WRLCK;
        sperre.l_whence = SEEK_SET;
        QVERIFY(::fcntl(fd, F_SETLK, &sperre) == 0);

        Dateiprogramm p;
        p.konstruieren();
        const int r = test::alsNiemand([&] {
            p.oeffnen(datei);
            if (!p.umgebung.fehlerboxen.isEmpty())
                return ergebnis(p.umgebung.fehlerboxen.front());
            return ergebnis(p.daten().Zellen == fremd.zellen &&
                                    p.einstellungen.EditBreite->value() == 33
                                ? QString()
                                : QStringLiteral("not loaded"));
        });
        ::close(fd);
        QCOMPARE(r, 0);
    }

    void kopfwerteOeffnenBegrenztOderWerdenAbgewiesen_data() {
        QTest::addColumn<int>("feld"); // index of the header value in file order
        QTest::addColumn<int>("wert");
        QTest::addColumn<Kopferwartung>("erwartet");

        const auto zeile = [](const char* name, int feld, int wert, const Kopferwartung& e) {
            QTest::addRow("%s = %d", name, wert) << feld << wert << e;
        };
        const Kopferwartung g = Grund;
        zeile("EingangSpalte", 0, Kleinste, Uebergelaufen);
        zeile("EingangSpalte", 0, -1, g.mitEingang(Feld{-3, 0}, Oben));
        zeile("EingangSpalte", 0, 0, g.mitEingang(Feld{-1, 0}, Oben));
        zeile("EingangSpalte", 0, Groesste, Uebergelaufen);
        for (int wert : {Kleinste, -1, 0, Groesste}) {
            zeile("EingangZeile", 1, wert, g);  // not used by a top entrance
            zeile("AusgangSpalte", 2, wert, g); // not used by a right exit
        }
        zeile("AusgangZeile", 3, Kleinste, Uebergelaufen);
        zeile("AusgangZeile", 3, -1, g.mitAusgang(Feld{24, -3}, Rechts));
        zeile("AusgangZeile", 3, 0, g.mitAusgang(Feld{24, -1}, Rechts));
        zeile("AusgangZeile", 3, Groesste, Uebergelaufen);
        zeile("Breite", 4, Kleinste, Uebergelaufen);
        zeile("Breite", 4, -1, g.mitAusgang(Feld{-2, 7}, Rechts).mitGroessen(5, 8, 11));
        zeile("Breite", 4, 0, g.mitAusgang(Feld{0, 7}, Rechts).mitGroessen(5, 8, 11));
        zeile("Breite", 4, 4, g.mitAusgang(Feld{8, 7}, Rechts).mitGroessen(5, 8, 11));
        zeile("Breite", 4, 51, g.mitAusgang(Feld{102, 7}, Rechts).mitGroessen(50, 8, 11));
        zeile("Breite", 4, 100, g.mitAusgang(Feld{200, 7}, Rechts).mitGroessen(50, 8, 11));
        zeile("Breite", 4, Groesste, Uebergelaufen);
        zeile("Laenge", 5, Kleinste, g.mitGroessen(12, 5, 11));
        zeile("Laenge", 5, -1, g.mitGroessen(12, 5, 11));
        zeile("Laenge", 5, 0, g.mitGroessen(12, 5, 11));
        zeile("Laenge", 5, 51, g.mitGroessen(12, 50, 11));
        zeile("Laenge", 5, 99, g.mitGroessen(12, 50, 11));
        zeile("Laenge", 5, Groesste, g.mitGroessen(12, 50, 11));
        zeile("Ganghoehe", 6, Kleinste, g.mitGroessen(12, 8, 4));
        zeile("Ganghoehe", 6, -1, g.mitGroessen(12, 8, 4));
        zeile("Ganghoehe", 6, 0, g.mitGroessen(12, 8, 4));
        zeile("Ganghoehe", 6, 3, g.mitGroessen(12, 8, 4));
        zeile("Ganghoehe", 6, 25, g.mitGroessen(12, 8, 24));
        zeile("Ganghoehe", 6, Groesste, g.mitGroessen(12, 8, 24));
        // A side outside 0..3 is clamped by the choice and keeps its field.
        zeile("EingangSeite", 7, Kleinste, g.mitEingang(std::nullopt, -1));
        zeile("EingangSeite", 7, -2, g.mitEingang(std::nullopt, -1));
        zeile("EingangSeite", 7, -1, g.mitEingang(std::nullopt, -1));
        zeile("EingangSeite", 7, 1, g.mitEingang(Feld{24, 1}, Rechts));
        zeile("EingangSeite", 7, 2, g.mitEingang(Feld{5, 16}, Unten));
        zeile("EingangSeite", 7, 3, g.mitEingang(Feld{0, 1}, Links));
        zeile("EingangSeite", 7, 4, g.mitEingang(std::nullopt, Links));
        zeile("EingangSeite", 7, Groesste, g.mitEingang(std::nullopt, Links));
        zeile("AusgangSeite", 8, Kleinste, g.mitAusgang(std::nullopt, -1));
        zeile("AusgangSeite", 8, -1, g.mitAusgang(std::nullopt, -1));
        zeile("AusgangSeite", 8, 0, g.mitAusgang(Feld{23, 0}, Oben));
        zeile("AusgangSeite", 8, 2, g.mitAusgang(Feld{23, 16}, Unten));
        zeile("AusgangSeite", 8, 3, g.mitAusgang(Feld{0, 7}, Links));
        zeile("AusgangSeite", 8, 4, g.mitAusgang(std::nullopt, Links));
        zeile("AusgangSeite", 8, Groesste, g.mitAusgang(std::nullopt, Links));
    }

    void kopfwerteOeffnenBegrenztOderWerdenAbgewiesen() {
        QFETCH(int, feld);
        QFETCH(int, wert);
        QFETCH(Kopferwartung, erwartet);

        Labyrinthbild bild = fremdesLabyrinth();
        bild.kopf = Grundkopf;
        std::int32_t* felder[] = {
            &bild.kopf.EingangSpalte, &bild.kopf.EingangZeile, &bild.kopf.AusgangSpalte,
            &bild.kopf.AusgangZeile,  &bild.kopf.Breite,       &bild.kopf.Laenge,
            &bild.kopf.Ganghoehe,     &bild.kopf.EingangSeite, &bild.kopf.AusgangSeite};
        *felder[feld] = wert;
        const QString datei = pfad(QStringLiteral("kopf.lab"));
        QVERIFY(schreibeAlles(datei, dateiBytes(bild)));

        Dateiprogramm p;
        p.konstruieren();
        const Zustand vorher(p);
        p.oeffnen(datei);

        if (!erwartet.fehler.isEmpty()) {
            const QString fehler = nurFehlerbox(p, vorher, erwartet.fehler);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
            return;
        }
        QCOMPARE(p.umgebung.fehlerboxen, QStringList{});
        const Labyrinthdaten& d = p.daten();
        const Oeffnungen& o = p.oeffnung();
        const TEinstellungen& e = p.einstellungen;
        // The record keeps the file's values, the settings show them clamped.
        QVERIFY(d.Zellen == bild.zellen);
        QCOMPARE(d.Breite, bild.kopf.Breite);
        QCOMPARE(d.Laenge, bild.kopf.Laenge);
        QCOMPARE(d.Ganghoehe, bild.kopf.Ganghoehe);
        QCOMPARE(o.EingangSpalte, bild.kopf.EingangSpalte);
        QCOMPARE(o.EingangZeile, bild.kopf.EingangZeile);
        QCOMPARE(o.AusgangSpalte, bild.kopf.AusgangSpalte);
        QCOMPARE(o.AusgangZeile, bild.kopf.AusgangZeile);
        const Feld eingang =
            erwartet.eingang.value_or(Feld{vorher.oeffnung.EingangX, vorher.oeffnung.EingangY});
        const Feld ausgang =
            erwartet.ausgang.value_or(Feld{vorher.oeffnung.AusgangX, vorher.oeffnung.AusgangY});
        QCOMPARE(o.EingangX, eingang.x);
        QCOMPARE(o.EingangY, eingang.y);
        QCOMPARE(o.AusgangX, ausgang.x);
        QCOMPARE(o.AusgangY, ausgang.y);
        QCOMPARE(e.EditBreite->value(), erwartet.breite);
        QCOMPARE(e.EditLaenge->value(), erwartet.laenge);
        QCOMPARE(e.EditGang->value(), erwartet.gang);
        QCOMPARE(e.EingangWahl->itemIndex(), erwartet.eingangIndex);
        QCOMPARE(e.AusgangWahl->itemIndex(), erwartet.ausgangIndex);
        QCOMPARE(p.gitter().colCount(), 2 * erwartet.breite + 1);
        QCOMPARE(p.gitter().rowCount(), 2 * erwartet.laenge + 1);
        QCOMPARE(p.gitter().fieldWidth(), erwartet.gang);
        QVERIFY(!e.EditBreite->isEnabled() && !e.EditLaenge->isEnabled() &&
                !e.EingangWahl->isEnabled() && !e.AusgangWahl->isEnabled());

        // The loaded maze can be drawn, searched and saved like any other.
        p.irrgarten.WegsucheClick();
        QCOMPARE(p.umgebung.fehlerboxen, QStringList{});
        const QString zurueck = pfad(QStringLiteral("zurueck.lab"));
        p.speichern(zurueck);
        QCOMPARE(p.umgebung.fehlerboxen, QStringList{});
        Labyrinthbild gespeichert = bild;
        gespeichert.kopf.EingangSeite = erwartet.eingangIndex;
        gespeichert.kopf.AusgangSeite = erwartet.ausgangIndex;
        QVERIFY(leseAlles(zurueck) == dateiBytes(gespeichert));
    }

    void jederZellwertOeffnetUndWirdNachDerRegelGemalt_data() {
        QTest::addColumn<int>("wert");
        // The field colour of the left border, the top border, the wall to the
        // right and the wall below cell (1, 1): true for passage.
        QTest::addColumn<bool>("links");
        QTest::addColumn<bool>("oben");
        QTest::addColumn<bool>("rechts");
        QTest::addColumn<bool>("unten");

        QTest::newRow("-2147483648") << Kleinste << false << false << true << true;
        QTest::newRow("-8") << -8 << false << false << true << true;
        QTest::newRow("-1") << -1 << false << true << true << true;
        QTest::newRow("0") << 0 << false << false << false << false;
        QTest::newRow("7") << 7 << false << true << true << true;
        QTest::newRow("8") << 8 << true << false << false << false;
        QTest::newRow("13") << 13 << true << true << false << true;
        QTest::newRow("15") << 15 << true << true << true << true;
        QTest::newRow("16") << 16 << true << false << true << true;
        QTest::newRow("17") << 17 << true << true << true << true;
        QTest::newRow("252645135") << 252645135 << true << true << true << true;
        QTest::newRow("2147483647") << Groesste << true << true << true << true;
    }

    // Any cell value opens and is drawn by the field colour rule, read back from
    // the grid as the search sees it.
    void jederZellwertOeffnetUndWirdNachDerRegelGemalt() {
        QFETCH(int, wert);
        QFETCH(bool, links);
        QFETCH(bool, oben);
        QFETCH(bool, rechts);
        QFETCH(bool, unten);

        Labyrinthbild bild = fremdesLabyrinth();
        bild.zellen[0] = wert;
        bild.zellen[1] = 0;   // cell (1, 2), below: its bits must not matter
        bild.zellen[100] = 0; // cell (2, 1), to the right
        const QString datei = pfad(QStringLiteral("zellen.lab"));
        QVERIFY(schreibeAlles(datei, dateiBytes(bild)));

        Dateiprogramm p;
        p.konstruieren();
        p.oeffnen(datei);
        QCOMPARE(p.umgebung.fehlerboxen, QStringList{});
        QCOMPARE(p.daten().Zellen[0], wert);

        const Farbgitter gelesen = bildschirm(p.irrgarten);
        const auto rolle = [](bool passage) { return passage ? farben::Gelb : farben::Blau; };
        QCOMPARE(gelesen.at(1, 1), farben::Gelb);
        QCOMPARE(gelesen.at(0, 0), farben::Blau);
        QCOMPARE(gelesen.at(0, 1), rolle(links));
        QCOMPARE(gelesen.at(1, 0), rolle(oben));
        QCOMPARE(gelesen.at(2, 1), rolle(rechts));
        QCOMPARE(gelesen.at(1, 2), rolle(unten));

        p.irrgarten.WegsucheClick();
        QCOMPARE(p.umgebung.fehlerboxen, QStringList{});
    }
};

QTEST_MAIN(DateifehlerTest)
#include "DateifehlerTest.moc"
