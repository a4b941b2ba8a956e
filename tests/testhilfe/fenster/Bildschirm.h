#pragma once
// A Qt test program on one offscreen screen of a chosen size: the offscreen
// platform takes its screens from a file named when it starts.

#include "Dateihilfen.h"

#include <QApplication>
#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace zw {

// Runs the tests of T as QTEST_MAIN does, on a single screen of the given size at
// (0, 0); 1 when the screen's file cannot be written.
template <typename T> int aufEinemBildschirm(int argc, char** argv, QSize groesse) {
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("bildschirm.json"));
    const QString beschreibung =
        QStringLiteral(
            R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2}]})")
            .arg(groesse.width())
            .arg(groesse.height());
    if (!schreibeAlles(datei, beschreibung.toUtf8()))
        return 1;
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(datei).toUtf8());
    QApplication anwendung(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    T test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace zw
