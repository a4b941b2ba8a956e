// The icons the package installs for the launcher and for maze files, read from
// the files the build drew: at every size, on a white and on a dark panel, the
// maze's walls stand out at least 3 : 1 from everything beside them.

#include "Kontrast.h"

#include <QImage>
#include <QtTest>

#include <array>
#include <optional>

using namespace zw;

namespace {

const QColor Weiss(0xff, 0xff, 0xff);
// A dark panel, as dark themes draw theirs.
const QColor Dunkel(0x2d, 0x2d, 0x2d);

constexpr double Mindestkontrast = 3.0;

QString symbolDatei(const QString& kontext, const QString& name, int groesse) {
    return QStringLiteral(ZW_SYMBOL_ORDNER "/%1x%1/%2/%3.png").arg(groesse).arg(kontext, name);
}

// The pixel as it shows on the panel.
QColor aufGrund(const QColor& pixel, const QColor& grund) {
    const double a = pixel.alphaF();
    return QColor::fromRgbF(static_cast<float>(pixel.redF() * a + grund.redF() * (1 - a)),
                            static_cast<float>(pixel.greenF() * a + grund.greenF() * (1 - a)),
                            static_cast<float>(pixel.blueF() * a + grund.blueF() * (1 - a)));
}

// A wall is a pixel mostly opaque and nearer black than white.
bool istMauer(const QColor& pixel) {
    const QColor voll(pixel.red(), pixel.green(), pixel.blue());
    return pixel.alpha() >= 128 &&
           soll::verhaeltnis(voll, Weiss) > soll::verhaeltnis(voll, Qt::black);
}

struct Schwachstelle {
    QPoint mauer;
    QPoint nachbar;
    double kontrast;
};

// The first wall pixel with a neighbour, inside the icon or the panel beyond
// its edge, that stands out less than the minimum from it.
std::optional<Schwachstelle> schwacheMauer(const QImage& bild, const QColor& grund) {
    const std::array<QPoint, 4> schritte{QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)};
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QColor pixel = bild.pixelColor(x, y);
            if (!istMauer(pixel))
                continue;
            const QColor mauer = aufGrund(pixel, grund);
            for (const QPoint schritt : schritte) {
                const QPoint n = QPoint(x, y) + schritt;
                const QColor nachbar =
                    bild.rect().contains(n) ? bild.pixelColor(n) : QColor(Qt::transparent);
                if (istMauer(nachbar))
                    continue;
                const double kontrast = soll::verhaeltnis(mauer, aufGrund(nachbar, grund));
                if (kontrast < Mindestkontrast)
                    return Schwachstelle{{x, y}, n, kontrast};
            }
        }
    }
    return std::nullopt;
}

} // namespace

class DesktopsymbolTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mauernHebenSichAufJedemGrundAb_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QColor>("grund");
        const QString programm = QStringLiteral(ZW_DESKTOP_ID);
        const QString dateityp = QStringLiteral(ZW_DATEITYP_SYMBOL);
        for (const int groesse : {16, 22, 24, 32, 48, 64, 128, 256}) {
            for (const auto& [art, kontext, name] :
                 {std::tuple{"Starter", QStringLiteral("apps"), programm},
                  std::tuple{"Dateityp", QStringLiteral("mimetypes"), dateityp}}) {
                for (const auto& [grundname, grund] :
                     {std::pair{"weiss", Weiss}, std::pair{"dunkel", Dunkel}}) {
                    QTest::addRow("%s %d auf %s", art, groesse, grundname)
                        << symbolDatei(kontext, name, groesse) << grund;
                }
            }
        }
    }
    void mauernHebenSichAufJedemGrundAb() {
        QFETCH(QString, datei);
        QFETCH(QColor, grund);
        const QImage bild(datei);
        QVERIFY2(!bild.isNull(), qPrintable(datei + QStringLiteral(" not readable")));
        QVERIFY2(bild.hasAlphaChannel(),
                 "the icon has no transparency, its corners hide the panel");
        // A maze: walls and the rest both take a good share of the picture, so
        // an icon of walls alone or without walls does not pass for one.
        int mauern = 0;
        int gaenge = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor pixel = bild.pixelColor(x, y);
                mauern += istMauer(pixel);
                gaenge += !istMauer(pixel);
            }
        const int flaeche = bild.width() * bild.height();
        QVERIFY2(mauern * 8 >= flaeche && gaenge * 8 >= flaeche,
                 qPrintable(QStringLiteral("%1 wall and %2 passage pixels of %3")
                                .arg(mauern)
                                .arg(gaenge)
                                .arg(flaeche)));
        const std::optional<Schwachstelle> schwach = schwacheMauer(bild, grund);
        QVERIFY2(!schwach,
                 qPrintable(schwach ? QStringLiteral("the wall at (%1, %2) stands out only %3 : 1 "
                                                     "from (%4, %5)")
                                          .arg(schwach->mauer.x())
                                          .arg(schwach->mauer.y())
                                          .arg(schwach->kontrast, 0, 'f', 2)
                                          .arg(schwach->nachbar.x())
                                          .arg(schwach->nachbar.y())
                                    : QString()));
    }
};

QTEST_MAIN(DesktopsymbolTest)
#include "DesktopsymbolTest.moc"
