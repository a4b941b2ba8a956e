#include "ui/plattform/Eingabehalter.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace zw {
namespace {

// What the user does with keyboard, mouse, pen and touch: events the window
// system delivers.
bool istEingabe(QEvent::Type art) {
    switch (art) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

Eingabehalter::Eingabehalter(QWidget& fenster) : fenster_(fenster) {
    qApp->installEventFilter(this);
}

Eingabehalter::~Eingabehalter() {
    qApp->removeEventFilter(this);
}

void Eingabehalter::durchlassen() {
    // Qt reads the window system on a thread of its own, which then wakes the
    // dispatcher; a wake-up that falls between the dispatcher's look at that
    // queue and its delivery of posted events is used up by the latter, and a
    // close request read then would wait for the next event, after the walk.
    // A wake-up of our own makes every step read the window system's queue.
    if (QAbstractEventDispatcher* verteiler = QCoreApplication::eventDispatcher())
        verteiler->wakeUp();
    QCoreApplication::processEvents();
}

bool Eingabehalter::eventFilter(QObject* ziel, QEvent* e) {
    // A question asked meanwhile gets its answer; its modality keeps the other
    // windows from input anyway.
    if (frei_ || QApplication::activeModalWidget())
        return false;
    // Otherwise no key may act as a menu shortcut or an access key: the key
    // press then arrives as such and is dropped.
    if (e->type() == QEvent::ShortcutOverride && e->spontaneous()) {
        e->accept();
        return true;
    }
    if (!e->spontaneous() || !istEingabe(e->type()))
        return false;
    if (e->type() == QEvent::Close) {
        if (ziel == &fenster_ || ziel == fenster_.windowHandle())
            return false;
        // Refused, not swallowed: whoever asked learns that the window stays.
        e->ignore();
    }
    return true;
}

} // namespace zw
