#pragma once
// What a test does in place of the user: choosing a colour, and answering the
// next modal dialog once it is up.

#include "ui/plattform/ColorBox.h"

#include <QApplication>
#include <QTimer>

namespace zw {

// Chooses a colour in a colour box as the user does.
inline void waehle(ColorBox* box, Farbe f) {
    box->setSelected(f);
    Q_EMIT box->activated(box->currentIndex());
}

// Runs `tun` on the next modal dialog of type D once it is up; the dialog's own
// event loop delivers the timer.
template <typename D, typename F> void beimNaechstenDialog(F tun) {
    QTimer::singleShot(0, [tun] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) {
            QTimer::singleShot(10, [tun] { beimNaechstenDialog<D>(tun); });
            return;
        }
        tun(*d);
    });
}

} // namespace zw
