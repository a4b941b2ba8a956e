#pragma once
// A Qt test program on offscreen screens of chosen sizes and places: the
// offscreen platform takes its screens from a file named when it starts.

#include "Dateihilfen.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace zw {

// The screen of the given name; null where there is none.
inline QScreen* schirmNamens(const QString& name) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

// Runs the tests of T as QTEST_MAIN does, on the offscreen screens the platform's
// screen list describes (a JSON array of objects with name, x, y, width, height
// and, where not 1, dpr); 1 when the screens' file cannot be written.
template <typename T> int aufBildschirmen(int argc, char** argv, const QString& schirme) {
    QTemporaryDir ordner;
    const QString datei = QDir(ordner.path()).filePath(QStringLiteral("bildschirm.json"));
    if (!schreibeAlles(datei, QStringLiteral(R"({"screens": %1})").arg(schirme).toUtf8()))
        return 1;
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(datei).toUtf8());
    QApplication anwendung(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    T test;
    return QTest::qExec(&test, argc, argv);
}

// Runs the tests of T as QTEST_MAIN does, on a single screen of the given size at
// (0, 0); 1 when the screen's file cannot be written.
template <typename T> int aufEinemBildschirm(int argc, char** argv, QSize groesse) {
    return aufBildschirmen<T>(
        argc, argv,
        QStringLiteral(R"([{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2}])")
            .arg(groesse.width())
            .arg(groesse.height()));
}

} // namespace zw
