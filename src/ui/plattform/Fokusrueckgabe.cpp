#include "ui/plattform/Fokusrueckgabe.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

#include <xcb/xcb.h>

namespace zw {

namespace {

// A window of its own that takes the keyboard: no menu, tooltip or popup list.
bool nimmtTastatur(const QWidget& w) {
    const Qt::WindowType art = w.windowType();
    return w.isWindow() && (art == Qt::Window || art == Qt::Dialog);
}

// The first control of the window that Tab reaches.
QWidget* ersterTabstopp(QWidget& fenster) {
    for (QWidget* w = fenster.nextInFocusChain(); w != &fenster; w = w->nextInFocusChain()) {
        if (w->window() == &fenster && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(&fenster) && w->isEnabled())
            return w;
    }
    return nullptr;
}

// The window of ours that the X server gives the keyboard to, if any.
QWidget* fensterMitXFokus() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return nullptr;
    xcb_get_input_focus_reply_t* antwort = xcb_get_input_focus_reply(
        x11->connection(), xcb_get_input_focus(x11->connection()), nullptr);
    const xcb_window_t fokus = antwort ? antwort->focus : xcb_window_t{XCB_WINDOW_NONE};
    std::free(antwort);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (nimmtTastatur(*w) && w->isVisible() && w->internalWinId() != 0 &&
            static_cast<xcb_window_t>(w->internalWinId()) == fokus)
            return w;
    return nullptr;
}

class Fokusrueckgabe : public QObject {
public:
    explicit Fokusrueckgabe(QWidget& hauptfenster) : QObject(&hauptfenster), haupt_(hauptfenster) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* e) override {
        const QEvent::Type art = e->type();
        if ((art != QEvent::Show && art != QEvent::Hide && art != QEvent::WindowActivate) ||
            !objekt->isWidgetType())
            return false;
        auto* fenster = static_cast<QWidget*>(objekt);
        if (!nimmtTastatur(*fenster))
            return false;
        if (art == QEvent::WindowActivate) {
            zuletztAktiv_ = fenster;
            return false;
        }
        if (art == QEvent::Show) {
            // Shown, not yet active: the keyboard is still where the user left it.
            if (QApplication::activeWindow() != fenster)
                vorher_.insert(fenster, QApplication::focusWidget());
            return false;
        }
        const QPointer<QWidget> zurueck = vorher_.take(fenster);
        // A window had the keyboard when it was the last one activated: Qt may
        // have taken the activation away before the window hears of its hiding.
        // Once the hiding is over, so a closed modal window has left the modal
        // stack and its caller has run on.
        if (fenster->isModal() || fenster == zuletztAktiv_)
            QTimer::singleShot(0, this, [this, zurueck] { zurueckgeben(zurueck); });
        return false;
    }

private:
    void zurueckgeben(QWidget* zurueck) {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* ziel = zurueck;
        if (ziel == nullptr || !ziel->isVisible() || !ziel->isEnabled() ||
            (modal != nullptr && ziel->window() != modal))
            ziel = modal != nullptr ? modal : &haupt_;
        QWidget* fenster = ziel->window();
        if (!fenster->isVisible())
            return;
        if (QApplication::activeWindow() == nullptr && fensterMitXFokus() == fenster) {
            // X gave the window the keyboard while a modal window still
            // blocked it, and Qt passed over that; a window manager that sees
            // it focused already sends it no second time. Qt is told, or it
            // would hold no window active and the menus' keys would stay dead.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(fenster);
            QT_WARNING_POP
        } else if (!fenster->isActiveWindow()) {
            fenster->activateWindow();
        }
        // A control that is still its window's focus is left alone: the window's
        // activation hands it the keyboard.
        if (ziel != fenster && fenster->focusWidget() != ziel)
            ziel->setFocus(Qt::ActiveWindowFocusReason);
        else if (fenster->focusWidget() == nullptr)
            if (QWidget* erster = ersterTabstopp(*fenster))
                erster->setFocus(Qt::TabFocusReason);
    }

    QWidget& haupt_;
    // For each window shown, the control that had the keyboard just before.
    QHash<QWidget*, QPointer<QWidget>> vorher_;
    QPointer<QWidget> zuletztAktiv_;
};

} // namespace

void fokusRueckgabeEinrichten(QWidget& hauptfenster) {
    // Owned by the main window.
    new Fokusrueckgabe(hauptfenster);
}

} // namespace zw
