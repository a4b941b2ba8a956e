// The application's title from the program file's path.

#include "ui/plattform/Anwendungstitel.h"

#include <QTest>

// Checks zw::anwendungstitel against a table of paths and exact titles. Qt Test pairs the slot
// with its _data function by name and runs it once per row, so a new case needs only a new row.
class PlattformAnwendungstitelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without directory, cut at the first dot, the first character as it is and all
    // others in lower case.
    void derTitelKommtAusDemProgrammpfad_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("titel");

        QTest::newRow("installiert") << "/usr/bin/zirkelwerk"
                                     << "zirkelwerk";
        QTest::newRow("Grossbuchstaben mit Endung") << "ZIRKEL.X"
                                                    << "Zirkel";
        QTest::newRow("gemischt") << "./bau/ZirkelWerk"
                                  << "Zirkelwerk";
        // Cutting at the last dot instead would give "Zw.tar".
        QTest::newRow("erster Punkt zaehlt") << "/opt/ZW.tar.gz"
                                             << "Zw";
        // The directory must go before the cut: cut first, this path would shrink to "/home/a".
        QTest::newRow("Punkt nur im Verzeichnis") << "/home/a.b/Irrgarten"
                                                  << "Irrgarten";
        QTest::newRow("erstes Zeichen klein") << "zIRKEL"
                                              << "zirkel";
        // Ä takes two bytes in UTF-8 but is one QChar once decoded, so it counts as the first
        // character.
        QTest::newRow("Umlaute") << QString::fromUtf8("/x/ÄRGERNIS")
                                 << QString::fromUtf8("Ärgernis");
        // Nothing stands before the dot, so no first character is left to keep.
        QTest::newRow("Punkt am Anfang") << "/x/.versteckt"
                                         << "";
        QTest::newRow("leer") << ""
                              << "";
    }

    void derTitelKommtAusDemProgrammpfad() {
        QFETCH(QString, pfad);
        QFETCH(QString, titel);
        QCOMPARE(zw::anwendungstitel(pfad), titel);
    }
};

QTEST_MAIN(PlattformAnwendungstitelTest)
#include "PlattformAnwendungstitelTest.moc"
