#include "ui/plattform/Fokusrueckgabe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zw {

namespace {

class Fokusrueckgabe : public QObject {
public:
    explicit Fokusrueckgabe(QWidget& hauptfenster) : QObject(&hauptfenster), haupt_(hauptfenster) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (e->type() == QEvent::Hide && objekt->isWidgetType()) {
            const auto* fenster = static_cast<const QWidget*>(objekt);
            // Once the hiding is over, so the closed window has left the modal
            // stack and its caller has run on.
            if (fenster->isWindow() && fenster->isModal())
                QTimer::singleShot(0, this, [this] { obenAktivieren(); });
        }
        return false;
    }

private:
    void obenAktivieren() {
        QWidget* oben = QApplication::activeModalWidget();
        if (oben == nullptr)
            oben = &haupt_;
        if (oben->isVisible() && !oben->isActiveWindow())
            oben->activateWindow();
    }

    QWidget& haupt_;
};

} // namespace

void fokusRueckgabeEinrichten(QWidget& hauptfenster) {
    // Owned by the main window.
    new Fokusrueckgabe(hauptfenster);
}

} // namespace zw
