// The draw grid off its common path, at the scale in QT_SCALE_FACTOR: marks
// painted where the window's picture has another scale than the grid's screen
// (the platform's own scale of a second screen is not in the picture), so the
// grid cannot write them straight into it, and paints into devices other than
// the window's picture. Each is compared pixel for pixel with a paint of the
// whole grid into the window's picture.

#include "Bildschirm.h"

#include "Gitterbild.h"

#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <vector>

using namespace zw;

namespace {

// The grid, framed, at an odd place in a window on the named screen, so its
// viewport's top-left falls between device pixels at fractional scales.
struct Fenster {
    QWidget fenster;
    DrawGrid grid{&fenster};
    explicit Fenster(const QString& name) {
        fenster.setFixedSize(236, 180);
        grid.setGeometry(QRect(QPoint(3, 7), QSize(230, 170)));
        grid.setColCount(101);
        grid.setRowCount(99);
        grid.setFieldSize(9, 9);
        grid.setCellColor(eigeneFeldfarbe);
        grid.setColor(farben::Blau);
        fenster.move(schirmNamens(name)->geometry().topLeft() + QPoint(20, 20));
    }
    bool zeigen(QPoint gerollt) {
        fenster.show();
        if (!QTest::qWaitForWindowExposed(&fenster))
            return false;
        grid.horizontalScrollBar()->setValue(gerollt.x());
        grid.verticalScrollBar()->setValue(gerollt.y());
        QCoreApplication::processEvents();
        return grid.horizontalScrollBar()->value() == gerollt.x() &&
               grid.verticalScrollBar()->value() == gerollt.y();
    }
    QImage* bildDesFensters() {
        return dynamic_cast<QImage*>(fenster.backingStore()->paintDevice());
    }
    // The window's picture that goes to the screen, in its device pixels.
    QImage bildschirmNamens() {
        // A copy of its own: painting into the window's picture must not detach it.
        const QImage* bild = bildDesFensters();
        return bild ? bild->copy().convertToFormat(QImage::Format_RGB32) : QImage();
    }
    // The device pixels of a picture at scale d that lie wholly inside the viewport.
    QRect sicht(double d) const {
        return ganzInnen(
            QRect(grid.viewport()->mapTo(&fenster, QPoint(0, 0)), grid.viewport()->size()), d);
    }
};

} // namespace

class PlattformDrawGridUmwegeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void markenWieEinGanzesBild_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("gerollt");
        QTest::newRow("gleicher Maßstab") << QStringLiteral("eins") << QPoint();
        QTest::newRow("gleicher Maßstab, gerollt") << QStringLiteral("eins") << QPoint(123, 77);
        QTest::newRow("anderer Maßstab") << QStringLiteral("zwei") << QPoint();
        QTest::newRow("anderer Maßstab, gerollt") << QStringLiteral("zwei") << QPoint(123, 77);
    }

    // Marks painted one by one, as the mouse's steps are, leave the window's
    // picture as a redraw with the same marks paints it: fields, cut ones at the
    // edges of the sight included, and their grid lines.
    void markenWieEinGanzesBild() {
        QFETCH(QString, name);
        QFETCH(QPoint, gerollt);
        Fenster f(name);
        QVERIFY(f.zeigen(gerollt));
        QVERIFY(f.bildDesFensters());
        // The premise of the rows: the picture's scale is the grid's, or another.
        const bool gleich =
            f.bildDesFensters()->devicePixelRatio() == f.grid.viewport()->devicePixelRatio();
        QCOMPARE(gleich, name == QStringLiteral("eins"));

        std::vector<Feld> marken;
        const QRect sicht = f.grid.viewport()->rect();
        for (int y = 0; y < f.grid.rowCount(); ++y)
            for (int x = 0; x < f.grid.colCount(); ++x)
                if (f.grid.cellRect(x, y).intersects(sicht) && (x * 7 + y * 3) % 4 == 0)
                    marken.push_back({x, y});
        const QImage vorher = f.bildschirmNamens();
        for (const Feld m : marken)
            f.grid.paintMark(m.x, m.y, farben::Fuchsie);
        const QImage einzeln = f.bildschirmNamens();
        f.grid.redraw(marken, farben::Fuchsie);
        const QImage ganz = f.bildschirmNamens();

        const QRect bereich = f.sicht(ganz.devicePixelRatio());
        QVERIFY(!unterschied(vorher, ganz, bereich).isEmpty());
        const QString fehler = unterschied(einzeln, ganz, bereich);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
    }

    void andereGeraeteWieDasFensterbild_data() {
        QTest::addColumn<QPoint>("gerollt");
        QTest::newRow("ungerollt") << QPoint();
        QTest::newRow("gerollt") << QPoint(317, 401);
    }

    // The window grabbed (a pixmap), drawn through a painter into a picture of a
    // format of its own and straight into an image, both at an offset: each shows
    // the sight as the window's picture does.
    void andereGeraeteWieDasFensterbild() {
        QFETCH(QPoint, gerollt);
        Fenster f(QStringLiteral("eins"));
        QVERIFY(f.zeigen(gerollt));
        f.grid.paintMark(5, 3, farben::Fuchsie);
        const QImage soll = f.bildschirmNamens();
        const double d = soll.devicePixelRatio();
        const QSize groesse = (QSizeF(f.fenster.size()) * d).toSize();
        const QPoint versatz(4, 8); // points, whole pixels at every scale tested

        struct Geraet {
            const char* name;
            QImage bild;
            QPoint ecke; // where the window's top-left lies in it, in device pixels
        };
        std::vector<Geraet> geraete;
        geraete.push_back({"grab", f.fenster.grab().toImage(), QPoint()});
        for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
            QImage bild(groesse + (QSizeF(versatz.x(), versatz.y()) * d).toSize(), format);
            bild.setDevicePixelRatio(d);
            bild.fill(Qt::black);
            f.fenster.render(&bild, versatz);
            geraete.push_back({format == QImage::Format_RGB888 ? "painter" : "image at an offset",
                               bild, (QPointF(versatz) * d).toPoint()});
        }
        const QRect bereich = f.sicht(d);
        for (const Geraet& g : geraete) {
            const QImage verschoben = g.bild.copy(QRect(g.ecke, soll.size()));
            const QString fehler = unterschied(verschoben, soll, bereich);
            QVERIFY2(fehler.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(g.name), fehler)));
        }
    }
};

int main(int argc, char** argv) {
    // A second screen whose pixels the platform counts on its own, at 1.5 of
    // its points: Qt's scale is in the window's picture, that one is not.
    return aufBildschirmen<PlattformDrawGridUmwegeTest>(
        argc, argv,
        QStringLiteral(R"([{"name": "eins", "x": 0, "y": 0, "width": 1366, "height": 768},
            {"name": "zwei", "x": 1366, "y": 0, "width": 1366, "height": 768, "dpr": 1.5}])"));
}

#include "PlattformDrawGridUmwegeTest.moc"
