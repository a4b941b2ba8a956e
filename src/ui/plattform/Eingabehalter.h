#pragma once
// Holds back the user's input while a long command runs, and hands it on in its
// order once the command is done; meanwhile the window system is still heard, so
// that a window repaints and a close request of the given window arrives.

#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QEvent;
class QWidget;

namespace zw {

class Eingabehalter : public QObject {
public:
    // Holds from now on; a close request of `fenster` passes.
    explicit Eingabehalter(QWidget& fenster);
    // Hands the held input on, to be delivered once the command is done.
    ~Eingabehalter() override;
    Eingabehalter(const Eingabehalter&) = delete;
    Eingabehalter& operator=(const Eingabehalter&) = delete;

    // Delivers what has arrived so far, the held input excepted.
    void durchlassen();

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    QWidget& fenster_;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> gehalten_;
};

} // namespace zw
