#include "ui/Fensterstil.h"

#include "ui/Symbol.h"
#include "ui/plattform/Zentrieren.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace zw {

namespace {

// Watches one information window: swallows Esc, which would otherwise reject
// the dialog, and centres the window whenever the program shows it.
class Fensterwaechter : public QObject {
public:
    explicit Fensterwaechter(QDialog& fenster) : QObject(&fenster), fenster_(fenster) {}

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            if (taste->key() == Qt::Key_Escape) {
                ereignis->accept();
                return true;
            }
        } else if (ziel == &fenster_ && ereignis->type() == QEvent::Show &&
                   !ereignis->spontaneous()) {
            zentrieren(fenster_);
        }
        return QObject::eventFilter(ziel, ereignis);
    }

private:
    QDialog& fenster_;
};

// The relative luminance of an sRGB colour, 0 for black to 1 for white.
double helligkeit(const QColor& farbe) {
    const auto linear = [](double kanal) {
        return kanal <= 0.04045 ? kanal / 12.92 : std::pow((kanal + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(farbe.redF()) + 0.7152 * linear(farbe.greenF()) +
           0.0722 * linear(farbe.blueF());
}

// The colour a share of the way from von to nach, 0 <= anteil <= 1.
QColor gemischt(const QColor& von, const QColor& nach, double anteil) {
    const auto kanal = [anteil](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * anteil));
    };
    return QColor(kanal(von.red(), nach.red()), kanal(von.green(), nach.green()),
                  kanal(von.blue(), nach.blue()));
}

// How far a text stands out from its background: 1 for equal colours, 21 for
// black on white.
double kontrast(const QColor& text, const QColor& grund) {
    const double a = helligkeit(text) + 0.05;
    const double b = helligkeit(grund) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

struct Textfarben {
    QColor text;
    QColor gesperrt;
};

Textfarben textfarbenAuf(const QColor& grund) {
    const QColor schwarz(Qt::black);
    const QColor weiss(Qt::white);
    const QColor text = kontrast(schwarz, grund) >= kontrast(weiss, grund) ? schwarz : weiss;
    // In steps of a sixteenth, the last that still reads; the text itself where
    // even the first would not.
    constexpr double GesperrtMindestens = 3.5;
    constexpr int Schritte = 16;
    QColor gesperrt = text;
    for (int schritt = 1; schritt < Schritte; ++schritt) {
        const QColor naeher = gemischt(text, grund, double(schritt) / Schritte);
        if (kontrast(naeher, grund) < GesperrtMindestens)
            break;
        gesperrt = naeher;
    }
    return {text, gesperrt};
}

} // namespace

QFont fensterSchrift(int pixel, bool fett) {
    // The font database is asked, not fontconfig: fontconfig would answer a missing
    // "MS Sans Serif" with some wide font, where Arial's metrics keep texts in place.
    // Asked once: the fonts installed do not change while the program runs.
    static const QString gefunden = [] {
        for (const QString& familie : {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                                       QStringLiteral("Liberation Sans")})
            if (QFontDatabase::hasFamily(familie))
                return familie;
        return QString();
    }();
    QFont schrift;
    if (!gefunden.isEmpty())
        schrift.setFamily(gefunden);
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}

QFont titelSchrift(int pixel) {
    QFont schrift;
    schrift.setFamilies(
        {QStringLiteral("Kids"), QStringLiteral("Comic Sans MS"), QStringLiteral("URW Gothic")});
    schrift.setStyleHint(QFont::Decorative);
    schrift.setPixelSize(pixel);
    schrift.setBold(true);
    return schrift;
}

void setzeTextfarbe(QWidget& widget, Farbe farbe) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, zuQColor(farbe));
    palette.setColor(QPalette::Text, zuQColor(farbe));
    widget.setPalette(palette);
}

void hinterlegen(QWidget& widget, Farbe farbe) {
    const QColor grund = zuQColor(farbe);
    const Textfarben textfarben = textfarbenAuf(grund);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, grund);
    palette.setColor(QPalette::WindowText, textfarben.text);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, textfarben.gesperrt);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

namespace {

// Gives the control the theme's text colours in every colour group.
void themenTextfarbeSetzen(QWidget& steuerelement) {
    const QPalette thema = QApplication::palette(&steuerelement);
    QPalette palette = steuerelement.palette();
    for (const QPalette::ColorGroup gruppe :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(gruppe, QPalette::WindowText, thema.color(gruppe, QPalette::WindowText));
    steuerelement.setPalette(palette);
}

// Follows the theme: a change of the application's palette reaches the windows,
// which hand their new palettes down; the control's own text colour stays as set
// until it is set anew here. Setting the same colours again changes nothing and
// sends no further event.
class Themenfarbe : public QObject {
public:
    explicit Themenfarbe(QWidget& steuerelement) : QObject(&steuerelement) {}

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::PaletteChange ||
            ereignis->type() == QEvent::ApplicationPaletteChange)
            themenTextfarbeSetzen(*static_cast<QWidget*>(ziel));
        return QObject::eventFilter(ziel, ereignis);
    }
};

} // namespace

void themenfarbenBehalten(QWidget& steuerelement) {
    themenTextfarbeSetzen(steuerelement);
    steuerelement.installEventFilter(new Themenfarbe(steuerelement));
}

QLabel* beschriftung(QWidget& eltern, const QString& text, QPoint ort, const QFont& schrift) {
    auto* label = new QLabel(text, &eltern);
    label->setFont(schrift);
    label->move(ort);
    label->adjustSize();
    return label;
}

void richteInfofensterEin(QDialog& fenster, const QString& titel, QSize innen, bool minimierbar) {
    Qt::WindowFlags flaggen = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                              Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimierbar) {
        flaggen |= Qt::WindowMinimizeButtonHint;
    }
    fenster.setWindowFlags(flaggen);
    fenster.setWindowTitle(titel);
    fenster.setWindowIcon(programmSymbol());
    fenster.setFixedSize(innen);
    fenster.setModal(true);

    hinterlegen(fenster, farben::Gruen);

    auto* waechter = new Fensterwaechter(fenster);
    fenster.installEventFilter(waechter);
}

} // namespace zw
