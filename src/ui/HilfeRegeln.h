#pragma once
// The instructions window "Anleitung", reached by the menu item "&Tips".

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace zw {

class TRegelnBox : public QDialog {
    Q_OBJECT
public:
    explicit TRegelnBox(QWidget* parent = nullptr);

    QLabel* Ueberschrift;
    // The read-only hints, one per line.
    QPlainTextEdit* MemoTip;
};

} // namespace zw
