/*
 * Draws a cartoon mouse in code and shows it in a fixed-size dialog. The painting works from back
 * to front on one canvas, so the order of the calls decides which shape covers which, and pen and
 * brush stay set until changed. The dialog passes the drawing function itself, not a finished
 * image, to its picture field.
 */
#include "ui/About.h"

#include "ui/Fensterstil.h"
#include "ui/plattform/Bildfeld.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace zw {

QImage altmeisterBild() {
    // Every coordinate below is a pixel of this canvas: another AltmeisterGroesse would crop the
    // picture or leave a margin, not scale it. A new QImage holds undefined pixels, hence the
    // fill.
    QImage bild(AltmeisterGroesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(0xFF, 0xF4, 0xC8));
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);

    // A bit of maze behind him, in the program's black.
    maler.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap));
    maler.drawLine(8, 8, 142, 8);
    maler.drawLine(8, 8, 8, 60);
    maler.drawLine(142, 8, 142, 70);
    maler.drawLine(28, 8, 28, 34);
    maler.drawLine(122, 28, 142, 28);
    maler.drawLine(112, 8, 112, 44);

    const QColor fell(0x9A, 0x9A, 0xA6);
    const QColor fellDunkel(0x6E, 0x6E, 0x7A);
    const QColor rosa(0xF4, 0xA6, 0xB8);
    maler.setPen(QPen(fellDunkel, 2));

    // Tail, curling out behind the body.
    QPainterPath schwanz(QPointF(104, 132));
    schwanz.cubicTo(140, 138, 146, 104, 128, 96);
    maler.setBrush(Qt::NoBrush);
    maler.setPen(QPen(rosa.darker(120), 3, Qt::SolidLine, Qt::RoundCap));
    maler.drawPath(schwanz);

    // Body and feet.
    maler.setPen(QPen(fellDunkel, 2));
    maler.setBrush(fell);
    maler.drawEllipse(QRectF(44, 94, 62, 54));
    maler.setBrush(rosa);
    maler.drawEllipse(QRectF(46, 140, 22, 10));
    maler.drawEllipse(QRectF(82, 140, 22, 10));

    // Ears, then the head over them.
    maler.setBrush(fell);
    // Ears, feet, eyes and hat mirror about x = 75, half the canvas width: this ear spans 22 to
    // 64, the other 86 to 128. Move both sides together.
    maler.drawEllipse(QRectF(22, 22, 42, 42));
    maler.drawEllipse(QRectF(86, 22, 42, 42));
    maler.setBrush(rosa);
    maler.drawEllipse(QRectF(30, 30, 26, 26));
    maler.drawEllipse(QRectF(94, 30, 26, 26));
    maler.setBrush(fell);
    maler.drawEllipse(QRectF(40, 40, 70, 62));

    // The master's white beard.
    QPainterPath bart(QPointF(56, 86));
    // The curve reaches only halfway to its control point: its lowest point is y = (86 + 132) / 2
    // = 109, seven below the head's edge at 102.
    bart.quadTo(75, 132, 94, 86);
    bart.closeSubpath();
    maler.setPen(QPen(QColor(0xC8, 0xC8, 0xC8), 1));
    maler.setBrush(Qt::white);
    maler.drawPath(bart);

    // Eyes with a glint, the nose and whiskers.
    maler.setPen(Qt::NoPen);
    maler.setBrush(Qt::black);
    maler.drawEllipse(QRectF(58, 60, 10, 12));
    maler.drawEllipse(QRectF(82, 60, 10, 12));
    maler.setBrush(Qt::white);
    maler.drawEllipse(QRectF(61, 62, 3, 3));
    maler.drawEllipse(QRectF(85, 62, 3, 3));
    maler.setBrush(QColor(0xD0, 0x40, 0x60));
    maler.drawEllipse(QRectF(70, 76, 10, 8));
    maler.setPen(QPen(Qt::black, 1));
    maler.drawLine(QPointF(66, 82), QPointF(40, 76));
    maler.drawLine(QPointF(66, 85), QPointF(40, 88));
    maler.drawLine(QPointF(84, 82), QPointF(110, 76));
    maler.drawLine(QPointF(84, 85), QPointF(110, 88));

    // A pointed master's hat with a star.
    QPolygonF hut;
    hut << QPointF(50, 46) << QPointF(75, 2) << QPointF(100, 46);
    maler.setPen(QPen(QColor(0x20, 0x20, 0x80), 2));
    maler.setBrush(QColor(0x30, 0x40, 0xC0));
    maler.drawPolygon(hut);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(0xFF, 0xD7, 0x00));
    QPolygonF stern;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, outer and inner by turns. As y grows downwards, -pi/2
        // points up: corner 0 is (75, 23), corner 5 is (75, 33).
        const double radius = (i % 2 == 0) ? 7.0 : 3.0;
        const double winkel = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        stern << QPointF(75 + radius * std::cos(winkel), 30 + radius * std::sin(winkel));
    }
    maler.drawPolygon(stern);
    return bild;
}

TAutor::TAutor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Autor"));
    // A 150 x 156 picture at (16, 16) leaves 20 pixels at the right and 17 below in this window,
    // so size and position must change together.
    richteInfofensterEin(*this, QStringLiteral("Der Autor"), QSize(186, 189), false);

    Bild = new Bildfeld(altmeisterBild, AltmeisterGroesse, this);
    Bild->setObjectName(QStringLiteral("Bild"));
    Bild->move(16, 16);
    Bild->setToolTip(QStringLiteral("Altmeister"));
    Bild->setCursor(Qt::PointingHandCursor);
}

} // namespace zw
