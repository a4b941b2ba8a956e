#include "Fensterstil.h"

#include "Symbol.h"
#include "plattform/Zentrieren.h"

#include <QDialog>
#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>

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
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, zuQColor(farbe));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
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
