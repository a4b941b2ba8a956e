// Placement beside a second and a third screen, each with its origin away from
// (0, 0) and a fractional scale of its own: the free area stays on its screen,
// a window placed where no screen lies goes to the screen of the window it
// stands in for, and a centred window or message goes to the screen of the
// window it belongs to.

#include "Bedienung.h"
#include "Bildschirm.h"

#include "ui/plattform/Bildschirmplatz.h"
#include "ui/plattform/Meldung.h"
#include "ui/plattform/Zentrieren.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <memory>

using namespace zw;

namespace {

// A row for each screen, by its name.
void jederSchirm() {
    QTest::addColumn<QString>("name");
    for (const QScreen* s : QGuiApplication::screens())
        QTest::newRow(qPrintable(s->name())) << s->name();
}

// A shown window whose frame lies well inside the named screen.
std::unique_ptr<QWidget> fensterAuf(const QString& name) {
    auto fenster = std::make_unique<QWidget>();
    fenster->resize(300, 200);
    fenster->move(schirmNamens(name)->geometry().topLeft() + QPoint(40, 30));
    fenster->show();
    return fenster;
}

// Where the frame ends in the pixels of its screen, counted from the screen's
// origin: the platform rounds the place and the size to pixels each on its own.
QPoint pixelEnde(const QRect& rahmen, const QScreen& s) {
    const double massstab = s.devicePixelRatio();
    const QPoint ab = rahmen.topLeft() - s.geometry().topLeft();
    return {int(std::lround(ab.x() * massstab) + std::lround(rahmen.width() * massstab)),
            int(std::lround(ab.y() * massstab) + std::lround(rahmen.height() * massstab))};
}

// The frame lies on the screen's free area and ends within its pixels.
QByteArray ausserhalb(const QRect& rahmen, const QScreen& s) {
    const QPoint ende = pixelEnde(rahmen, s);
    const QSize pixel = (QSizeF(s.geometry().size()) * s.devicePixelRatio()).toSize();
    if (s.availableGeometry().contains(rahmen) && ende.x() <= pixel.width() &&
        ende.y() <= pixel.height())
        return {};
    return QStringLiteral("frame %1, %2, %3 x %4 ends at pixel %5, %6 of %7's %8 x %9")
        .arg(rahmen.x())
        .arg(rahmen.y())
        .arg(rahmen.width())
        .arg(rahmen.height())
        .arg(ende.x())
        .arg(ende.y())
        .arg(s.name())
        .arg(pixel.width())
        .arg(pixel.height())
        .toUtf8();
}

} // namespace

class PlattformZweiBildschirmeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows below rely on the platform giving the screens as described.
    void schirmeWieBeschrieben() {
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("links"));
        QVERIFY(schirmNamens(QStringLiteral("rechts")) && schirmNamens(QStringLiteral("unten")));
        QCOMPARE(schirmNamens(QStringLiteral("rechts"))->geometry().topLeft(), QPoint(1366, 0));
        QCOMPARE(schirmNamens(QStringLiteral("rechts"))->devicePixelRatio(), 1.5);
        QCOMPARE(schirmNamens(QStringLiteral("unten"))->geometry().topLeft(), QPoint(200, 768));
        QCOMPARE(schirmNamens(QStringLiteral("unten"))->devicePixelRatio(), 1.25);
        const auto fenster = fensterAuf(QStringLiteral("rechts"));
        QCOMPARE(fenster->screen(), schirmNamens(QStringLiteral("rechts")));
    }

    void freierBereichBleibtAufSeinemSchirm_data() { jederSchirm(); }

    // The free area starts where the screen's does and falls short of its end by
    // at most the last point; windows pushed into its bottom-right corner end
    // there, within the screen's pixels.
    void freierBereichBleibtAufSeinemSchirm() {
        QFETCH(QString, name);
        const QScreen& s = *schirmNamens(name);
        const QRect frei = freierBereich(s);
        const QRect ganz = s.availableGeometry();
        QCOMPARE(frei.topLeft(), ganz.topLeft());
        QVERIFY2(frei.right() <= ganz.right() && frei.right() >= ganz.right() - 1,
                 qPrintable(name));
        QVERIFY2(frei.bottom() <= ganz.bottom() && frei.bottom() >= ganz.bottom() - 1,
                 qPrintable(name));
        for (const QSize groesse : {QSize(101, 53), QSize(333, 211), QSize(640, 481)}) {
            QWidget fenster;
            fenster.resize(groesse);
            aufBildschirmPlatzieren(fenster, ganz.bottomRight() - QPoint(50, 20), nullptr);
            const QByteArray fehler = ausserhalb(fenster.frameGeometry(), s);
            QVERIFY2(fehler.isEmpty(), fehler.constData());
            QVERIFY(fenster.frameGeometry().right() >= ganz.right() - 2);
        }
    }

    void ohneSchirmAmOrtZaehltDasErsatzfenster_data() {
        QTest::addColumn<QString>("ersatz"); // empty: none
        QTest::addColumn<QString>("ziel");
        QTest::newRow("ohne Ersatz") << QString() << QStringLiteral("links");
        QTest::newRow("Ersatz links") << QStringLiteral("links") << QStringLiteral("links");
        QTest::newRow("Ersatz rechts") << QStringLiteral("rechts") << QStringLiteral("rechts");
        QTest::newRow("Ersatz unten") << QStringLiteral("unten") << QStringLiteral("unten");
    }

    // A place that lies on no screen (past the top-left of all, or in the gap right
    // of the bottom screen) puts the window on the screen of the window it stands
    // in for, else on the primary screen; a search result placed so keeps to the
    // screen of its main window.
    void ohneSchirmAmOrtZaehltDasErsatzfenster() {
        QFETCH(QString, ersatz);
        QFETCH(QString, ziel);
        const std::unique_ptr<QWidget> vertreten = ersatz.isEmpty() ? nullptr : fensterAuf(ersatz);
        const QScreen& s = *schirmNamens(ziel);
        for (const QPoint ort : {QPoint(-4000, -3000), QPoint(2500, 1500)}) {
            QVERIFY(!QGuiApplication::screenAt(ort));
            QWidget fenster;
            fenster.resize(250, 120);
            aufBildschirmPlatzieren(fenster, ort, vertreten.get());
            QByteArray fehler = ausserhalb(fenster.frameGeometry(), s);
            QVERIFY2(fehler.isEmpty(), fehler.constData());

            QRect gesehen;
            beimNaechstenDialog<MeldungsDialog>([&gesehen](MeldungsDialog& d) {
                gesehen = d.frameGeometry();
                d.close();
            });
            zeigeMeldung(vertreten.get(), Meldungsart::Information, QStringLiteral("Ziel gefunden"),
                         ort);
            fehler = ausserhalb(gesehen, s);
            QVERIFY2(fehler.isEmpty(), fehler.constData());
        }
    }

    void zentriertAufDemSchirmDesFensters_data() { jederSchirm(); }

    // Centred without a screen named, a window goes to the middle of the free area
    // of the screen it is on; a message to that of the window that asks for it.
    void zentriertAufDemSchirmDesFensters() {
        QFETCH(QString, name);
        const QScreen* s = schirmNamens(name);
        const auto fenster = fensterAuf(name);
        QCOMPARE(schirmDesFragenden(fenster.get()), s);
        QCOMPARE(schirmDesFragenden(nullptr), QGuiApplication::primaryScreen());
        const QPoint mitte = freierBereich(*s).center();
        const auto mittig = [&mitte](const QRect& rahmen) {
            const QPoint d = rahmen.center() - mitte;
            return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
        };
        zentrieren(*fenster);
        QVERIFY2(mittig(fenster->frameGeometry()), qPrintable(name));

        QRect gesehen;
        beimNaechstenDialog<MeldungsDialog>([&gesehen](MeldungsDialog& d) {
            gesehen = d.frameGeometry();
            d.close();
        });
        zeigeMeldung(fenster.get(), Meldungsart::Bestaetigung, QStringLiteral("Wirklich beenden?"));
        QVERIFY2(mittig(gesehen), qPrintable(name));
    }
};

int main(int argc, char** argv) {
    // The primary screen at the origin, one to its right at 1.5 and one below at
    // 1.25; the bottom screen leaves a gap at its right.
    return aufBildschirmen<PlattformZweiBildschirmeTest>(
        argc, argv,
        QStringLiteral(R"([{"name": "links", "x": 0, "y": 0, "width": 1366, "height": 768},
            {"name": "rechts", "x": 1366, "y": 0, "width": 1280, "height": 800, "dpr": 1.5},
            {"name": "unten", "x": 200, "y": 768, "width": 1024, "height": 640, "dpr": 1.25}])"));
}

#include "PlattformZweiBildschirmeTest.moc"
