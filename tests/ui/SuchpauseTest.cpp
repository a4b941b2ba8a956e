// The mouse's search and the close request: the close question pauses the
// search, "Nein" lets it go on to the end it has undisturbed, "Ja" ends the
// program at once whatever windows are open; input that reaches the program
// during the search acts neither then nor afterwards, and another window's close
// box is refused. The end of the session asks the same question, cancels the end
// unless the answer is "Ja", and a "Ja" is not asked for again.

#include "Bedienung.h"
#include "Bildschirm.h"
#include "Irrgartenhilfen.h"
#include "Testumgebung.h"
#include "Zustand.h"

#include "display/Texte.h"
#include "ui/plattform/DesktopUmgebung.h"
#include "ui/plattform/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <private/qsessionmanager_p.h>
#include <qpa/qplatformsessionmanager.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using namespace zw;

namespace {

// Where a close request comes from.
enum class Anfrage { Schliessfeld, Sitzungsende };

constexpr int AnfrageSchritt = 5; // the step in whose wait the request arrives

const QString Frage = QString::fromUtf8(texte::BeendenFrage);
const QString Hinweis = QString::fromUtf8(texte::WirdGeschlossen);

// The maze of seed 1 with 5 x 5 cells, to be searched with animation at a wait of
// 7 ms (the recording environment waits no time), in a main window on the screen.
void animierteSucheVorbereiten(Programm& p) {
    saatEinsLabyrinth(p);
    p.einstellungen.Animation->setChecked(true);
    p.einstellungen.WTime->setText(QStringLiteral("7"));
    p.irrgarten.show();
}

// The main window and the settings window beside it, both on the screen.
bool mitEinstellungenZeigen(Programm& p) {
    p.einstellungen.show();
    return QTest::qWaitForWindowExposed(&p.irrgarten) &&
           QTest::qWaitForWindowExposed(&p.einstellungen);
}

// What a search command left: the texts of its messages, its waits, and the whole
// state with the screen.
struct Ergebnis {
    QStringList meldungen;
    int schritte;
    Zustand zustand;
};

Ergebnis suchen(Programm& p) {
    p.umgebung.meldungen.clear();
    p.umgebung.wartezeiten.clear();
    p.menuepunkt(u"Wegsuche").trigger();
    QStringList texte;
    for (const GezeigteMeldung& m : p.umgebung.meldungen)
        texte << m.text;
    return {texte, static_cast<int>(p.umgebung.wartezeiten.size()), Zustand(p)};
}

// A close request as the desktop makes it: the close box's through the window
// system, as a spontaneous close event, or the end of the session through the
// handler the session manager's signal reaches. True when the program may end.
bool schliessenAnfragen(TIrrgarten& i, Anfrage anfrage) {
    if (anfrage == Anfrage::Sitzungsende)
        return i.beendenFragen();
    return i.windowHandle()->close();
}

// Makes the request arrive while the mouse waits after step `schritt`: it is
// delivered with the other events the wait lets through.
void inDerWarteZeit(Programm& p, int schritt, std::function<void()> anfrage) {
    p.umgebung.beimWarten = [&p, schritt, anfrage] {
        if (p.umgebung.wartezeiten.size() == schritt)
            QTimer::singleShot(0, &p.irrgarten, anfrage);
    };
}

// A key as the window system delivers it: to the open menu while one is, else to
// the window.
void tippen(QWindow* fenster, Qt::Key taste, Qt::KeyboardModifiers mit = Qt::NoModifier) {
    QWidget* menue = QApplication::activePopupWidget();
    QTest::keyClick(menue ? menue->windowHandle() : fenster, taste, mit);
}

// Ends the test program with a message when the event loop has not ended in
// time: a loop that spins never comes back to report it.
class Wachhund {
public:
    explicit Wachhund(std::chrono::seconds frist)
        : faden_([this, frist] {
              std::unique_lock<std::mutex> sperre(m_);
              if (!cv_.wait_for(sperre, frist, [this] { return fertig_; })) {
                  std::fputs("FAIL: the event loop did not end after the close question\n", stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Wachhund() {
        {
            const std::lock_guard<std::mutex> sperre(m_);
            fertig_ = true;
        }
        cv_.notify_one();
        faden_.join();
    }
    Wachhund(const Wachhund&) = delete;
    Wachhund& operator=(const Wachhund&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool fertig_ = false;
    std::thread faden_;
};

// The session manager's side of the end of a session, put where the platform's
// would be: it lets the program ask its user and records what the program then
// tells it. On the offscreen platform the session manager allows no questions.
class Sitzungsverwalter : public QPlatformSessionManager {
public:
    Sitzungsverwalter() : QPlatformSessionManager(QString(), QString()) {}
    bool allowsInteraction() override { return true; }
    void release() override { ++freigegeben; }
    void cancel() override { ++abgebrochen; }
    int freigegeben = 0;
    int abgebrochen = 0;
};

// The end of the session as the desktop announces it: the application's session
// manager emits commitDataRequest, with the platform's part played by `verwalter`.
void sitzungBeenden(Sitzungsverwalter& verwalter) {
    QGuiApplicationPrivate* anwendung = QGuiApplicationPrivate::instance();
    auto* d = static_cast<QSessionManagerPrivate*>(QObjectPrivate::get(anwendung->session_manager));
    QPlatformSessionManager* bisher = std::exchange(d->platformSessionManager, &verwalter);
    anwendung->commitData();
    d->platformSessionManager = bisher;
}

} // namespace

Q_DECLARE_METATYPE(Anfrage)
Q_DECLARE_METATYPE(zw::Antwort)

class SuchpauseTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frageHaeltDieSucheAn_data() {
        QTest::addColumn<Anfrage>("anfrage");
        QTest::addColumn<Antwort>("antwort");
        QTest::newRow("Schließfeld, Nein") << Anfrage::Schliessfeld << Antwort::Nein;
        QTest::newRow("Schließfeld, Ja") << Anfrage::Schliessfeld << Antwort::Ja;
        QTest::newRow("Sitzungsende, Nein") << Anfrage::Sitzungsende << Antwort::Nein;
        QTest::newRow("Sitzungsende, Ja") << Anfrage::Sitzungsende << Antwort::Ja;
    }
    // The close question comes in the wait the request arrives in, before any
    // further step. After "Nein" the search goes on from there to its end: the
    // same waits, result message and screen as the search undisturbed. After "Ja"
    // and the notice the walk stops there, with no result.
    void frageHaeltDieSucheAn() {
        QFETCH(Anfrage, anfrage);
        QFETCH(Antwort, antwort);
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        const Ergebnis ungestoert = suchen(p);
        QCOMPARE(ungestoert.meldungen, QStringList{QString::fromUtf8(texte::Gefunden).arg(145)});

        p.umgebung.antworten = {antwort};
        qsizetype schritteBeiDerFrage = -1;
        p.umgebung.beiMeldung = [&](const GezeigteMeldung& m) {
            if (m.art == Meldungsart::Bestaetigung)
                schritteBeiDerFrage = p.umgebung.wartezeiten.size();
        };
        std::optional<bool> endeErlaubt;
        inDerWarteZeit(p, AnfrageSchritt,
                       [&] { endeErlaubt = schliessenAnfragen(p.irrgarten, anfrage); });
        const Ergebnis gestoert = suchen(p);

        QCOMPARE(schritteBeiDerFrage, AnfrageSchritt);
        QCOMPARE(endeErlaubt, std::optional<bool>(antwort == Antwort::Ja));
        if (antwort == Antwort::Nein) {
            QCOMPARE(gestoert.meldungen, QStringList{Frage} + ungestoert.meldungen);
            QCOMPARE(gestoert.schritte, ungestoert.schritte);
            QCOMPARE(gestoert.zustand.unterschiede(ungestoert.zustand), QStringList{});
            QVERIFY(p.irrgarten.isVisible());
        } else {
            QCOMPARE(gestoert.meldungen, (QStringList{Frage, Hinweis}));
            QCOMPARE(gestoert.schritte, AnfrageSchritt);
            QVERIFY(!p.suche().Gefunden);
            // The close box closes the window; the session's end is the desktop's.
            QCOMPARE(p.irrgarten.isVisible(), anfrage == Anfrage::Sitzungsende);
        }
        p.irrgarten.hide();
    }

    void eineZweiteAnfrageWaehrendDerFrageFragtNichts_data() {
        QTest::addColumn<Anfrage>("zweite");
        QTest::addColumn<Antwort>("antwort");
        QTest::newRow("Schließfeld, Ja") << Anfrage::Schliessfeld << Antwort::Ja;
        QTest::newRow("Sitzungsende, Ja") << Anfrage::Sitzungsende << Antwort::Ja;
        QTest::newRow("Schließfeld, Nein") << Anfrage::Schliessfeld << Antwort::Nein;
        QTest::newRow("Sitzungsende, Nein") << Anfrage::Sitzungsende << Antwort::Nein;
    }
    // A second request while the close question is up asks nothing more, and the
    // session's end is refused then; the one question's answer decides: "Ja"
    // ends, "Nein" lets the search go on to its end.
    void eineZweiteAnfrageWaehrendDerFrageFragtNichts() {
        QFETCH(Anfrage, zweite);
        QFETCH(Antwort, antwort);
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        const Ergebnis ungestoert = suchen(p);

        p.umgebung.antworten = {antwort};
        bool zweiteGestellt = false;
        std::optional<bool> zweiteErlaubt;
        p.umgebung.beiMeldung = [&](const GezeigteMeldung& m) {
            if (m.art != Meldungsart::Bestaetigung || zweiteGestellt)
                return;
            zweiteGestellt = true;
            zweiteErlaubt = schliessenAnfragen(p.irrgarten, zweite);
        };
        inDerWarteZeit(p, AnfrageSchritt,
                       [&] { schliessenAnfragen(p.irrgarten, Anfrage::Schliessfeld); });
        const Ergebnis e = suchen(p);

        QVERIFY(zweiteErlaubt.has_value());
        if (zweite == Anfrage::Sitzungsende)
            QCOMPARE(*zweiteErlaubt, false);
        if (antwort == Antwort::Ja) {
            QCOMPARE(e.meldungen, (QStringList{Frage, Hinweis}));
            QCOMPARE(e.schritte, AnfrageSchritt);
            QVERIFY(!p.irrgarten.isVisible());
        } else {
            QCOMPARE(e.meldungen, QStringList{Frage} + ungestoert.meldungen);
            QCOMPARE(e.schritte, ungestoert.schritte);
            QCOMPARE(e.zustand.unterschiede(ungestoert.zustand), QStringList{});
            p.irrgarten.hide();
        }
    }

    // Keys, an access key with its menu item, and a click that reach the program
    // through the window system during a search act neither then nor after it;
    // the same keys and click given after the search do.
    void eingabenWaehrendDerSucheWirkenNie() {
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(mitEinstellungenZeigen(p));
        // Keys in the settings window go to the wait time.
        p.einstellungen.WTime->setFocus();
        // Menu shortcuts act in the active window; the user makes the one typed
        // into the active one, as a click does through the window manager.
        const auto aktivieren = [](QWidget& fenster) {
            fenster.activateWindow();
            return QTest::qWaitForWindowActive(&fenster);
        };
        QVERIFY(aktivieren(p.irrgarten));
        QWindow* haupt = p.irrgarten.windowHandle();
        QWindow* einstellungen = p.einstellungen.windowHandle();
        const QPoint animation = p.einstellungen.Animation->mapTo(
            &p.einstellungen, p.einstellungen.Animation->rect().center());

        bool sucheLaeuft = true;
        std::optional<bool> anleitungInDerSuche;
        beimNaechstenDialog<TRegelnBox>([&](TRegelnBox& d) {
            anleitungInDerSuche = sucheLaeuft;
            d.reject();
        });
        QStringList waehrend;
        p.umgebung.beimWarten = [&] {
            if (p.umgebung.wartezeiten.size() == 3) {
                tippen(haupt, Qt::Key_H, Qt::AltModifier);
                tippen(haupt, Qt::Key_T);
                aktivieren(p.einstellungen);
                tippen(einstellungen, Qt::Key_End);
                tippen(einstellungen, Qt::Key_5);
                QTest::mouseClick(einstellungen, Qt::LeftButton, Qt::NoModifier, animation);
            }
            waehrend << p.einstellungen.WTime->text() +
                            (p.einstellungen.Animation->isChecked() ? QStringLiteral(" an")
                                                                    : QStringLiteral(" aus")) +
                            (p.menuepunkt(u"Hilfe").menu()->isVisible()
                                 ? QStringLiteral(", Hilfe offen")
                                 : QString());
        };
        const Ergebnis e = suchen(p);
        sucheLaeuft = false;

        QCOMPARE(e.meldungen, QStringList{QString::fromUtf8(texte::Gefunden).arg(145)});
        QCOMPARE(waehrend, QStringList(e.schritte, QStringLiteral("7 an")));
        QTest::qWait(100);
        QVERIFY(!anleitungInDerSuche.has_value());
        QVERIFY(!p.menuepunkt(u"Hilfe").menu()->isVisible());
        QCOMPARE(p.einstellungen.WTime->text(), QStringLiteral("7"));
        QVERIFY(p.einstellungen.Animation->isChecked());

        // The same input now: Alt+H opens the menu, T its "Tips", the click and
        // the keys reach the settings window.
        QVERIFY(aktivieren(p.irrgarten));
        tippen(haupt, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(p.menuepunkt(u"Hilfe").menu()->isVisible());
        tippen(haupt, Qt::Key_T);
        QTRY_COMPARE(anleitungInDerSuche, std::optional<bool>(false));
        QVERIFY(aktivieren(p.einstellungen));
        tippen(einstellungen, Qt::Key_End);
        tippen(einstellungen, Qt::Key_5);
        QCOMPARE(p.einstellungen.WTime->text(), QStringLiteral("75"));
        QTest::mouseClick(einstellungen, Qt::LeftButton, Qt::NoModifier, animation);
        QVERIFY(!p.einstellungen.Animation->isChecked());
        p.einstellungen.hide();
        p.irrgarten.hide();
    }

    // A wait of 0 typed into the settings window, where it stands while the user
    // goes over to the main window, gives an animated search without a pause:
    // every step painted, each with a wait of 0, and the result and final screen
    // of the search with a wait.
    void eineWartezeitNullMaltJedenSchrittOhnePause() {
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(mitEinstellungenZeigen(p));
        const Ergebnis mitWarten = suchen(p);

        p.einstellungen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.einstellungen));
        p.einstellungen.WTime->setFocus();
        QTest::keyClick(p.einstellungen.WTime, Qt::Key_End);
        QTest::keyClick(p.einstellungen.WTime, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(p.einstellungen.WTime, Qt::Key_0);
        p.irrgarten.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.irrgarten));
        QCOMPARE(p.einstellungen.WTime->text(), QStringLiteral("0"));

        // The program's own wait, for the time asked.
        p.umgebung.beimWarten = [&p] { schrittWarten(p.umgebung.wartezeiten.back()); };
        const Ergebnis ohneWarten = suchen(p);

        QCOMPARE(p.umgebung.fehlerboxen, QList<QString>{});
        QCOMPARE(ohneWarten.meldungen, mitWarten.meldungen);
        QCOMPARE(p.umgebung.wartezeiten, QList<int>(mitWarten.schritte, 0));
        QCOMPARE(ohneWarten.zustand.unterschiede(mitWarten.zustand),
                 QStringList{QStringLiteral("values of the settings")});
        p.einstellungen.hide();
        p.irrgarten.hide();
    }

    // The settings window's close box during a search is refused, not only
    // swallowed: the window system hears that the window stays, and it does.
    void andereFensterBleibenOffen() {
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(mitEinstellungenZeigen(p));
        const Ergebnis ungestoert = suchen(p);

        std::optional<bool> geschlossen;
        bool offenDanach = false;
        inDerWarteZeit(p, AnfrageSchritt, [&] {
            geschlossen = p.einstellungen.windowHandle()->close();
            offenDanach = p.einstellungen.isVisible();
        });
        const Ergebnis e = suchen(p);

        QCOMPARE(geschlossen, std::optional<bool>(false));
        QVERIFY(offenDanach);
        QVERIFY(p.einstellungen.isVisible());
        QCOMPARE(e.meldungen, ungestoert.meldungen);
        QCOMPARE(e.schritte, ungestoert.schritte);
        p.einstellungen.hide();
        p.irrgarten.hide();
    }

    void sitzungsendeFragtEinmal_data() {
        QTest::addColumn<bool>("waehrendDerSuche");
        QTest::addColumn<Antwort>("antwort");
        QTest::newRow("während der Suche, Ja") << true << Antwort::Ja;
        QTest::newRow("während der Suche, Nein") << true << Antwort::Nein;
        QTest::newRow("während der Suche, Frage geschlossen") << true << Antwort::Abbruch;
        QTest::newRow("ohne Suche, Ja") << false << Antwort::Ja;
        QTest::newRow("ohne Suche, Nein") << false << Antwort::Nein;
    }
    // The end of the session, as the session manager announces it, asks the close
    // question; anything but "Ja" cancels the end of the session. A "Ja" is
    // remembered: neither a further end of the session nor the close box asks
    // again, and the close box then closes. After "Nein" the close box asks anew.
    void sitzungsendeFragtEinmal() {
        QFETCH(bool, waehrendDerSuche);
        QFETCH(Antwort, antwort);
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(QTest::qWaitForWindowExposed(&p.irrgarten));
        p.umgebung.antworten = {antwort};
        Sitzungsverwalter verwalter;
        if (waehrendDerSuche) {
            inDerWarteZeit(p, AnfrageSchritt, [&] { sitzungBeenden(verwalter); });
            suchen(p);
        } else {
            sitzungBeenden(verwalter);
        }
        const QStringList gefragt =
            antwort == Antwort::Ja ? QStringList{Frage, Hinweis} : QStringList{Frage};
        QCOMPARE(p.umgebung.meldungen.size(), waehrendDerSuche && antwort != Antwort::Ja
                                                  ? 2 // and the search's result
                                                  : gefragt.size());
        QStringList texte;
        for (const GezeigteMeldung& m : p.umgebung.meldungen)
            texte << m.text;
        QCOMPARE(texte.mid(0, gefragt.size()), gefragt);
        QCOMPARE(verwalter.freigegeben, 1);
        QCOMPARE(verwalter.abgebrochen, antwort == Antwort::Ja ? 0 : 1);
        QVERIFY(p.irrgarten.isVisible());

        p.umgebung.meldungen.clear();
        p.umgebung.antworten = {Antwort::Nein};
        Sitzungsverwalter nochmal;
        sitzungBeenden(nochmal);
        const bool zu = schliessenAnfragen(p.irrgarten, Anfrage::Schliessfeld);
        if (antwort == Antwort::Ja) {
            QCOMPARE(p.umgebung.meldungen.size(), 0);
            QCOMPARE(nochmal.abgebrochen, 0);
            QVERIFY(zu);
            QVERIFY(!p.irrgarten.isVisible());
        } else {
            // The new end of the session asked, "Nein" again; the close box then too.
            QCOMPARE(p.umgebung.meldungen.size(), 2);
            QCOMPARE(nochmal.abgebrochen, 1);
            QVERIFY(!zu);
            QVERIFY(p.irrgarten.isVisible());
            p.irrgarten.hide();
        }
    }

    // Once the end of the session is agreed to during a search, the desktop's
    // close requests of the other windows, arriving in the same wait, close them:
    // nothing is held any more.
    void nachDemJaSchliesstJedesFenster() {
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(mitEinstellungenZeigen(p));
        p.umgebung.antworten = {Antwort::Ja};
        Sitzungsverwalter verwalter;
        std::optional<bool> geschlossen;
        inDerWarteZeit(p, AnfrageSchritt, [&] {
            sitzungBeenden(verwalter);
            geschlossen = p.einstellungen.windowHandle()->close();
        });
        suchen(p);
        QCOMPARE(verwalter.abgebrochen, 0);
        QCOMPARE(geschlossen, std::optional<bool>(true));
        QVERIFY(!p.einstellungen.isVisible());
        p.irrgarten.hide();
    }

    // Last, since it runs and ends the application's event loop.
    void jaUndOkBeendenDieSchleifeBinnenEinerSekunde_data() {
        QTest::addColumn<bool>("waehrendDerSuche");
        QTest::newRow("während der Suche") << true;
        QTest::newRow("ohne Suche") << false;
    }
    // With the settings window open, "Ja" and "OK" to the close question end the
    // program's event loop with 0 within a second, during a search and outside
    // one; the settings window closes with the main window.
    void jaUndOkBeendenDieSchleifeBinnenEinerSekunde() {
        QFETCH(bool, waehrendDerSuche);
        Programm p;
        animierteSucheVorbereiten(p);
        QVERIFY(mitEinstellungenZeigen(p));
        p.umgebung.antworten = {Antwort::Ja, Antwort::Ok};
        QElapsedTimer seitDemHinweis;
        p.umgebung.beiMeldung = [&](const GezeigteMeldung& m) {
            if (m.art == Meldungsart::Warnung)
                seitDemHinweis.start();
        };
        const auto schliessen = [&] { schliessenAnfragen(p.irrgarten, Anfrage::Schliessfeld); };
        if (waehrendDerSuche) {
            inDerWarteZeit(p, AnfrageSchritt, schliessen);
            QTimer::singleShot(0, &p.menuepunkt(u"Wegsuche"), &QAction::trigger);
        } else {
            QTimer::singleShot(0, &p.irrgarten, schliessen);
        }

        int status = -1;
        {
            const Wachhund wachhund(std::chrono::seconds(10));
            status = QApplication::exec();
        }
        QVERIFY(seitDemHinweis.isValid());
        const qint64 dauer = seitDemHinweis.elapsed();
        QCOMPARE(status, 0);
        QVERIFY2(dauer < 1000, qPrintable(QStringLiteral("ended %1 ms after OK").arg(dauer)));
        QVERIFY(!p.irrgarten.isVisible());
        QVERIFY(!p.einstellungen.isVisible());
        QCOMPARE(p.umgebung.meldungenDerArt(Meldungsart::Information), 0);
        if (waehrendDerSuche)
            QCOMPARE(p.umgebung.wartezeiten.size(), AnfrageSchritt);
    }
};

int main(int argc, char** argv) {
    return aufEinemBildschirm<SuchpauseTest>(argc, argv, QSize(1024, 768));
}
#include "SuchpauseTest.moc"
