#include "ui/plattform/Erstbild.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zw {

void erstesBildZeigen(QWidget& fenster, int hoechstensMs) {
    QWindow* fensterImSystem = fenster.windowHandle();
    if (fensterImSystem == nullptr || !fenster.isVisible())
        return;
    bool abgelaufen = false;
    // Only a bound: it wakes the wait below when no expose comes.
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, [&abgelaufen] { abgelaufen = true; });
    frist.start(hoechstensMs);
    // The expose is handled by painting the window and flushing it at once.
    while (!fensterImSystem->isExposed() && !abgelaufen)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}

} // namespace zw
