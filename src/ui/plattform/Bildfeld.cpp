/*
 * Runs the drawing function on first demand, keeps the result as a pixmap for later paints, and
 * presents the widget to Qt's accessibility as a graphic.
 */
#include "ui/plattform/Bildfeld.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <utility>

namespace zw {

namespace {

// Screen readers meet the picture as a picture, as they would a label showing one.
QAccessibleInterface* bildfeldZugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("zw::Bildfeld") && objekt != nullptr && objekt->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Graphic);
    return nullptr;
}

} // namespace

Bildfeld::Bildfeld(std::function<QImage()> zeichnen, QSize groesse, QWidget* eltern)
    : QWidget(eltern), zeichnen_(std::move(zeichnen)) {
    // The factory serves the whole program, so only the first picture made installs it.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(bildfeldZugang);
        return true;
    }();
    (void)eingerichtet;
    setFixedSize(groesse);
}

const QPixmap& Bildfeld::pixmap() const {
    if (zeichnen_) {
        bild_ = QPixmap::fromImage(zeichnen_());
        // The emptied function marks the picture as drawn and releases whatever it captured.
        zeichnen_ = nullptr;
    }
    return bild_;
}

void Bildfeld::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, pixmap());
}

} // namespace zw
