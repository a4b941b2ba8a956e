#pragma once
// A spin edit whose text is what the user typed: its value is read from the text
// every time, a value typed outside the range stands until the focus moves to
// another control (not while another window is active or a popup is open), and
// every change of the text, also one made by the program, is reported.

#include <QAbstractSpinBox>
#include <QString>

#include <optional>

namespace zw {

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Read by Qt's accessibility for spin boxes: screen readers hear the value as
    // the text shows it, and the range.
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int minimum READ minimum)
    Q_PROPERTY(int maximum READ maximum)
    Q_PROPERTY(int stepSize READ stepSize)

public:
    explicit SpinEdit(QWidget* eltern = nullptr);

    // The integer in the text; the range minimum when the text is not one.
    int value() const;
    // Clamps to the range and writes the value as text.
    void setValue(int wert);
    // Sets the text as given, not cut by the length limit.
    void setText(const QString& text);

    // Clamps a value outside the range, as leaving the field does.
    void begrenzen();

    // minimum <= maximum
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The buttons and the Up and Down keys step by one.
    static int stepSize() { return 1; }

    // Most characters the user can type or paste; 0 for no limit. The program's
    // own texts are never cut.
    void setMaxLength(int laenge);
    int maxLength() const { return maxLength_; }

    void stepBy(int schritte) override;
    QValidator::State validate(QString& eingabe, int& position) const override;

Q_SIGNALS:
    // Every change of the text, whoever made it.
    void changed();
    // A key or an input was refused; the beep has sounded.
    void abgewiesen();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Whether a typed character is one a spin edit takes: digits, "+", "-", the
    // decimal separator of the default locale, and control characters except Enter.
    static bool zeichenErlaubt(QChar c);
    int begrenzt(long long wert) const;
    void abweisen();
    // Tells screen readers of a new value.
    void wertMelden();

    int minimum_ = 0;
    int maximum_ = 100;
    int maxLength_ = 0;
    bool programmText_ = false;
    QString letzterText_;
    std::optional<int> gemeldeterWert_;
};

} // namespace zw
