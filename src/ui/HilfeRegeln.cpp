/*
 * Builds the instructions window once, in its constructor: a red heading above a read-only box
 * that shows a fixed list of hints, both placed by pixel inside a client area of fixed size.
 */
#include "ui/HilfeRegeln.h"

#include "ui/Fensterstil.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>

namespace zw {

namespace {

// Each entry becomes one line when joined with newlines; the empty ones show as blank lines
// between the hints.
const QStringList& hinweisZeilen() {
    static const QStringList zeilen = {
        QStringLiteral("Unter Optionen kannst du verschiedene"),
        QStringLiteral("Parameter einstellen."),
        QString(),
        QStringLiteral("freie Mauern - haben keine Verbindung"),
        QStringLiteral("mit anderen Mauerteilen"),
        QString(),
        QStringLiteral("Animation - die Wegsuche durch die"),
        QStringLiteral("Maus wird angezeigt"),
    };
    return zeilen;
}

} // namespace

TRegelnBox::TRegelnBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RegelnBox"));
    richteInfofensterEin(*this, QStringLiteral("Anleitung"), QSize(344, 134), true);

    Ueberschrift = new QLabel(QStringLiteral("Hinweise zum Labyrinth"), this);
    Ueberschrift->setObjectName(QStringLiteral("Ueberschrift"));
    Ueberschrift->setFont(titelSchrift(16));
    setzeTextfarbe(*Ueberschrift, farben::Rot);
    Ueberschrift->move(69, 12);
    // Needs the title font set before it, since the label's size follows from its font.
    Ueberschrift->adjustSize();

    MemoTip = new QPlainTextEdit(this);
    MemoTip->setObjectName(QStringLiteral("MemoTip"));
    MemoTip->setGeometry(13, 46, 316, 67);
    MemoTip->setReadOnly(true);
    MemoTip->setAccessibleName(QStringLiteral("Anleitung"));
    // Eight lines of 15-pixel text need at least 120 pixels, but the box is 67 high, so the hints
    // have to scroll.
    MemoTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoTip->setFont(fensterSchrift(15, true));
    QPalette palette = MemoTip->palette();
    palette.setColor(QPalette::Base, zuQColor(farben::Gelb));
    palette.setColor(QPalette::Text, zuQColor(farben::Blau));
    MemoTip->setPalette(palette);
    MemoTip->setPlainText(hinweisZeilen().join(QLatin1Char('\n')));
    // As a child of the box, the bar would otherwise inherit the blue text colour set above.
    themenfarbenBehalten(*MemoTip->verticalScrollBar());
}

} // namespace zw
