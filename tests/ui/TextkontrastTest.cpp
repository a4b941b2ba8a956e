// The texts of the windows that fix their own background stay readable under a
// light and a dark desktop theme: each window is drawn, and every text's colour
// is read from the pixels and set against the background around it. A text of a
// colour of its own keeps exactly that colour; every other text stands out at
// least 4.5 : 1 in black or white, whichever stands out more, and while it is
// disabled in that colour moved towards the background in sixteenths as far as it
// still stands out 3.5 : 1. (The author window shows only its picture.)

#include "Kontrast.h"
#include "Sollfarben.h"
#include "Testumgebung.h"

#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"
#include "ui/plattform/Verweis.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace zw;
using namespace zw::soll;

namespace {

// The palette Qt takes from GTK's Adwaita theme in its dark variant
// (QT_QPA_PLATFORMTHEME=gtk3, GTK_THEME=Adwaita:dark).
QPalette adwaitaDunkel() {
    QPalette p;
    const auto setze = [&p](QPalette::ColorRole rolle, const char* farbe,
                            const char* gesperrt = nullptr) {
        p.setColor(rolle, QColor(QLatin1String(farbe)));
        if (gesperrt)
            p.setColor(QPalette::Disabled, rolle, QColor(QLatin1String(gesperrt)));
    };
    setze(QPalette::Window, "#323232");
    setze(QPalette::WindowText, "#f0f0f0", "#828282");
    setze(QPalette::Base, "#242424", "#323232");
    setze(QPalette::AlternateBase, "#2b2b2b");
    setze(QPalette::Text, "#f0f0f0", "#828282");
    setze(QPalette::Button, "#323232");
    setze(QPalette::ButtonText, "#f0f0f0", "#828282");
    setze(QPalette::BrightText, "#4b4b4b");
    setze(QPalette::Light, "#4b4b4b");
    setze(QPalette::Midlight, "#2a2a2a");
    setze(QPalette::Dark, "#212121", "#bebebe");
    setze(QPalette::Mid, "#262626");
    setze(QPalette::Shadow, "#191919", "#252525");
    setze(QPalette::Highlight, "#308cc6", "#919191");
    setze(QPalette::HighlightedText, "#f0f0f0");
    setze(QPalette::PlaceholderText, "#f0f0f0");
    return p;
}

// The colour a share of the way from von to nach, rounded per channel.
QColor mischung(const QColor& von, const QColor& nach, double anteil) {
    const auto kanal = [anteil](int a, int b) { return int(std::lround(a + (b - a) * anteil)); };
    return QColor(kanal(von.red(), nach.red()), kanal(von.green(), nach.green()),
                  kanal(von.blue(), nach.blue()));
}

// Black or white, whichever stands out more from the background.
QColor schwarzOderWeiss(const QColor& grund) {
    const QColor schwarz(Qt::black), weiss(Qt::white);
    return verhaeltnis(schwarz, grund) >= verhaeltnis(weiss, grund) ? schwarz : weiss;
}

// A disabled text's colour: the text's own moved towards the background in
// sixteenths, the last step that still stands out 3.5 : 1.
QColor gesperrtAuf(const QColor& grund) {
    const QColor text = schwarzOderWeiss(grund);
    QColor farbe = text;
    for (int schritt = 1; schritt < 16; ++schritt) {
        const QColor naeher = mischung(text, grund, schritt / 16.0);
        if (verhaeltnis(naeher, grund) < 3.5)
            break;
        farbe = naeher;
    }
    return farbe;
}

// One text as drawn: its control, where it lies in its window's picture, and the
// colour it must keep where the program gives it one.
struct Text {
    QString name;
    const QWidget* steuerelement;
    QRect bereich;
    std::optional<QColor> eigeneFarbe;
    bool gesperrt = false;
};

QRect imFenster(const QWidget& w, const QRect& bereich) {
    return QRect(w.mapTo(w.window(), bereich.topLeft()), bereich.size());
}

// initStyleOption is protected; a member pointer through a derived class reaches it.
struct GruppenZugang : QGroupBox {
    static void option(const QGroupBox& g, QStyleOptionGroupBox& o) {
        (g.*(&GruppenZugang::initStyleOption))(&o);
    }
};
struct KnopfZugang : QCheckBox {
    static void option(const QCheckBox& k, QStyleOptionButton& o) {
        (k.*(&KnopfZugang::initStyleOption))(&o);
    }
};
struct RadioZugang : QRadioButton {
    static void option(const QRadioButton& k, QStyleOptionButton& o) {
        (k.*(&RadioZugang::initStyleOption))(&o);
    }
};

struct SpinZugang : QAbstractSpinBox {
    static void option(const QAbstractSpinBox& s, QStyleOptionSpinBox& o) {
        (s.*(&SpinZugang::initStyleOption))(&o);
    }
};
struct BildlaufZugang : QScrollBar {
    static void option(const QScrollBar& b, QStyleOptionSlider& o) {
        (b.*(&BildlaufZugang::initStyleOption))(&o);
    }
};

// One arrow of a control that draws on a surface of its own: the control, and
// where the arrow's button lies in the control's own picture.
struct Pfeil {
    QString name;
    const QWidget* steuerelement;
    QRect knopf;
};

// A spin edit like the given one, disabled as it is, alone on a plain window of
// the theme, shown; the window is returned.
std::unique_ptr<QWidget> themenGleiche(const QWidget& vorbild) {
    const auto& s = static_cast<const SpinEdit&>(vorbild);
    auto fenster = std::make_unique<QWidget>();
    auto* gleich = new SpinEdit(fenster.get());
    gleich->setRange(s.minimum(), s.maximum());
    gleich->setValue(s.value());
    gleich->setFont(s.font());
    gleich->setGeometry(s.geometry());
    gleich->setEnabled(s.isEnabled());
    fenster->resize(s.geometry().bottomRight().x() + 1, s.geometry().bottomRight().y() + 1);
    fenster->show();
    return fenster;
}

Pfeil spinPfeil(const QString& name, const SpinEdit& s, QStyle::SubControl knopf) {
    QStyleOptionSpinBox o;
    SpinZugang::option(s, o);
    return {name, &s, s.style()->subControlRect(QStyle::CC_SpinBox, &o, knopf, &s)};
}

Pfeil bildlaufPfeil(const QString& name, const QScrollBar& b, QStyle::SubControl knopf) {
    QStyleOptionSlider o;
    BildlaufZugang::option(b, o);
    return {name, &b, b.style()->subControlRect(QStyle::CC_ScrollBar, &o, knopf, &b)};
}

Text label(const QLabel& l, std::optional<QColor> farbe = std::nullopt) {
    return {l.objectName().isEmpty() ? l.text() : l.objectName(), &l, imFenster(l, l.rect()),
            farbe};
}

Text kontrollkaestchen(const QCheckBox& k, std::optional<QColor> farbe = std::nullopt) {
    QStyleOptionButton o;
    KnopfZugang::option(k, o);
    return {k.text(), &k,
            imFenster(k, k.style()->subElementRect(QStyle::SE_CheckBoxContents, &o, &k)), farbe};
}

// The title of a radio group and the captions of its buttons.
void wahl(const RadioGroup& g, std::vector<Text>& texte) {
    QStyleOptionGroupBox o;
    GruppenZugang::option(g, o);
    texte.push_back({g.title(), &g,
                     imFenster(g, g.style()->subControlRect(QStyle::CC_GroupBox, &o,
                                                            QStyle::SC_GroupBoxLabel, &g)),
                     std::nullopt});
    for (int i = 0; i < g.count(); ++i) {
        const QRadioButton& k = *g.button(i);
        QStyleOptionButton ko;
        RadioZugang::option(k, ko);
        texte.push_back(
            {g.title() + u' ' + k.text(), &k,
             imFenster(k, k.style()->subElementRect(QStyle::SE_RadioButtonContents, &ko, &k)),
             std::nullopt});
    }
}

void sendeEnter(QWidget& w) {
    const QPointF mitte = QRectF(w.rect()).center();
    QEnterEvent ereignis(mitte, w.mapTo(w.window(), mitte), w.mapToGlobal(mitte));
    QApplication::sendEvent(&w, &ereignis);
}

// A window in one state: which window, its fixed background behind the texts,
// and what brings it into the state and names the texts to measure, run once
// the window is shown and laid out.
struct Zustand {
    QWidget& (*fenster)(Programm&);
    QColor grund;
    std::vector<Text> (*texte)(Programm&);
};

QWidget& einstellungsfenster(Programm& p) {
    return p.einstellungen;
}
QWidget& infofenster(Programm& p) {
    return p.info;
}
QWidget& anleitungsfenster(Programm& p) {
    return p.regeln;
}

std::vector<Text> einstellungen(Programm& p) {
    TEinstellungen& e = p.einstellungen;
    std::vector<Text> texte{label(*e.LabelBreite),
                            label(*e.LabelLaenge),
                            label(*e.Labelgang),
                            kontrollkaestchen(*e.FM),
                            kontrollkaestchen(*e.Animation, Aqua),
                            label(*e.Label1, Aqua),
                            label(*e.LabelHintergrund, Schwarz),
                            label(*e.LabelPixel, Schwarz),
                            label(*e.LabelLoesung, Schwarz),
                            label(*e.LabelIrrweg, Schwarz)};
    wahl(*e.EingangWahl, texte);
    wahl(*e.AusgangWahl, texte);
    return texte;
}

// After a construction: sides, sizes and free walls are disabled, and look it
// beside the corridor size's label, which is not.
std::vector<Text> einstellungenGesperrt(Programm& p) {
    p.irrgarten.KonstruierenClick();
    TEinstellungen& e = p.einstellungen;
    std::vector<Text> texte{kontrollkaestchen(*e.FM)};
    wahl(*e.EingangWahl, texte);
    wahl(*e.AusgangWahl, texte);
    for (Text& t : texte)
        t.gesperrt = true;
    texte.push_back(label(*e.Labelgang));
    return texte;
}

std::vector<Text> info(Programm& p) {
    const TInfoBox& i = p.info;
    return {label(*i.ProductName, Rot), label(*i.Version),  label(*i.Copyright),
            label(*i.Hinweis, Schwarz), label(*i.Internet), label(*i.MailTo)};
}

// Under the mouse a link takes its colour; the other one stays as it was.
std::vector<Text> infoMausAufWeb(Programm& p) {
    sendeEnter(*p.info.Internet);
    return {label(*p.info.Internet, Limone), label(*p.info.MailTo)};
}

std::vector<Text> infoMausAufMail(Programm& p) {
    sendeEnter(*p.info.MailTo);
    return {label(*p.info.Internet), label(*p.info.MailTo, Rot)};
}

std::vector<Text> anleitung(Programm& p) {
    return {label(*p.regeln.Ueberschrift, Rot)};
}

// The memo: blue on its own yellow.
std::vector<Text> anleitungMemo(Programm& p) {
    const QWidget& feld = *p.regeln.MemoTip->viewport();
    return {{QStringLiteral("MemoTip"), &feld, imFenster(feld, feld.rect()), Blau}};
}

const std::map<QString, Zustand>& zustaende() {
    static const std::map<QString, Zustand> alle{
        {QStringLiteral("Einstellungen"), {einstellungsfenster, Gruen, einstellungen}},
        {QStringLiteral("Einstellungen gesperrt"),
         {einstellungsfenster, Gruen, einstellungenGesperrt}},
        {QStringLiteral("Info"), {infofenster, Gelb, info}},
        {QStringLiteral("Info, Maus auf dem Web-Link"), {infofenster, Gelb, infoMausAufWeb}},
        {QStringLiteral("Info, Maus auf dem Mail-Link"), {infofenster, Gelb, infoMausAufMail}},
        {QStringLiteral("Anleitung"), {anleitungsfenster, Gruen, anleitung}},
        {QStringLiteral("Anleitung, Hinweise"), {anleitungsfenster, Gelb, anleitungMemo}},
    };
    return alle;
}

// The most frequent colour in the region, and the most frequent other one: the
// background, and the text where glyphs cover whole pixels.
std::pair<QColor, QColor> grundUndSchrift(const QImage& bild, const QRect& bereich) {
    std::map<QRgb, int> anzahl;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            ++anzahl[bild.pixel(x, y) | 0xFF000000u];
    QRgb grund = 0, schrift = 0;
    int meiste = -1, zweite = -1;
    for (const auto& [farbe, n] : anzahl) {
        if (n > meiste) {
            schrift = grund;
            zweite = meiste;
            grund = farbe;
            meiste = n;
        } else if (n > zweite) {
            schrift = farbe;
            zweite = n;
        }
    }
    return {QColor(grund), zweite > 0 ? QColor(schrift) : QColor()};
}

} // namespace

class TextkontrastTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void cleanupTestCase() { init(); }

    // The arrows of the spin edits and of the instructions' scroll bar are drawn
    // as on any window of the theme: they stand out 3 : 1 from their button, and
    // not in the white or black chosen for the texts on the fixed background,
    // also while the sizes are locked after a construction.
    void pfeileSichtbar_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("imLauf");
        QTest::addColumn<bool>("gesperrt");
        const QPalette hell = QApplication::style()->standardPalette();
        QTest::newRow("hell") << hell << false << false;
        QTest::newRow("dunkel") << adwaitaDunkel() << false << false;
        QTest::newRow("hell im Lauf") << hell << true << false;
        QTest::newRow("dunkel im Lauf") << adwaitaDunkel() << true << false;
        QTest::newRow("hell gesperrt") << hell << false << true;
        QTest::newRow("dunkel gesperrt") << adwaitaDunkel() << false << true;
        QTest::newRow("hell im Lauf gesperrt") << hell << true << true;
    }
    void pfeileSichtbar() {
        QFETCH(QPalette, palette);
        QFETCH(bool, imLauf);
        QFETCH(bool, gesperrt);
        // A switch while the windows are up comes from the other theme.
        if (imLauf)
            QApplication::setPalette(palette.color(QPalette::Window).lightness() > 128
                                         ? adwaitaDunkel()
                                         : QApplication::style()->standardPalette());
        else
            QApplication::setPalette(palette);
        Programm p;
        if (imLauf) {
            QApplication::setPalette(palette);
            // The windows hear of the change by a posted event and hand it down.
            QCoreApplication::processEvents();
        }
        TEinstellungen& e = p.einstellungen;
        if (gesperrt) {
            p.irrgarten.KonstruierenClick();
            QVERIFY(!e.EditBreite->isEnabled());
            QVERIFY(!e.EditLaenge->isEnabled());
        }
        for (QWidget* fenster : {static_cast<QWidget*>(&e), static_cast<QWidget*>(&p.regeln)}) {
            fenster->show();
            QVERIFY(QTest::qWaitForWindowExposed(fenster));
        }
        const QScrollBar& bildlauf = *p.regeln.MemoTip->verticalScrollBar();
        const std::vector<Pfeil> pfeile{
            spinPfeil(QStringLiteral("Breite auf"), *e.EditBreite, QStyle::SC_SpinBoxUp),
            spinPfeil(QStringLiteral("Breite ab"), *e.EditBreite, QStyle::SC_SpinBoxDown),
            spinPfeil(QStringLiteral("Länge auf"), *e.EditLaenge, QStyle::SC_SpinBoxUp),
            spinPfeil(QStringLiteral("Ganghöhe auf"), *e.EditGang, QStyle::SC_SpinBoxUp),
            spinPfeil(QStringLiteral("Wartezeit ab"), *e.WTime, QStyle::SC_SpinBoxDown),
            bildlaufPfeil(QStringLiteral("Anleitung auf"), bildlauf, QStyle::SC_ScrollBarSubLine),
            bildlaufPfeil(QStringLiteral("Anleitung ab"), bildlauf, QStyle::SC_ScrollBarAddLine)};
        for (const Pfeil& pfeil : pfeile) {
            const QImage bild = const_cast<QWidget*>(pfeil.steuerelement)->grab().toImage();
            const qreal dpr = bild.devicePixelRatio();
            // Inside the button, clear of its frame.
            const QRect knopf(
                QRectF(QRectF(pfeil.knopf).topLeft() * dpr, QRectF(pfeil.knopf).size() * dpr)
                    .toAlignedRect()
                    .adjusted(2, 2, -2, -2));
            QVERIFY2(knopf.width() > 2 && knopf.height() > 2, qPrintable(pfeil.name));
            if (!pfeil.steuerelement->isEnabled()) {
                // The theme draws a disabled arrow faintly on purpose; it must look
                // as on a plain window of the theme, pixel for pixel.
                const std::unique_ptr<QWidget> gleich = themenGleiche(*pfeil.steuerelement);
                const QImage plain = gleich->findChild<SpinEdit*>()->grab().toImage();
                QCOMPARE(plain.size(), bild.size());
                for (int y = knopf.top(); y <= knopf.bottom(); ++y)
                    for (int x = knopf.left(); x <= knopf.right(); ++x)
                        QVERIFY2(bild.pixel(x, y) == plain.pixel(x, y),
                                 qPrintable(pfeil.name + QStringLiteral(" differs at %1, %2 from "
                                                                        "the theme's own")
                                                             .arg(x)
                                                             .arg(y)));
                continue;
            }
            const QColor grund = grundUndSchrift(bild, knopf).first;
            double staerkster = 1.0;
            for (int y = knopf.top(); y <= knopf.bottom(); ++y)
                for (int x = knopf.left(); x <= knopf.right(); ++x)
                    staerkster = std::max(staerkster, verhaeltnis(bild.pixelColor(x, y), grund));
            qInfo("%s: arrow at most %.2f : 1 on %s", qPrintable(pfeil.name), staerkster,
                  qPrintable(grund.name()));
            QVERIFY2(staerkster >= 3.0, pfeil.name.toUtf8() + " shows its arrow at only " +
                                            QByteArray::number(staerkster, 'f', 2) + " : 1 on " +
                                            grund.name().toLatin1());
        }
    }

    void textLesbar_data() {
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<QPalette>("palette");
        // Set before the windows are made, or while they are up (a theme switch).
        QTest::addColumn<bool>("imLauf");
        // Fusion's own, which GTK's Adwaita gives Qt as well.
        const QPalette hell = QApplication::style()->standardPalette();
        for (const auto& [name, _] : zustaende()) {
            QTest::addRow("hell: %s", qPrintable(name)) << name << hell << false;
            QTest::addRow("dunkel: %s", qPrintable(name)) << name << adwaitaDunkel() << false;
            QTest::addRow("dunkel im Lauf: %s", qPrintable(name))
                << name << adwaitaDunkel() << true;
        }
    }
    void textLesbar() {
        QFETCH(QString, zustand);
        QFETCH(QPalette, palette);
        QFETCH(bool, imLauf);
        if (!imLauf)
            QApplication::setPalette(palette);
        Programm p;
        if (imLauf)
            QApplication::setPalette(palette);
        const Zustand& z = zustaende().at(zustand);
        QWidget& fenster = z.fenster(p);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        const std::vector<Text> texte = z.texte(p);
        const QImage bild = fenster.grab().toImage();

        std::vector<QColor> freigegeben; // the colours of enabled texts without their own
        for (const Text& text : texte) {
            const auto [grund, schrift] = grundUndSchrift(bild, text.bereich);
            const QByteArray wo = text.name.toUtf8();
            QCOMPARE(text.steuerelement->isEnabled(), !text.gesperrt);
            // A radio group shades the window's colour a little inside its frame.
            const bool aufEigenem = std::abs(grund.red() - z.grund.red()) <= 4 &&
                                    std::abs(grund.green() - z.grund.green()) <= 4 &&
                                    std::abs(grund.blue() - z.grund.blue()) <= 4;
            QVERIFY2(aufEigenem, wo + " lies on " + grund.name().toLatin1() +
                                     ", not on the window's own " + z.grund.name().toLatin1());
            QVERIFY2(schrift.isValid(), wo + " shows no text");
            const double wert = verhaeltnis(schrift, grund);
            qInfo("%s: %s on %s, %.2f : 1%s", wo.constData(), qPrintable(schrift.name()),
                  qPrintable(grund.name()), wert, text.gesperrt ? " (disabled)" : "");
            if (text.eigeneFarbe) {
                QVERIFY2(schrift == *text.eigeneFarbe,
                         wo + " drawn in " + schrift.name().toLatin1() + ", not in its own " +
                             text.eigeneFarbe->name().toLatin1());
                continue;
            }
            // The window's own background, not a frame's shade of it, fixes the colour.
            const QColor soll = text.gesperrt ? gesperrtAuf(z.grund) : schwarzOderWeiss(z.grund);
            QVERIFY2(schrift == soll, wo + " drawn in " + schrift.name().toLatin1() + ", not in " +
                                          soll.name().toLatin1());
            const double mindestens = text.gesperrt ? 3.5 : 4.5;
            QVERIFY2(wert >= mindestens, wo + " stands out only " +
                                             QByteArray::number(wert, 'f', 2) + " : 1 (" +
                                             schrift.name().toLatin1() + ")");
            if (!text.gesperrt)
                freigegeben.push_back(schrift);
        }
        for (const Text& text : texte) {
            if (!text.gesperrt)
                continue;
            const QColor schrift = grundUndSchrift(bild, text.bereich).second;
            QVERIFY2(std::find(freigegeben.begin(), freigegeben.end(), schrift) ==
                         freigegeben.end(),
                     text.name.toUtf8() + " looks as enabled as the texts beside it");
        }
        fenster.close();
    }
};

QTEST_MAIN(TextkontrastTest)
#include "TextkontrastTest.moc"
