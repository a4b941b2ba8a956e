#pragma once
// A label that stands for a link: screen readers meet it as a link to its target,
// which they can follow. What it shows, and what a click on it does, stay the
// window's: the label itself looks and behaves as any other.

#include <QLabel>
#include <QUrl>

namespace zw {

class Verweis : public QLabel {
    Q_OBJECT

public:
    Verweis(const QString& text, QUrl ziel, QWidget* eltern = nullptr);

    const QUrl& ziel() const { return ziel_; }

Q_SIGNALS:
    // A screen reader followed the link.
    void gefolgt();

private:
    QUrl ziel_;
};

} // namespace zw
