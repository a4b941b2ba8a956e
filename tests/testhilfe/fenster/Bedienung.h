#pragma once
// What a test does in place of the user: choosing a colour, setting a size, and
// answering the next modal dialog once it is up.

#include "Testumgebung.h"

#include "ui/WerteEinstellungen.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/SpinEdit.h"

#include <QApplication>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTest>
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

// Shows the window and gives it the keyboard, as a click on it does; false when
// it did not become active.
inline bool zeigeAktiv(QWidget& fenster) {
    fenster.show();
    fenster.activateWindow();
    return QTest::qWaitForWindowActive(&fenster);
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

// Where a dialog stood when it was shown: its frame, its own size, and whether
// the frame was centred on its screen's free area.
struct Dialogplatz {
    QRect aussen;
    QSize innen;
    bool mittig = false;

    QString beschreibung() const {
        return QStringLiteral("frame at %1,%2 %3 x %4")
            .arg(aussen.x())
            .arg(aussen.y())
            .arg(aussen.width())
            .arg(aussen.height());
    }
};

// Notes in platz where the next modal dialog of type D stands once it is up, and
// cancels it.
template <typename D> void platzDesNaechstenDialogs(Dialogplatz& platz) {
    beimNaechstenDialog<D>([&platz](D& d) {
        platz = {d.frameGeometry(), d.size(), zentriert(d)};
        d.reject();
    });
}

} // namespace zw
