#pragma once
// What a test does in place of the user: choosing a colour, setting a size, and
// answering the next modal dialog once it is up.

#include "ui/WerteEinstellungen.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/SpinEdit.h"

#include <QApplication>
#include <QTimer>

namespace zw {

// Chooses a colour in a colour box as the user does.
inline void waehle(ColorBox* box, Farbe f) {
    box->setSelected(f);
    Q_EMIT box->activated(box->currentIndex());
}

// Sets a size in the settings window as the user does: B width, L length or G
// corridor size, followed by the value ("B50"); true when the control shows it.
inline bool groesseEinstellen(TEinstellungen& e, const QString& schritt) {
    SpinEdit* s = schritt[0] == u'B'   ? e.EditBreite
                  : schritt[0] == u'L' ? e.EditLaenge
                                       : e.EditGang;
    const int wert = schritt.mid(1).toInt();
    s->setValue(wert);
    return s->value() == wert;
}

// Runs `tun` on the next modal dialog of type D once it is up and shown (QWidget
// for any); the dialog's own event loop delivers the timer.
template <typename D, typename F> void beimNaechstenDialog(F tun) {
    QTimer::singleShot(0, [tun] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            QTimer::singleShot(10, [tun] { beimNaechstenDialog<D>(tun); });
            return;
        }
        tun(*d);
    });
}

} // namespace zw
