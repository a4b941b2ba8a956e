#include "ui/plattform/Zentrieren.h"

#include "ui/plattform/Bildschirmplatz.h"
#include "ui/plattform/Fensterrahmen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zw {

void zentrieren(QWidget& fenster, const QScreen* schirm) {
    if (schirm == nullptr)
        schirm = fenster.screen();
    if (schirm == nullptr)
        schirm = QGuiApplication::primaryScreen();
    if (schirm == nullptr)
        return;
    // Only the frame's size counts; before the window is first shown its
    // position is not known yet.
    const QRect frei = freierBereich(*schirm);
    QRect aussen(QPoint(0, 0), aussenRahmen(fenster).size());
    aussen.moveCenter(frei.center());
    rahmenVerschieben(fenster, insBild(aussen, frei));
}

const QScreen* schirmDesFragenden(const QWidget* fragender) {
    return fragender ? fragender->screen() : QGuiApplication::primaryScreen();
}

} // namespace zw
