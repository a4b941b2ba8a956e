#pragma once
// Keeps the user's input away from the program while a long command runs: what
// is typed, clicked or moved meanwhile is dropped, then and afterwards. The
// window system is still heard, so that a window repaints, a close request of the
// given window arrives, and a question asked meanwhile gets its answer.

#include <QObject>

class QEvent;
class QWidget;

namespace zw {

class Eingabehalter : public QObject {
public:
    // Holds from now on; a close request of `fenster` passes.
    explicit Eingabehalter(QWidget& fenster);
    ~Eingabehalter() override;
    Eingabehalter(const Eingabehalter&) = delete;
    Eingabehalter& operator=(const Eingabehalter&) = delete;

    // Delivers what has arrived so far, the input excepted.
    void durchlassen();
    // The program ends: from now on nothing is held, so that every window can close.
    void freigeben() { frei_ = true; }

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    QWidget& fenster_;
    bool frei_ = false;
};

} // namespace zw
