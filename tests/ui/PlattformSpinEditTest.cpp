// The spin edit: what it lets the user type, how it reads its value, and that
// every change of its text reaches the handler.

#include "ui/plattform/SpinEdit.h"

#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

using zw::SpinEdit;

namespace {
// A window holding the spin edit and a second control to move the focus to.
struct Fenster {
    QWidget fenster;
    SpinEdit* spin = new SpinEdit(&fenster);
    QLineEdit* anderes = new QLineEdit(&fenster);

    Fenster(int minimum, int maximum) {
        auto* spalte = new QVBoxLayout(&fenster);
        spalte->addWidget(spin);
        spalte->addWidget(anderes);
        spin->setRange(minimum, maximum);
    }
    bool zeigenMitFokus() {
        fenster.show();
        fenster.activateWindow();
        if (!QTest::qWaitForWindowActive(&fenster))
            return false;
        spin->setFocus();
        return spin->hasFocus();
    }
};

class SpinMitKnoepfen : public SpinEdit {
public:
    QPoint knopfMitte(QStyle::SubControl teil) {
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        return style()->subControlRect(QStyle::CC_SpinBox, &opt, teil, this).center();
    }
};
} // namespace

class PlattformSpinEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Digits, signs, the decimal separator and control keys pass; every other key,
    // Enter included, is refused and leaves the text alone.
    void tastenWerdenGefiltert_data() {
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<QString>("textDanach");
        QTest::addColumn<bool>("abgewiesen");

        const QString komma = QLocale().decimalPoint();
        QTest::newRow("Ziffer") << int(Qt::Key_7) << "7"
                                << "127" << false;
        QTest::newRow("Plus") << int(Qt::Key_Plus) << "+"
                              << "12+" << false;
        QTest::newRow("Minus") << int(Qt::Key_Minus) << "-"
                               << "12-" << false;
        QTest::newRow("Dezimaltrenner") << 0 << komma << QStringLiteral("12") + komma << false;
        QTest::newRow("Rueckschritt") << int(Qt::Key_Backspace) << "\b"
                                      << "1" << false;
        QTest::newRow("Buchstabe") << int(Qt::Key_A) << "a"
                                   << "12" << true;
        QTest::newRow("Leerzeichen") << int(Qt::Key_Space) << " "
                                     << "12" << true;
        QTest::newRow("Stern") << int(Qt::Key_Asterisk) << "*"
                               << "12" << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r"
                               << "12" << true;
    }

    void tastenWerdenGefiltert() {
        QFETCH(int, taste);
        QFETCH(QString, zeichen);
        QFETCH(QString, textDanach);
        QFETCH(bool, abgewiesen);

        SpinEdit spin;
        spin.setRange(-1000, 1000);
        spin.setText(QStringLiteral("12"));
        QSignalSpy abweisungen(&spin, &SpinEdit::abgewiesen);
        QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier, zeichen);
        QApplication::sendEvent(&spin, &druck);

        QCOMPARE(spin.text(), textDanach);
        QCOMPARE(abweisungen.count(), abgewiesen ? 1 : 0);
    }

    // Whatever the text holds, the value is its integer or else the range minimum;
    // a value outside the range is read as it stands.
    void wertKommtAusDemText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wert");

        QTest::newRow("leer") << "" << 5;
        QTest::newRow("nur Minus") << "-" << 5;
        QTest::newRow("nur Plus") << "+" << 5;
        QTest::newRow("Zahl") << "12" << 12;
        QTest::newRow("mit Plus") << "+7" << 7;
        QTest::newRow("fuehrende Null") << "007" << 7;
        QTest::newRow("ueber Maximum") << "99" << 99;
        QTest::newRow("unter Minimum") << "-3" << -3;
        QTest::newRow("Dezimalzahl")
            << QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("5") << 5;
        QTest::newRow("zwei Vorzeichen") << "+-4" << 5;
        QTest::newRow("zu gross fuer int") << "99999999999" << 5;
    }

    void wertKommtAusDemText() {
        QFETCH(QString, text);
        QFETCH(int, wert);

        SpinEdit spin;
        spin.setRange(5, 50);
        spin.setText(text);
        QCOMPARE(spin.text(), text);
        QCOMPARE(spin.value(), wert);
    }

    void setValueBegrenztAufDenBereich_data() {
        QTest::addColumn<int>("gesetzt");
        QTest::addColumn<QString>("text");

        QTest::newRow("darunter") << 3 << "5";
        QTest::newRow("Minimum") << 5 << "5";
        QTest::newRow("innen") << 20 << "20";
        QTest::newRow("Maximum") << 50 << "50";
        QTest::newRow("darueber") << 60 << "50";
        QTest::newRow("weit darunter") << std::numeric_limits<int>::min() << "5";
    }

    void setValueBegrenztAufDenBereich() {
        QFETCH(int, gesetzt);
        QFETCH(QString, text);

        SpinEdit spin;
        spin.setRange(5, 50);
        spin.setValue(gesetzt);
        QCOMPARE(spin.text(), text);
    }

    // The handler runs on every change of the text, from the program as from the
    // keyboard, and not when the text stays the same.
    void jedeTextaenderungMeldetChanged() {
        SpinEdit spin;
        spin.setRange(5, 50);
        spin.setValue(20);
        QSignalSpy aenderungen(&spin, &SpinEdit::changed);

        spin.setValue(30);
        QCOMPARE(aenderungen.count(), 1);
        spin.setValue(30);
        QCOMPARE(aenderungen.count(), 1);
        spin.setValue(99); // clamped to 50: still a change
        QCOMPARE(aenderungen.count(), 2);
        spin.setText(QString());
        QCOMPARE(aenderungen.count(), 3);
        QTest::keyClicks(&spin, QStringLiteral("42"));
        QCOMPARE(aenderungen.count(), 5);
        QTest::keyClick(&spin, Qt::Key_Backspace);
        QCOMPARE(aenderungen.count(), 6);
        QCOMPARE(spin.text(), QStringLiteral("4"));
    }

    // The settings' handlers repair the text inside the handler; the repair runs the
    // handler once more and then the text stands.
    void handlerDarfDenTextImHandlerSetzen() {
        SpinEdit spin;
        spin.setRange(5, 50);
        spin.setValue(25);
        QStringList gesehen;
        QObject::connect(&spin, &SpinEdit::changed, [&] {
            gesehen << spin.text();
            if (spin.text().isEmpty())
                spin.setText(QStringLiteral("25"));
            if (spin.value() < 5)
                spin.setValue(5);
        });

        spin.setText(QString());
        QCOMPARE(gesehen, (QStringList{QStringLiteral(""), QStringLiteral("25")}));
        QCOMPARE(spin.text(), QStringLiteral("25"));

        gesehen.clear();
        spin.selectAll();
        QTest::keyClick(&spin, Qt::Key_3);
        QCOMPARE(gesehen, (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
        QCOMPARE(spin.text(), QStringLiteral("5"));

        gesehen.clear();
        spin.selectAll();
        QTest::keyClick(&spin, Qt::Key_Backspace);
        QCOMPARE(gesehen, (QStringList{QStringLiteral(""), QStringLiteral("25")}));
    }

    // A typed value outside the range is kept (and read) until the focus leaves;
    // then it is clamped, which is a change of the text like any other.
    void zuGrosserWertStehtBisZumFokusverlust() {
        Fenster f(5, 50);
        QVERIFY(f.zeigenMitFokus());
        f.spin->selectAll();
        QTest::keyClicks(f.spin, QStringLiteral("99"));
        QCOMPARE(f.spin->text(), QStringLiteral("99"));
        QCOMPARE(f.spin->value(), 99);

        QSignalSpy aenderungen(f.spin, &SpinEdit::changed);
        f.anderes->setFocus();
        QVERIFY(!f.spin->hasFocus());
        QCOMPARE(f.spin->text(), QStringLiteral("50"));
        QCOMPARE(aenderungen.count(), 1);

        // Text that is no number, and one in range, stay as typed.
        for (const QString& text : {QStringLiteral("-"), QStringLiteral("007")}) {
            f.spin->setFocus();
            f.spin->selectAll();
            QTest::keyClicks(f.spin, text);
            f.anderes->setFocus();
            QCOMPARE(f.spin->text(), text);
        }
    }

    // Another window becoming active or a popup opening does not leave the field: the
    // typed value stands and is read; Tab to the next control clamps it.
    void wertStehtUeberFensterwechselUndPopup() {
        Fenster f(1, 200);
        QVERIFY(f.zeigenMitFokus());
        f.spin->selectAll();
        QTest::keyClicks(f.spin, QStringLiteral("-5"));

        QWidget anderesFenster;
        anderesFenster.show();
        anderesFenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&anderesFenster));
        QVERIFY(!f.spin->hasFocus());
        QCOMPARE(f.spin->text(), QStringLiteral("-5"));
        QCOMPARE(f.spin->value(), -5);

        f.fenster.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.fenster));
        QTRY_VERIFY(f.spin->hasFocus());
        QMenu menue;
        menue.addAction(QStringLiteral("Eintrag"));
        menue.popup(f.fenster.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&menue));
        QCOMPARE(f.spin->text(), QStringLiteral("-5"));
        menue.close();
        QCOMPARE(f.spin->text(), QStringLiteral("-5"));

        QTest::keyClick(f.spin, Qt::Key_Tab);
        QVERIFY(f.anderes->hasFocus());
        QCOMPARE(f.spin->text(), QStringLiteral("1"));
    }

    // The limit stops typing and pasting, but the program's text is never cut; once
    // the text is below the limit again, typing is taken.
    void laengengrenzeGiltNurBeimTippen() {
        SpinEdit spin;
        spin.setRange(1, 200);
        spin.setMaxLength(2);
        spin.setText(QString());
        QSignalSpy abweisungen(&spin, &SpinEdit::abgewiesen);

        QTest::keyClicks(&spin, QStringLiteral("123"));
        QCOMPARE(spin.text(), QStringLiteral("12"));
        QCOMPARE(abweisungen.count(), 1);

        spin.selectAll();
        QTest::keyClick(&spin, Qt::Key_9); // replaces the selection: allowed
        QCOMPARE(spin.text(), QStringLiteral("9"));

        spin.findChild<QLineEdit*>()->insert(
            QStringLiteral("876")); // a paste, as the line edit sees it
        QCOMPARE(spin.text(), QStringLiteral("9"));

        spin.setText(QStringLiteral("345"));
        QCOMPARE(spin.text(), QStringLiteral("345"));
        spin.findChild<QLineEdit*>()->insert(QStringLiteral("6"));
        QCOMPARE(spin.text(), QStringLiteral("345"));
        spin.setValue(200);
        QCOMPARE(spin.text(), QStringLiteral("200"));
        QTest::keyClick(&spin, Qt::Key_1);
        QCOMPARE(spin.text(), QStringLiteral("200"));
        QTest::keyClick(&spin, Qt::Key_Backspace);
        QCOMPARE(spin.text(), QStringLiteral("20"));
    }

    // Up and Down step the value and stay in the range; a text out of range or no
    // number steps from its value and lands in the range.
    void pfeiltastenSchreitenImBereich_data() {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("nachher");

        QTest::newRow("auf") << "20" << int(Qt::Key_Up) << "21";
        QTest::newRow("ab") << "20" << int(Qt::Key_Down) << "19";
        QTest::newRow("auf am Maximum") << "50" << int(Qt::Key_Up) << "50";
        QTest::newRow("ab am Minimum") << "5" << int(Qt::Key_Down) << "5";
        QTest::newRow("auf von leer") << "" << int(Qt::Key_Up) << "6";
        QTest::newRow("auf ueber Maximum") << "99" << int(Qt::Key_Up) << "50";
        QTest::newRow("ab unter Minimum") << "2" << int(Qt::Key_Down) << "5";
    }

    void pfeiltastenSchreitenImBereich() {
        QFETCH(QString, vorher);
        QFETCH(int, taste);
        QFETCH(QString, nachher);

        SpinEdit spin;
        spin.setRange(5, 50);
        spin.setText(vorher);
        QTest::keyClick(&spin, Qt::Key(taste));
        QCOMPARE(spin.text(), nachher);
    }

    void spinknoepfeSchreitenImBereich() {
        SpinMitKnoepfen spin;
        spin.setRange(1, 3);
        spin.setValue(2);
        spin.resize(80, 24);
        spin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&spin));
        QSignalSpy aenderungen(&spin, &SpinEdit::changed);

        QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.knopfMitte(QStyle::SC_SpinBoxUp));
        QCOMPARE(spin.text(), QStringLiteral("3"));
        QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.knopfMitte(QStyle::SC_SpinBoxUp));
        QCOMPARE(spin.text(), QStringLiteral("3"));
        QTest::mouseClick(&spin, Qt::LeftButton, {}, spin.knopfMitte(QStyle::SC_SpinBoxDown));
        QCOMPARE(spin.text(), QStringLiteral("2"));
        QCOMPARE(aenderungen.count(), 2);
    }
};

QTEST_MAIN(PlattformSpinEditTest)
#include "PlattformSpinEditTest.moc"
