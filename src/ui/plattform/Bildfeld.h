#pragma once
// A fixed-size picture that is drawn the first time anyone needs it: when it is
// painted, or when its pixmap is asked for. A window that may never be opened
// then costs nothing of the drawing at start-up.

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace zw {

class Bildfeld : public QWidget {
    Q_OBJECT

public:
    // zeichnen makes the picture, of the size groesse; it runs at most once.
    Bildfeld(std::function<QImage()> zeichnen, QSize groesse, QWidget* eltern = nullptr);

    // The picture, drawn now if it was not yet.
    const QPixmap& pixmap() const;
    bool istGezeichnet() const { return !zeichnen_; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    mutable std::function<QImage()> zeichnen_;
    mutable QPixmap bild_;
};

} // namespace zw
