#pragma once
// A label that stands for a link: screen readers meet it as a link to its target,
// which they can follow. It is a Tab stop, and Enter or Space follows it; reached
// by Tab it shows the platform's focus mark around its text. What it shows
// otherwise, and what a click on it does, stay the window's: the label itself
// looks and behaves as any other.

#include <QLabel>
#include <QUrl>

namespace zw {

class Verweis : public QLabel {
    Q_OBJECT

public:
    // An empty target: a link within the program, which a screen reader meets
    // without an address.
    Verweis(const QString& text, QUrl ziel, QWidget* eltern = nullptr);

    const QUrl& ziel() const { return ziel_; }
    // Whether the focus mark is drawn: from a Tab to the link until it loses the
    // keyboard.
    bool zeigtFokusmarke() const { return fokusmarke_; }

Q_SIGNALS:
    // A screen reader or the keyboard followed the link.
    void gefolgt();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QUrl ziel_;
    bool fokusmarke_ = false;
};

} // namespace zw
