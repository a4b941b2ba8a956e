#include "ui/plattform/Zentrieren.h"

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
    QRect aussen(QPoint(0, 0), fenster.frameGeometry().size());
    aussen.moveCenter(schirm->availableGeometry().center());
    fenster.move(aussen.topLeft());
}

} // namespace zw
