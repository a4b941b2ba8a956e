// The message dialogs of the four kinds and the error box: title, icon, buttons,
// what Enter, Esc and the close box answer, and where the dialog appears.

#include "Bedienung.h"

#include "display/Texte.h"
#include "ui/plattform/Meldung.h"

#include <QApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using zw::Antwort;
using zw::Fehlerbox;
using zw::Meldungsart;
using zw::MeldungsDialog;

// Checks the message dialogs from outside, by driving real windows and reading back what they show
// and answer. Most tests build a dialog directly, show it, send keys or clicks and then read its
// answer. The others call the functions that return only once the dialog is answered, so a
// callback registered just before the call has to inspect the dialog and close it. Slots ending in
// _data supply the rows that the slot of the same name fetches, and the metatype declarations let
// the enum and optional values travel in those rows. The icon test installs its own application
// style, which stays in place afterwards.
Q_DECLARE_METATYPE(zw::Meldungsart)
Q_DECLARE_METATYPE(zw::Antwort)
Q_DECLARE_METATYPE(std::optional<zw::Antwort>)

namespace {
// Keeps the order of knoepfe() and the & of the access keys, so a comparison also catches swapped
// buttons or a lost access key.
QStringList beschriftungen(const MeldungsDialog& d) {
    QStringList texte;
    for (const QPushButton* k : d.knoepfe())
        texte << k->text();
    return texte;
}

// The icon the dialog shows.
QPixmap symbolVon(const MeldungsDialog& d) {
    // Labels that carry only text return a null pixmap and are passed over; the first label with
    // an image wins.
    for (const QLabel* feld : d.findChildren<QLabel*>())
        if (!feld->pixmap().isNull())
            return feld->pixmap();
    // Callers must rule out this null pixmap before comparing cache keys, since two null pixmaps
    // would compare as equal.
    return {};
}

// The application's style, counting how often each icon is asked for.
class ZaehlenderStil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Counts, then forwards to the base style, so the dialogs still get real icons while being
    // watched.
    QIcon standardIcon(StandardPixmap art, const QStyleOption* option,
                       const QWidget* widget) const override {
        ++aufrufe[art];
        return QProxyStyle::standardIcon(art, option, widget);
    }
    // Mutable because standardIcon is const in QStyle; an icon never asked for has no entry.
    mutable std::map<StandardPixmap, int> aufrufe;
};

// Keys are sent to QApplication::focusWidget(), which is null while no window of the application
// is active. Callers therefore verify this result before the first key.
bool zeigen(MeldungsDialog& d) {
    d.show();
    d.activateWindow();
    return QTest::qWaitForWindowActive(&d);
}
} // namespace

// QtTest runs the private slots in the order they are declared, within one process. Application
// name, style and icons already drawn carry over from one test to the next.
class PlattformMeldungTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void artenSehenAusWieVorgesehen_data() {
        QTest::addColumn<Meldungsart>("art");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<QStringList>("knoepfe");
        QTest::addColumn<QString>("standard");

        QTest::newRow("Fehler") << Meldungsart::Fehler << "Fehler"
                                << int(QStyle::SP_MessageBoxCritical)
                                << QStringList{QStringLiteral("&Wiederholen")} << "&Wiederholen";
        QTest::newRow("Information")
            << Meldungsart::Information << "Information" << int(QStyle::SP_MessageBoxInformation)
            << QStringList{QStringLiteral("OK")} << "OK";
        QTest::newRow("Bestaetigung")
            << Meldungsart::Bestaetigung << QString::fromUtf8("Bestätigung")
            << int(QStyle::SP_MessageBoxQuestion)
            << QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")} << "&Ja";
        QTest::newRow("Warnung") << Meldungsart::Warnung << "Warnung"
                                 << int(QStyle::SP_MessageBoxWarning)
                                 << QStringList{QStringLiteral("OK")} << "OK";
    }

    void artenSehenAusWieVorgesehen() {
        QFETCH(Meldungsart, art);
        QFETCH(QString, titel);
        QFETCH(int, symbol);
        QFETCH(QStringList, knoepfe);
        QFETCH(QString, standard);

        MeldungsDialog d(art, QString::fromUtf8(zw::texte::Blindfisch));
        QCOMPARE(d.windowTitle(), titel);
        QCOMPARE(int(d.symbol()), symbol);
        QCOMPARE(d.text(), QString::fromUtf8(zw::texte::Blindfisch));
        QCOMPARE(beschriftungen(d), knoepfe);
        // Compares every button, not just the expected one: for the confirmation &Ja must be the
        // default and &Nein must not, so two defaults fail as well.
        for (const QPushButton* k : d.knoepfe())
            QCOMPARE(k->isDefault(), k->text() == standard);
    }

    // Enter presses the default button; Esc answers No, else OK, and does nothing in
    // the error message, which then stays open.
    void enterUndEscAntworten_data() {
        QTest::addColumn<Meldungsart>("art");
        QTest::addColumn<Antwort>("enter");
        // An empty optional means that Esc leaves the dialog open; otherwise it holds the answer
        // Esc closes with.
        QTest::addColumn<std::optional<Antwort>>("esc");

        QTest::newRow("Fehler") << Meldungsart::Fehler << Antwort::Wiederholen
                                << std::optional<Antwort>();
        QTest::newRow("Information")
            << Meldungsart::Information << Antwort::Ok << std::optional<Antwort>(Antwort::Ok);
        QTest::newRow("Bestaetigung")
            << Meldungsart::Bestaetigung << Antwort::Ja << std::optional<Antwort>(Antwort::Nein);
        QTest::newRow("Warnung") << Meldungsart::Warnung << Antwort::Ok
                                 << std::optional<Antwort>(Antwort::Ok);
    }

    void enterUndEscAntworten() {
        QFETCH(Meldungsart, art);
        QFETCH(Antwort, enter);
        QFETCH(std::optional<Antwort>, esc);

        // Enter closes this dialog, so Esc gets a fresh one below.
        MeldungsDialog mitEnter(art, QStringLiteral("Text"));
        QVERIFY(zeigen(mitEnter));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!mitEnter.isVisible());
        QCOMPARE(mitEnter.antwort(), enter);

        MeldungsDialog mitEsc(art, QStringLiteral("Text"));
        QVERIFY(zeigen(mitEsc));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // For the error kind esc is empty: the dialog must still be visible and its answer still
        // Abbruch, the value read while nothing has been answered. For the confirmation it must be
        // hidden and answer Nein.
        QCOMPARE(mitEsc.isVisible(), !esc.has_value());
        QCOMPARE(mitEsc.antwort(), esc.value_or(Antwort::Abbruch));
    }

    // The close box cancels every kind, the error message included.
    void schliessfeldBrichtAb_data() {
        QTest::addColumn<Meldungsart>("art");
        QTest::newRow("Fehler") << Meldungsart::Fehler;
        QTest::newRow("Information") << Meldungsart::Information;
        QTest::newRow("Bestaetigung") << Meldungsart::Bestaetigung;
        QTest::newRow("Warnung") << Meldungsart::Warnung;
    }

    void schliessfeldBrichtAb() {
        QFETCH(Meldungsart, art);
        MeldungsDialog d(art, QStringLiteral("Text"));
        QVERIFY(zeigen(d));
        // By default QDialog sends both Esc and closing through reject(). The error kind ignores
        // Esc but must still close here, so the two paths have to be told apart.
        QVERIFY(d.close());
        QVERIFY(!d.isVisible());
        QCOMPARE(d.antwort(), Antwort::Abbruch);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void knopfklickUndZugriffstasteAntworten() {
        MeldungsDialog geklickt(Meldungsart::Bestaetigung, QStringLiteral("Willst du?"));
        QVERIFY(zeigen(geklickt));
        // Clicks the button that is not the default, so the answer cannot come from the default by
        // accident.
        QTest::mouseClick(geklickt.knopf(Antwort::Nein), Qt::LeftButton);
        QCOMPARE(geklickt.antwort(), Antwort::Nein);
        // Asking for an answer the kind does not offer gives a null pointer, so callers must know
        // the kind before using the result.
        QCOMPARE(geklickt.knopf(Antwort::Ok), nullptr);

        // A button's letter answers, with or without Alt.
        for (const auto mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            MeldungsDialog getippt(Meldungsart::Bestaetigung, QStringLiteral("Willst du?"));
            QVERIFY(zeigen(getippt));
            // Qt binds the letter after & to Alt plus that letter; the round without a modifier
            // checks handling beyond that shortcut.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, mods);
            QTRY_COMPARE(getippt.antwort(), Antwort::Nein); // Alt animates the click
            QVERIFY(!getippt.isVisible());
        }
    }

    // Shown modally: at the given top-left corner, or centred on the screen's free
    // area, as every centred window is.
    void zeigeMeldungPlatziertOderZentriert() {
        QPoint gesehen;
        // The position is noted while the dialog is open, and the click then ends the modal call
        // with Ok. Without a callback that closes the dialog, zeigeMeldung would not return.
        zw::beimNaechstenDialog<MeldungsDialog>([&](MeldungsDialog& d) {
            gesehen = d.pos();
            d.knopf(Antwort::Ok)->click();
        });
        QCOMPARE(zw::zeigeMeldung(nullptr, Meldungsart::Information,
                                  QString::fromUtf8(zw::texte::Gefunden).arg(145), QPoint(40, 300)),
                 Antwort::Ok);
        QCOMPARE(gesehen, QPoint(40, 300));

        QPoint mitte;
        zw::beimNaechstenDialog<MeldungsDialog>([&](MeldungsDialog& d) {
            mitte = d.frameGeometry().center();
            d.close();
        });
        QCOMPARE(zw::zeigeMeldung(nullptr, Meldungsart::Bestaetigung,
                                  QString::fromUtf8(zw::texte::BeendenFrage)),
                 Antwort::Abbruch);
        const QPoint schirmmitte = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Halving odd and even sizes can shift a centre by a pixel. manhattanLength adds both
        // axes, so one pixel off in a single direction passes, but one in each does not.
        QVERIFY2((mitte - schirmmitte).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(mitte.x()).arg(mitte.y())));
    }

    void platzierteMeldungBleibtGanzAufDemSchirm_data() {
        // Offsets of the asked corner from the bottom-right corner of the test
        // platform's 800 x 800 screen, and whether each side must move.
        QTest::addColumn<QPoint>("abstand");
        QTest::addColumn<bool>("nachLinks");
        QTest::addColumn<bool>("nachOben");
        // On a screen starting at 0,0 this asks for (100, 801), below the last row 799.
        QTest::newRow("unter dem Schirm") << QPoint(-700, 1) << false << true;
        QTest::newRow("am unteren Rand") << QPoint(-700, -10) << false << true;
        QTest::newRow("rechts daneben") << QPoint(-20, -300) << true << false;
        QTest::newRow("rechts unten") << QPoint(-20, -10) << true << true;
        // Asks for (100, 500), which leaves 700 by 300 pixels, so the message must stay exactly
        // there.
        QTest::newRow("passt") << QPoint(-700, -300) << false << false;
    }

    // The search result is placed below the main window; where that is off the
    // screen or cuts the message off, it moves just enough to be seen whole.
    void platzierteMeldungBleibtGanzAufDemSchirm() {
        QFETCH(QPoint, abstand);
        QFETCH(bool, nachLinks);
        QFETCH(bool, nachOben);
        const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
        // The offsets in the rows only produce the cases they are named for on a screen of this
        // size.
        QCOMPARE(schirm.size(), QSize(800, 800));
        // QRect::bottomRight() is the last pixel inside, (799, 799) for a screen at 0,0; adding
        // one gives the edge (800, 800) that the offsets count from.
        const QPoint gefragt = schirm.bottomRight() + QPoint(1, 1) + abstand;
        QWidget hauptfenster;
        // Ends the main window's area directly above the asked corner: 200 high and starting 200
        // higher.
        hauptfenster.setGeometry(gefragt.x(), gefragt.y() - 200, 300, 200);
        hauptfenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster));
        QRect gesehen;
        zw::beimNaechstenDialog<MeldungsDialog>([&](MeldungsDialog& d) {
            gesehen = d.frameGeometry();
            d.knopf(Antwort::Ok)->click();
        });
        zw::zeigeMeldung(&hauptfenster, Meldungsart::Information,
                         QString::fromUtf8(zw::texte::Gefunden).arg(145), gefragt);
        QVERIFY2(schirm.contains(gesehen), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(gesehen.x())
                                                          .arg(gesehen.y())
                                                          .arg(gesehen.width())
                                                          .arg(gesehen.height())));
        // A moved message must sit flush with the edge, not merely inside it: 200 wide on a screen
        // from 0 to 799, its left is 800 - 200 = 600. An axis that need not move keeps the asked
        // coordinate.
        QCOMPARE(gesehen.left(), nachLinks ? schirm.right() + 1 - gesehen.width() : gefragt.x());
        QCOMPARE(gesehen.top(), nachOben ? schirm.bottom() + 1 - gesehen.height() : gefragt.y());
    }

    // Stop icon, one OK, titled with the application's title unless one is given;
    // Esc and Enter both close it with OK.
    void fehlerboxTraegtDenAnwendungstitel() {
        // Must be set before the box is built, and also gives the title expected from
        // zeigeFehlerbox further down.
        QCoreApplication::setApplicationName(QStringLiteral("Zirkelwerk"));
        Fehlerbox box(QStringLiteral("Integerüberlauf."));
        QCOMPARE(box.windowTitle(), QStringLiteral("Zirkelwerk"));
        QCOMPARE(box.symbol(), QStyle::SP_MessageBoxCritical);
        QCOMPARE(beschriftungen(box), QStringList{QStringLiteral("OK")});
        QCOMPARE(box.text(), QStringLiteral("Integerüberlauf."));
        QVERIFY(zeigen(box));
        // Unlike the error kind of MeldungsDialog, which ignores Esc, the error box answers it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(box.antwort(), Antwort::Ok);

        Fehlerbox benannt(QStringLiteral("E/A-Fehler 103."), nullptr, QStringLiteral("Irrgarten"));
        QCOMPARE(benannt.windowTitle(), QStringLiteral("Irrgarten"));

        // Checked after the call because a QVERIFY inside the lambda would only leave the lambda.
        // It stays false if no dialog appears or the title differs.
        bool gezeigt = false;
        zw::beimNaechstenDialog<MeldungsDialog>([&](MeldungsDialog& d) {
            gezeigt = d.windowTitle() == QStringLiteral("Zirkelwerk");
            // Goes to the dialog itself rather than the focused button, so the dialog has to pass
            // Enter on to its default.
            QTest::keyClick(&d, Qt::Key_Return);
        });
        zw::zeigeFehlerbox(nullptr, QStringLiteral("Fehler bei Bereichsprüfung."));
        QVERIFY(gezeigt);
    }

    // The icons are drawn once for the program's life, not once a dialog: each
    // drawing adds to Qt's icon cache for good. Every dialog of a kind shows the
    // very pixmap; kinds differ.
    void symboleWerdenEinmalGezeichnet() {
        // Built from the style's name, which gives the proxy a base of its own: setStyle deletes
        // the previous application style and takes ownership of this one, so stil remains usable
        // below.
        auto* stil = new ZaehlenderStil(QApplication::style()->name());
        QApplication::setStyle(stil);
        QList<qint64> schluessel;
        for (Meldungsart art : {Meldungsart::Fehler, Meldungsart::Information,
                                Meldungsart::Bestaetigung, Meldungsart::Warnung}) {
            const MeldungsDialog erster(art, QStringLiteral("eins"));
            const QPixmap symbol = symbolVon(erster);
            QVERIFY(!symbol.isNull());
            // The size is independent of the device: at a pixel ratio of 2 the pixmap would hold
            // 64 x 64 pixels and still pass.
            QCOMPARE(symbol.deviceIndependentSize(), QSizeF(32, 32));
            // Copies of one QPixmap share a cache key, while a newly drawn one gets another, so
            // equal keys prove the image was reused.
            for (int i = 0; i < 5; ++i)
                QCOMPARE(symbolVon(MeldungsDialog(art, QStringLiteral("mehr"))).cacheKey(),
                         symbol.cacheKey());
            QVERIFY(!schluessel.contains(symbol.cacheKey()));
            schluessel << symbol.cacheKey();
        }
        // At most one, not exactly one: earlier tests may have had the icons drawn before this
        // style was installed, leaving the count at zero.
        for (auto [art, anzahl] : stil->aufrufe)
            QVERIFY2(anzahl <= 1,
                     qPrintable(QStringLiteral("icon %1 drawn %2 times").arg(art).arg(anzahl)));
        // The error box has the stop icon of the error message.
        const Fehlerbox box(QStringLiteral("Integerüberlauf."));
        // The first key belongs to Meldungsart::Fehler, because the loop above starts with it.
        QCOMPARE(symbolVon(box).cacheKey(), schluessel.front());
        // Counted again because the error box was built after the loop over the counts.
        QVERIFY(stil->aufrufe[QStyle::SP_MessageBoxCritical] <= 1);
    }
};

// Supplies the QApplication that widgets need; the .moc include follows because a Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(PlattformMeldungTest)
#include "PlattformMeldungTest.moc"
