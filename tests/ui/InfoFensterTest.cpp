// The three information windows: about box, author window and instructions.

#include "Sollfarben.h"
#include "Testumgebung.h"

#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Symbol.h"
#include "ui/plattform/Bildfeld.h"
#include "ui/plattform/Umgebung.h"
#include "ui/plattform/Verweis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <functional>

using namespace zw;
using namespace zw::soll;

namespace {

// The windows as the program creates them: the author window before the about box.
struct Fenster {
    // Only links are handed to the environment here.
    Fenster() { umgebung.erwartet = {Aufruf::Url}; }

    // Declared before info, which is constructed from umgebung and autor: members are built in
    // declaration order and destroyed in reverse, so info is the last to come and the first to go.
    Testumgebung umgebung;
    TAutor autor;
    TRegelnBox regeln;
    TInfoBox info{umgebung, autor};

    // Maps the object name used in the data rows to its window. Any name other than the two tested
    // here yields the about box.
    QDialog& nach(const QString& name) {
        if (name == QLatin1String("Autor")) {
            return autor;
        }
        if (name == QLatin1String("RegelnBox")) {
            return regeln;
        }
        return info;
    }
};

// Reads the palette role that a label draws its text with, so the colour is checked as it was set
// and not from smoothed glyph pixels.
QColor textfarbe(const QWidget& w) {
    return w.palette().color(QPalette::WindowText);
}

// Runs the dialog modally; once its loop runs, handlung acts on it and must end
// it. A dialog still open after two seconds is ended with 99, which fails the test.
int fuehreModalAus(QDialog& dialog, const std::function<void()>& handlung) {
    // A zero timer fires only once an event loop runs, here the one that exec starts. It therefore
    // has to be set before exec, which blocks until the dialog ends.
    QTimer::singleShot(0, &dialog, handlung);
    // 99 differs from Rejected (0) and Accepted (1), so a timeout can be told from a normal close.
    // With the dialog as context object, the timer lapses if the dialog is destroyed first.
    QTimer::singleShot(2000, &dialog, [&dialog] { dialog.done(99); });
    return dialog.exec();
}

// Simulates the pointer entering the widget at its centre, given in widget, window and screen
// coordinates. sendEvent delivers at once, so a caller can check the effect on its next line,
// wherever the real pointer is.
void sendeEnter(QWidget& w) {
    const QPointF mitte = QRectF(w.rect()).center();
    QEnterEvent ereignis(mitte, w.mapTo(w.window(), mitte), w.mapToGlobal(mitte));
    QApplication::sendEvent(&w, &ereignis);
}

// The counterpart to sendeEnter; a leave event carries no position, so a plain QEvent is enough.
void sendeLeave(QWidget& w) {
    QEvent ereignis(QEvent::Leave);
    QApplication::sendEvent(&w, &ereignis);
}

} // namespace

// Every test builds its own windows, so fonts, focus and recorded links from one test or data row
// can't reach the next.
class InfoFensterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The name column is both the key for Fenster::nach and the object name expected of the
    // window; innen is the size without the frame.
    void alleInfofensterSehenGleichAus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QSize>("innen");
        QTest::addColumn<bool>("minimierbar");
        QTest::newRow("Infobox") << "InfoBox" << QStringLiteral("Über das Programm")
                                 << QSize(402, 229) << false;
        QTest::newRow("Autor") << "Autor"
                               << "Der Autor" << QSize(186, 189) << false;
        QTest::newRow("Anleitung") << "RegelnBox"
                                   << "Anleitung" << QSize(344, 134) << true;
    }
    // Each window: its caption and icon, a fixed client size, a close box without
    // maximise (minimise only for the instructions), modal, green, no buttons,
    // and centred on the screen when shown.
    void alleInfofensterSehenGleichAus() {
        QFETCH(QString, name);
        QFETCH(QString, titel);
        QFETCH(QSize, innen);
        QFETCH(bool, minimierbar);
        Fenster fenster;
        QDialog& dialog = fenster.nach(name);

        QCOMPARE(dialog.objectName(), name);
        QCOMPARE(dialog.windowTitle(), titel);
        QCOMPARE(dialog.size(), innen);
        // Minimum and maximum both equal to the current size are what keep the user from resizing
        // the window.
        QCOMPARE(dialog.minimumSize(), innen);
        QCOMPARE(dialog.maximumSize(), innen);
        QVERIFY(dialog.isModal());
        QVERIFY(!dialog.isVisible());
        // findChildren searches the whole tree below the dialog, so a button nested in a panel
        // would be found too.
        QVERIFY(dialog.findChildren<QAbstractButton*>().isEmpty());

        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        // Compared with the column instead of merely verified, so the flag must also be absent
        // from the about box and the author window.
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimierbar);

        // Comparing two QImages takes their format into account, so the icon is brought to a known
        // one before it is held against symbolBild.
        const QImage symbol = dialog.windowIcon()
                                  .pixmap(QSize(16, 16))
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(symbol, symbolBild(16));

        // Puts the window in the corner first, so that the centred position checked below has to
        // come from showing it.
        dialog.move(0, 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The frame is what gets centred, title bar included, and within the available area, which
        // leaves out task bars.
        QCOMPARE(dialog.frameGeometry().center(), dialog.screen()->availableGeometry().center());
        // 2, 2 lies in the bare margin of all three windows: panel and picture start at 16, 16,
        // the memo at 13, 46 and the red title at 69, 12.
        QCOMPARE(dialog.grab().toImage().pixelColor(2, 2), Gruen);
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }

    void escLaesstFensterOffen_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Infobox") << "InfoBox";
        QTest::newRow("Autor") << "Autor";
        QTest::newRow("Anleitung") << "RegelnBox";
    }
    // Shown modally, Esc neither closes a window nor ends its loop (also when it
    // reaches the window through the focused control); the close box does.
    void escLaesstFensterOffen() {
        QFETCH(QString, name);
        Fenster fenster;
        QDialog& dialog = fenster.nach(name);
        // Starts as false, so the test also fails if the action never runs.
        bool offenNachEsc = false;
        const int ergebnis = fuehreModalAus(dialog, [&] {
            // focusWidget() is null when no child has taken the focus; the key then goes to the
            // dialog itself.
            QWidget* fokus = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
            QTest::keyClick(fokus, Qt::Key_Escape);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            // Recorded here and verified after the loop: a failing QVERIFY would only leave the
            // lambda, before close() ends the dialog.
            offenNachEsc = dialog.isVisible();
            dialog.close();
        });
        QVERIFY(offenNachEsc);
        // Closing a visible QDialog rejects it. Had Esc ended the loop the result would be the
        // same, which is why offenNachEsc is checked as well; 99 would mean the timeout.
        QCOMPARE(ergebnis, int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // One row per label; ort is the position within the label's parent and pixel the font size in
    // pixels, which doesn't vary with the screen's resolution as points would.
    void dieInfoboxBeschriftetIhrPanel_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("ort");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<QColor>("farbe");
        // The platform's texts take the colour that reads on the yellow panel.
        const QColor fensterText = Schwarz;
        QTest::newRow("Name") << "ProductName"
                              << "Zirkelwerk" << QPoint(72, 16) << 20 << Rot;
        QTest::newRow("Version") << "Version" << QStringLiteral("Version 7.1.4") << QPoint(152, 48)
                                 << 10 << fensterText;
        QTest::newRow("Urheber") << "Copyright" << QStringLiteral("© 2005 Zirkelwerk-Team")
                                 << QPoint(144, 72) << 10 << fensterText;
        QTest::newRow("Hinweis") << "Hinweis"
                                 << "Dies Superprogramm wurde  Anno 2005 entwickelt."
                                 << QPoint(40, 93) << 10 << Schwarz;
        QTest::newRow("Web") << "Internet"
                             << "www.example.org" << QPoint(96, 128) << 13 << fensterText;
        QTest::newRow("Mail") << "MailTo"
                              << "maus@example.org" << QPoint(112, 160) << 13 << fensterText;
    }
    // The labels on the panel: text, place, bold font of the right size, colour,
    // transparent over the yellow panel.
    void dieInfoboxBeschriftetIhrPanel() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QPoint, ort);
        QFETCH(int, pixel);
        QFETCH(QColor, farbe);
        Fenster fenster;
        // The search starts at the panel, so a label placed elsewhere in the window gives null and
        // fails on the next line.
        auto* label = fenster.info.Panel1->findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), ort);
        QCOMPARE(label->font().pixelSize(), pixel);
        QVERIFY(label->font().bold());
        QVERIFY(!label->font().underline());
        QCOMPARE(textfarbe(*label), farbe);
        QVERIFY(!label->autoFillBackground());
        // The other labels are exactly as large as their text needs. The note is left out because
        // its size is fixed at 297 x 26 and its text wraps inside.
        if (name != QLatin1String("Hinweis")) {
            QCOMPARE(label->size(), label->sizeHint());
        }
    }

    // The panel, and the fixed word-wrapped box of the note.
    void dieInfoboxZeigtPanelUndHinweis() {
        Fenster fenster;
        QFrame* panel = fenster.info.Panel1;
        // The panel ends at 16 + 369 = 385 and 16 + 193 = 209, which leaves 17 pixels on the right
        // and 20 below in the 402 x 229 window.
        QCOMPARE(panel->geometry(), QRect(16, 16, 369, 193));
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), Gelb);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        auto* innen = panel->findChild<QFrame*>(QStringLiteral("Panel1Innen"));
        QVERIFY(innen != nullptr);
        QCOMPARE(innen->frameShadow(), QFrame::Raised);
        // One pixel in from the outer frame on every side: 369 - 2 = 367 and 193 - 2 = 191. The
        // raised frame inside the sunken one gives the double bevel.
        QCOMPARE(innen->geometry(), QRect(1, 1, 367, 191));

        QLabel* hinweis = fenster.info.Hinweis;
        QCOMPARE(hinweis->geometry(), QRect(40, 93, 297, 26));
        QVERIFY(hinweis->wordWrap());
        QVERIFY(hinweis->alignment().testFlag(Qt::AlignVCenter));

        fenster.info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster.info));
        const QImage bild = fenster.info.grab().toImage();
        // The image is in window coordinates, hence the panel's origin of 16 plus a spot within
        // the panel. At x = 30 it lies left of every label, the leftmost of which starts at 40.
        QCOMPARE(bild.pixelColor(16 + 30, 16 + 40), Gelb); // a bare spot of the panel
        fenster.info.close();
    }

    void linksReagierenAufDieMaus_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("Web") << "Internet" << Limone;
        QTest::newRow("Mail") << "MailTo" << Rot;
    }
    // Under the mouse a link turns bold, underlined, 19 px and coloured, and grows
    // from its top-left corner; leaving turns it back to bold black 13 px.
    void linksReagierenAufDieMaus() {
        QFETCH(QString, name);
        QFETCH(QColor, farbe);
        Fenster fenster;
        fenster.info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster.info));
        auto* link = fenster.info.Panel1->findChild<QLabel*>(name);
        QVERIFY(link != nullptr);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        // Kept from before the mouse arrives, as the measure for both the growth and the return.
        const QRect vorher = link->geometry();

        // The events are sent directly instead of moving the pointer, so the result doesn't depend
        // on where the pointer rests.
        sendeEnter(*link);
        QVERIFY(link->font().bold());
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().pixelSize(), 19);
        QCOMPARE(textfarbe(*link), farbe);
        QCOMPARE(link->pos(), vorher.topLeft());
        QVERIFY(link->width() > vorher.width());
        QVERIFY(link->height() > vorher.height());
        // The label must be refitted to the larger font, or its text would be cut off at the old
        // size.
        QCOMPARE(link->size(), link->sizeHint());

        sendeLeave(*link);
        QVERIFY(link->font().bold());
        QVERIFY(!link->font().underline());
        QCOMPARE(link->font().pixelSize(), 13);
        QCOMPARE(textfarbe(*link), Schwarz);
        // Position and size together: a link that crept or stayed enlarged after one pass of the
        // mouse would fail here.
        QCOMPARE(link->geometry(), vorher);
        // Hovering alone must not open anything.
        QVERIFY(fenster.umgebung.urls.isEmpty());
        fenster.info.close();
    }

    // A click on a link hands exactly its URL to the shell; the mail link carries
    // the subject "Probieren".
    void linksWerdenGeoeffnet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("Web") << "Internet" << QUrl(QStringLiteral("https://www.example.org/"));
        QTest::newRow("Mail") << "MailTo"
                              << QUrl(QStringLiteral("mailto:maus@example.org?subject=Probieren"));
    }
    void linksWerdenGeoeffnet() {
        QFETCH(QString, name);
        QFETCH(QUrl, url);
        Fenster fenster;
        fenster.info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster.info));
        auto* link = fenster.info.Panel1->findChild<QLabel*>(name);
        QVERIFY(link != nullptr);
        QTest::mouseClick(link, Qt::LeftButton);
        // Comparing the whole list also proves that one click opens the link once and not twice.
        QCOMPARE(fenster.umgebung.urls, QList<QUrl>{url});
        QCOMPARE(fenster.umgebung.unerwartet, QStringList{});
        QVERIFY(fenster.info.isVisible());
        fenster.info.close();
    }

    void mailLinkHatBetreff() {
        Fenster fenster;
        // Calls the handler directly on a window that was never shown, so this checks the link's
        // address apart from the mouse handling. The parts are compared one by one, which lets a
        // failure name the wrong one.
        fenster.info.MailToClick();
        QCOMPARE(fenster.umgebung.urls.size(), 1);
        const QUrl url = fenster.umgebung.urls.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("maus@example.org"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject")),
                 QStringLiteral("Probieren"));
    }

    // Clicking the credit line shows the author window modally on top of the
    // about box, which stays open behind it; no link is opened.
    void urheberZeigtAutorModal() {
        Fenster fenster;
        fenster.info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster.info));
        QCOMPARE(fenster.info.Copyright->cursor().shape(), Qt::PointingHandCursor);
        bool autorOffen = false;
        bool autorModalOben = false;
        bool infoOffen = false;
        // Both timers must be set before the click, because mouseClick doesn't return until the
        // author window's modal loop has ended. Inside that loop this one records the state and
        // closes the window.
        QTimer::singleShot(0, &fenster.autor, [&] {
            autorOffen = fenster.autor.isVisible();
            // The order matters: windowHandle() is null until a window has been created natively,
            // and the first condition ensures that the author window is showing. The transient
            // parent ties it to the about box, so that it stays above.
            autorModalOben =
                QApplication::activeModalWidget() == &fenster.autor &&
                fenster.autor.windowHandle()->transientParent() == fenster.info.windowHandle();
            infoOffen = fenster.info.isVisible();
            fenster.autor.close();
        });
        // Ends the modal loop if the first action failed to, so the test fails on the result
        // instead of hanging.
        QTimer::singleShot(2000, &fenster.autor, [&] { fenster.autor.done(99); });
        QTest::mouseClick(fenster.info.Copyright, Qt::LeftButton);
        QVERIFY(autorOffen);
        QVERIFY(autorModalOben);
        QVERIFY(infoOffen);
        QCOMPARE(fenster.autor.result(), int(QDialog::Rejected));
        QVERIFY(fenster.umgebung.urls.isEmpty());
        fenster.info.close();
    }

    // The credit and the two links are the window's Tab stops, from the top down
    // and round again; each one's Enter, Return or Space does what its click does.
    void tabErreichtUrheberUndLinks() {
        Fenster fenster;
        fenster.info.show();
        fenster.info.activateWindow();
        // Being exposed isn't enough here: QApplication::focusWidget() is null as long as none of
        // the program's windows is active.
        QVERIFY(QTest::qWaitForWindowActive(&fenster.info));
        // The credit appears again at the end, so the third Tab has to wrap round from the mail
        // link.
        QWidget* erwartet[] = {fenster.info.Copyright, fenster.info.Internet, fenster.info.MailTo,
                               fenster.info.Copyright};
        QCOMPARE(QApplication::focusWidget(), erwartet[0]);
        for (std::size_t i = 1; i < std::size(erwartet); ++i) {
            // The key goes to whichever widget has the focus now, so each step continues from the
            // one before.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), erwartet[i]);
        }
        fenster.info.close();
    }

    void tastenFolgenDenLinks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QUrl>("url");
        const QUrl web(QStringLiteral("https://www.example.org/"));
        const QUrl mail(QStringLiteral("mailto:maus@example.org?subject=Probieren"));
        QTest::newRow("Web, Return") << "Internet" << int(Qt::Key_Return) << web;
        QTest::newRow("Web, Enter") << "Internet" << int(Qt::Key_Enter) << web;
        QTest::newRow("Mail, Leertaste") << "MailTo" << int(Qt::Key_Space) << mail;
        // The empty URL marks the row that opens the author window in place of a link; the checks
        // below branch on it.
        QTest::newRow("Urheber, Return") << "Copyright" << int(Qt::Key_Return) << QUrl();
    }
    void tastenFolgenDenLinks() {
        QFETCH(QString, name);
        QFETCH(int, taste);
        QFETCH(QUrl, url);
        Fenster fenster;
        fenster.info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster.info));
        // Searching for Verweis and not just QLabel also requires the credit to be the same kind
        // of control as the links.
        auto* link = fenster.info.Panel1->findChild<Verweis*>(name);
        QVERIFY(link != nullptr);
        link->setFocus(Qt::TabFocusReason);
        bool autorOffen = false;
        // For the credit this runs inside the modal loop that the key starts. For the links the
        // author window stays hidden, so autorOffen remains false whether or not the timer fires.
        QTimer::singleShot(0, &fenster.autor, [&] {
            autorOffen = fenster.autor.isVisible();
            fenster.autor.close();
        });
        QTimer::singleShot(2000, &fenster.autor, [&] { fenster.autor.done(99); });
        QTest::keyClick(link, static_cast<Qt::Key>(taste));
        // Exactly one of the two happens: either the author window opens or a URL is recorded,
        // never both.
        QCOMPARE(autorOffen, url.isEmpty());
        QCOMPARE(fenster.umgebung.urls, url.isEmpty() ? QList<QUrl>{} : QList<QUrl>{url});
        // Other keys do nothing.
        QTest::keyClick(link, Qt::Key_A);
        // Return counts only without Ctrl; the number of URLs must stay what the first key left.
        QTest::keyClick(link, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(fenster.umgebung.urls.size(), url.isEmpty() ? 0 : 1);
        fenster.info.close();
    }

    // Reached by Tab a link shows the focus mark around its text and the rest of
    // the window keeps its look; the window as it opens, and a link the keyboard
    // left, show none.
    void nurTabZeigtDieFokusmarke() {
        Fenster fenster;
        fenster.info.show();
        fenster.info.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenster.info));
        Verweis* link = fenster.info.Internet;
        // The credit already has the focus when the window opens, but it didn't get it by Tab, so
        // no mark may show.
        QVERIFY(!fenster.info.Copyright->zeigtFokusmarke());
        // The reference image, taken before the link gets the focus; it serves for the comparison
        // below and again at the end.
        const QImage ohne = fenster.info.grab().toImage();
        link->setFocus(Qt::TabFocusReason);
        QVERIFY(link->zeigtFokusmarke());
        const QImage mit = fenster.info.grab().toImage();
        // The link's rectangle in window coordinates, because grab() paints the whole window from
        // its own top-left corner. Pixels and coordinates agree at a device pixel ratio of 1.
        const QRect platz(link->mapTo(&fenster.info, QPoint(0, 0)), link->size());
        int anders = 0;
        for (int y = 0; y < ohne.height(); ++y)
            for (int x = 0; x < ohne.width(); ++x)
                if (ohne.pixel(x, y) != mit.pixel(x, y)) {
                    // Stops at the first changed pixel outside the link and reports where it is.
                    QVERIFY2(platz.contains(x, y),
                             qPrintable(QStringLiteral("pixel %1,%2 changed").arg(x).arg(y)));
                    ++anders;
                }
        // Without this the loop would also pass if no mark had been drawn at all.
        QVERIFY(anders > 0);
        // Moves the focus on for a reason other than the keyboard: the old link must lose its mark
        // and the new one must not gain any, which brings back the reference image pixel for
        // pixel.
        fenster.info.MailTo->setFocus(Qt::OtherFocusReason);
        QVERIFY(!link->zeigtFokusmarke());
        QVERIFY(!fenster.info.MailTo->zeigtFokusmarke());
        QCOMPARE(fenster.info.grab().toImage(), ohne);
        fenster.info.close();
    }

    // The author's picture: 150 x 156 at 16, 16, a real drawing, hand cursor, tooltip.
    void autorZeigtBild() {
        TAutor autor;
        QVERIFY(autor.Bild != nullptr);
        QCOMPARE(autor.Bild->geometry(), QRect(16, 16, 150, 156));
        QCOMPARE(autor.Bild->toolTip(), QStringLiteral("Altmeister"));
        QCOMPARE(autor.Bild->cursor().shape(), Qt::PointingHandCursor);
        const QImage bild = autor.Bild->pixmap().toImage();
        QCOMPARE(bild.size(), QSize(150, 156));
        // Collects the distinct colours of every third pixel in both directions, 50 x 52 = 2600
        // samples, which is enough to tell a drawing from an empty or plain area.
        QSet<QRgb> farben;
        for (int y = 0; y < bild.height(); y += 3) {
            for (int x = 0; x < bild.width(); x += 3) {
                farben.insert(bild.pixel(x, y));
            }
        }
        QVERIFY2(farben.size() >= 6, "the picture is hardly more than a blank");
    }

    // The instructions: the red title and the read-only yellow memo with its
    // eight lines in bold blue, always with a vertical scroll bar.
    void anleitungZeigtHinweise() {
        TRegelnBox regeln;
        QLabel* titel = regeln.Ueberschrift;
        QCOMPARE(titel->text(), QStringLiteral("Hinweise zum Labyrinth"));
        QCOMPARE(titel->pos(), QPoint(69, 12));
        QCOMPARE(titel->font().pixelSize(), 16);
        QVERIFY(titel->font().bold());
        QCOMPARE(textfarbe(*titel), Rot);

        QPlainTextEdit* memo = regeln.MemoTip;
        QCOMPARE(memo->geometry(), QRect(13, 46, 316, 67));
        QVERIFY(memo->isReadOnly());
        // Eight lines at 15 pixels need at least 120, and the memo is only 67 high, so part of the
        // text can be reached only by scrolling.
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(memo->font().pixelSize(), 15);
        QVERIFY(memo->font().bold());
        QCOMPARE(memo->palette().color(QPalette::Base), Gelb);
        QCOMPARE(memo->palette().color(QPalette::Text), Blau);
        // The empty strings are the blank lines between the paragraphs; split keeps empty parts by
        // default, so a missing blank line would be noticed.
        const QStringList zeilen = {
            QStringLiteral("Unter Optionen kannst du verschiedene"),
            QStringLiteral("Parameter einstellen."),
            QString(),
            QStringLiteral("freie Mauern - haben keine Verbindung"),
            QStringLiteral("mit anderen Mauerteilen"),
            QString(),
            QStringLiteral("Animation - die Wegsuche durch die"),
            QStringLiteral("Maus wird angezeigt"),
        };
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), zeilen);
        // Each block is a line ended in the text itself, so wrapping in the narrow memo can't
        // change this count.
        QCOMPARE(memo->blockCount(), 8);

        // Typing changes nothing.
        regeln.show();
        QVERIFY(QTest::qWaitForWindowExposed(&regeln));
        memo->setFocus();
        // Sent to the memo itself, so that only its read-only state can keep the text as it was;
        // Backspace covers deleting as well as inserting.
        QTest::keyClicks(memo, QStringLiteral("xyz"));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), zeilen);
        // Checked only now, since a widget counts as visible only when its window is shown too.
        QVERIFY(memo->verticalScrollBar()->isVisible());
        regeln.close();
    }
};

// Creates the QApplication that the windows need and runs the private slots, each test once per
// row of its _data function.
QTEST_MAIN(InfoFensterTest)
#include "InfoFensterTest.moc"
