#pragma once
// The author window "Der Autor", reached from the about box: one picture.

#include <QDialog>
#include <QImage>

namespace zw {

class Bildfeld;

class TAutor : public QDialog {
    Q_OBJECT
public:
    explicit TAutor(QWidget* parent = nullptr);

    // The author's picture, 150 x 156, with the tooltip "Altmeister"; drawn when
    // the window is first shown.
    Bildfeld* Bild;
};

// The picture the author window shows: an old master mouse in front of a maze.
QImage altmeisterBild();
inline constexpr QSize AltmeisterGroesse{150, 156};

} // namespace zw
