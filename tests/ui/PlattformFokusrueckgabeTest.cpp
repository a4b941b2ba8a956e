// After a window that had the keyboard closes, the keyboard goes back to the
// control that had it when that window came up; where that control is gone, to
// the modal window still open, else to the main window, and always to a control
// of that window.

#include "Bedienung.h"
#include "Dateihilfen.h"

#include "ui/plattform/Fokusrueckgabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The window that has the keyboard once it has settled.
QWidget* aktivNachher() {
    for (int i = 0; i < 20; ++i)
        QTest::qWait(5);
    return QApplication::activeWindow();
}

} // namespace

class PlattformFokusrueckgabeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        haupt_ = new QMainWindow;
        haupt_->setCentralWidget(new QLineEdit);
        zw::fokusRueckgabeEinrichten(*haupt_);
        haupt_->show();
        haupt_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(haupt_));
    }
    void cleanup() { delete haupt_; }

    // A dialog of its own without a parent, closed by Esc or by its close box;
    // the program's help and about windows, which ignore Esc, by their close box.
    void nachEinemEigenenDialogKommtDieTastaturZurueck_data() {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("Esc") << false;
        QTest::newRow("Schließfeld") << true;
    }
    void nachEinemEigenenDialogKommtDieTastaturZurueck() {
        QFETCH(bool, schliessfeld);
        QDialog dialog;
        dialog.setModal(true);
        zw::beimNaechstenDialog<QWidget>([schliessfeld](QWidget& oben) {
            if (schliessfeld)
                oben.close();
            else
                QTest::keyClick(&oben, Qt::Key_Escape);
        });
        dialog.exec();
        QCOMPARE(aktivNachher(), haupt_.data());
    }

    // A dialog over a modal window that stays open: the one below gets the
    // keyboard back, and the main window once that closes as well.
    void verschachtelteDialogeGebenDieTastaturStufenweiseZurueck() {
        QDialog unten(haupt_);
        QPointer<QWidget> untenAktiv;
        QTimer::singleShot(0, &unten, [&] {
            QMessageBox oben(QMessageBox::Question, QStringLiteral("Frage"),
                             QStringLiteral("Weiter?"), QMessageBox::Yes | QMessageBox::No, &unten);
            zw::beimNaechstenDialog<QWidget>([](QWidget& w) { QTest::keyClick(&w, Qt::Key_N); });
            oben.exec();
            untenAktiv = aktivNachher();
            unten.reject();
        });
        unten.exec();
        QCOMPARE(untenAktiv.data(), static_cast<QWidget*>(&unten));
        QCOMPARE(aktivNachher(), haupt_.data());
    }

    // The question Qt's own save dialog asks before it overwrites a file.
    void nachQtsUeberschreibfrageKommtDieTastaturZurueck() {
        QTemporaryDir ordner;
        const QString vorhanden = ordner.filePath(QStringLiteral("da.lab"));
        QVERIFY(zw::schreibeAlles(vorhanden, {}));
        QFileDialog dialog(haupt_);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDirectory(ordner.path());
        dialog.selectFile(vorhanden);
        QPointer<QWidget> nachFrage;
        zw::beimNaechstenDialog<QWidget>([&](QWidget& w) {
            QVERIFY(&w == &dialog);
            zw::beimNaechstenDialog<QWidget>([&](QWidget& frage) {
                QVERIFY(&frage != &dialog);
                QTest::keyClick(&frage, Qt::Key_Escape);
                nachFrage = aktivNachher();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                                Qt::Key_Escape);
            });
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(nachFrage.data(), static_cast<QWidget*>(&dialog));
        QCOMPARE(aktivNachher(), haupt_.data());
    }

    // A message owned by the main window but brought up from a control of
    // another window hands the keyboard back to that control, not to its owner;
    // a control that went meanwhile leaves it to the main window.
    void eineMeldungGibtDieTastaturDemAusloeserZurueck_data() {
        QTest::addColumn<bool>("ausloeserBleibt");
        QTest::newRow("Auslöser bleibt") << true;
        QTest::newRow("Auslöser versteckt") << false;
    }
    void eineMeldungGibtDieTastaturDemAusloeserZurueck() {
        QFETCH(bool, ausloeserBleibt);
        QWidget neben;
        // First in the window, so a return to its first control would miss the trigger.
        new QLineEdit(&neben);
        auto* ausloeser = new QCheckBox(QStringLiteral("Auslöser"), &neben);
        ausloeser->move(0, 40);
        neben.show();
        neben.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&neben));
        ausloeser->setFocus();
        QCOMPARE(QApplication::focusWidget(), ausloeser);
        QMessageBox meldung(QMessageBox::Critical, QStringLiteral("Fehler"),
                            QStringLiteral("Nein."), QMessageBox::Ok, haupt_);
        zw::beimNaechstenDialog<QWidget>([&](QWidget& w) {
            if (!ausloeserBleibt)
                ausloeser->hide();
            QTest::keyClick(&w, Qt::Key_Return);
        });
        meldung.exec();
        QWidget* ziel = ausloeserBleibt ? &neben : static_cast<QWidget*>(haupt_.data());
        QCOMPARE(aktivNachher(), ziel);
        if (ausloeserBleibt)
            QCOMPARE(QApplication::focusWidget(), ausloeser);
        else
            QCOMPARE(QApplication::focusWidget(), haupt_->centralWidget());
    }

    // A window that is not modal, closed while it has the keyboard: the window
    // that had it before gets it back, with a control that has it, also when no
    // control of it had the keyboard yet.
    void einFensterOhneModalitaetGibtDieTastaturBeimSchliessenZurueck_data() {
        QTest::addColumn<bool>("hauptHatteFokus");
        QTest::newRow("mit Fokus") << true;
        QTest::newRow("ohne Fokus") << false;
    }
    void einFensterOhneModalitaetGibtDieTastaturBeimSchliessenZurueck() {
        QFETCH(bool, hauptHatteFokus);
        if (!hauptHatteFokus)
            haupt_->centralWidget()->clearFocus();
        QCOMPARE(QApplication::focusWidget() != nullptr, hauptHatteFokus);
        QWidget neben;
        new QLineEdit(&neben);
        neben.show();
        neben.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&neben));
        neben.close();
        QCOMPARE(aktivNachher(), haupt_.data());
        QCOMPARE(QApplication::focusWidget(), haupt_->centralWidget());
    }

    // A window closed that did not have the keyboard leaves it where it is.
    void einFensterOhneTastaturLaesstSieWoSieIst() {
        QWidget neben;
        neben.show();
        QVERIFY(QTest::qWaitForWindowExposed(&neben));
        haupt_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(haupt_));
        auto* zweites = new QLineEdit(haupt_);
        zweites->show();
        zweites->setFocus();
        neben.close();
        QCOMPARE(aktivNachher(), haupt_.data());
        QCOMPARE(QApplication::focusWidget(), zweites);
    }

private:
    QPointer<QMainWindow> haupt_;
};

QTEST_MAIN(PlattformFokusrueckgabeTest)
#include "PlattformFokusrueckgabeTest.moc"
