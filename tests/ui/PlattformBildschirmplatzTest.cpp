// Where windows go on a 1366 x 768 screen at the scale in QT_SCALE_FACTOR: a
// window larger than the free area keeps its top-left corner, and so its title
// bar and menu, in sight; one placed or centred near an edge ends inside the
// screen's last pixel, also where a point is a fraction of pixels.

#include "Bildschirm.h"

#include "ui/plattform/Bildschirmplatz.h"
#include "ui/plattform/Zentrieren.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace zw;

namespace {
constexpr QSize Pixel(1366, 768);

double skala() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// Where a window of the given place and size ends in pixels: the platform
// rounds its place and its size to pixels each on its own.
QPoint pixelEnde(const QWidget& fenster) {
    const QRect r = fenster.frameGeometry();
    return {static_cast<int>(std::lround(r.x() * skala()) + std::lround(r.width() * skala())),
            static_cast<int>(std::lround(r.y() * skala()) + std::lround(r.height() * skala()))};
}

QString wo(const QWidget& fenster) {
    const QRect r = fenster.frameGeometry();
    return QStringLiteral("at %1, %2, %3 x %4 points, ends at pixel %5, %6")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(pixelEnde(fenster).x())
        .arg(pixelEnde(fenster).y());
}
} // namespace

class PlattformBildschirmplatzTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void zuGrossBleibtObenLinks_data() {
        QTest::addColumn<QSize>("ueber"); // points beyond the free area across and down
        QTest::newRow("breiter und hoeher") << QSize(300, 200);
        QTest::newRow("nur hoeher") << QSize(-200, 1);
        QTest::newRow("nur breiter") << QSize(1, -100);
    }

    // Placed at a fixed point or centred, a window larger than the free area on a
    // side has the free area's left or top edge there, not its right or bottom.
    void zuGrossBleibtObenLinks() {
        QFETCH(QSize, ueber);
        const QScreen* schirm = QGuiApplication::primaryScreen();
        const QRect frei = freierBereich(*schirm);
        QWidget fenster;
        fenster.resize(frei.size() + ueber);
        for (const bool zentriert : {false, true}) {
            if (zentriert)
                zentrieren(fenster, schirm);
            else
                aufBildschirmPlatzieren(fenster, QPoint(300, 150), nullptr);
            const QPoint ort = fenster.pos();
            const char* wie = zentriert ? "centred" : "placed";
            if (ueber.width() > 0)
                QVERIFY2(ort.x() == frei.left(), wie);
            else
                QVERIFY2(ort.x() >= frei.left() && pixelEnde(fenster).x() <= Pixel.width(), wie);
            if (ueber.height() > 0)
                QVERIFY2(ort.y() == frei.top(), wie);
            else
                QVERIFY2(ort.y() >= frei.top() && pixelEnde(fenster).y() <= Pixel.height(), wie);
        }
    }

    // Windows of many sizes asked to go past the bottom-right corner or centred:
    // each ends within the screen's pixels, and no more than two points short of
    // the free area's edge where it was pushed there.
    void amRandReichtDasFensterBisZumLetztenPixel() {
        const QScreen* schirm = QGuiApplication::primaryScreen();
        QCOMPARE(schirm->geometry().size(), (QSizeF(Pixel) / skala()).toSize());
        const QRect frei = freierBereich(*schirm);
        for (int breite = 101; breite < std::min(700, frei.width()); breite += 37) {
            for (int hoehe = 53; hoehe < std::min(400, frei.height()); hoehe += 41) {
                QWidget fenster;
                fenster.resize(breite, hoehe);
                aufBildschirmPlatzieren(fenster, QPoint(4000, 3000), nullptr);
                const QPoint ende = pixelEnde(fenster);
                QVERIFY2(ende.x() <= Pixel.width() && ende.y() <= Pixel.height(),
                         qPrintable(wo(fenster)));
                QVERIFY2(fenster.frameGeometry().right() >= schirm->geometry().right() - 2 &&
                             fenster.frameGeometry().bottom() >= schirm->geometry().bottom() - 2,
                         qPrintable(wo(fenster)));
                zentrieren(fenster, schirm);
                QVERIFY2(pixelEnde(fenster).x() <= Pixel.width() &&
                             pixelEnde(fenster).y() <= Pixel.height(),
                         qPrintable(wo(fenster)));
            }
        }
        QVERIFY(frei.left() == 0 && frei.top() == 0);
    }
};

int main(int argc, char** argv) {
    return aufEinemBildschirm<PlattformBildschirmplatzTest>(argc, argv, Pixel);
}

#include "PlattformBildschirmplatzTest.moc"
