#include "ui/plattform/SpinEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>

#include <algorithm>

namespace zw {

SpinEdit::SpinEdit(QWidget* eltern) : QAbstractSpinBox(eltern) {
    // Without tracking the base class never tries to interpret the text itself.
    setKeyboardTracking(false);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        letzterText_ = text;
        wertMelden();
        Q_EMIT changed();
    });
    // The validator refuses typing and pasting beyond the length limit.
    connect(lineEdit(), &QLineEdit::inputRejected, this, &SpinEdit::abweisen);
    setValue(0);
}

int SpinEdit::value() const {
    bool ok = false;
    const int wert = text().toInt(&ok);
    return ok ? wert : minimum_;
}

void SpinEdit::setValue(int wert) {
    setText(QString::number(begrenzt(wert)));
}

void SpinEdit::setText(const QString& text) {
    const QScopedValueRollback<bool> merker(programmText_, true);
    lineEdit()->setText(text);
}

void SpinEdit::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
}

void SpinEdit::setMaxLength(int laenge) {
    maxLength_ = std::max(0, laenge);
}

int SpinEdit::begrenzt(long long wert) const {
    return static_cast<int>(std::clamp<long long>(wert, minimum_, maximum_));
}

void SpinEdit::stepBy(int schritte) {
    setValue(begrenzt(static_cast<long long>(value()) + schritte));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (isReadOnly() || !isEnabled())
        return StepNone;
    // A step is possible when it would change the text.
    StepEnabled moeglich = StepNone;
    if (QString::number(begrenzt(static_cast<long long>(value()) + 1)) != text())
        moeglich |= StepUpEnabled;
    if (QString::number(begrenzt(static_cast<long long>(value()) - 1)) != text())
        moeglich |= StepDownEnabled;
    return moeglich;
}

QValidator::State SpinEdit::validate(QString& eingabe, int& position) const {
    Q_UNUSED(position);
    // Any text may stand, "" and "-" included; only the user cannot make it
    // longer than the limit.
    const bool zuLang =
        maxLength_ > 0 && eingabe.size() > maxLength_ && eingabe.size() > letzterText_.size();
    return zuLang && !programmText_ ? QValidator::Invalid : QValidator::Acceptable;
}

bool SpinEdit::zeichenErlaubt(QChar c) {
    if (c >= u'0' && c <= u'9')
        return true;
    if (c == u'+' || c == u'-' || QLocale().decimalPoint() == QString(c))
        return true;
    const bool steuerzeichen = c.unicode() < 0x20 || c.unicode() == 0x7F;
    return steuerzeichen && c != u'\r' && c != u'\n';
}

void SpinEdit::wertMelden() {
    if (!QAccessible::isActive())
        return;
    const int wert = value();
    if (wert == gemeldeterWert_)
        return;
    gemeldeterWert_ = wert;
    QAccessibleValueChangeEvent ereignis(this, wert);
    QAccessible::updateAccessibility(&ereignis);
}

void SpinEdit::abweisen() {
    QApplication::beep();
    Q_EMIT abgewiesen();
}

void SpinEdit::keyPressEvent(QKeyEvent* e) {
    const QString zeichen = e->text();
    // Alt and Meta combinations are shortcuts, not typing.
    const bool getippt =
        !zeichen.isEmpty() && !(e->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
    if (getippt) {
        if (!std::all_of(zeichen.begin(), zeichen.end(), zeichenErlaubt)) {
            abweisen();
            e->accept();
            return;
        }
        const bool druckbar = zeichen.front().unicode() >= 0x20 && zeichen.front() != u'\x7f';
        const auto neueLaenge = text().size() - lineEdit()->selectedText().size() + zeichen.size();
        if (druckbar && maxLength_ > 0 && neueLaenge > maxLength_ && neueLaenge > text().size()) {
            abweisen();
            e->accept();
            return;
        }
    }
    QAbstractSpinBox::keyPressEvent(e);
}

void SpinEdit::begrenzen() {
    const int wert = value();
    if (begrenzt(wert) != wert)
        setValue(wert);
}

void SpinEdit::focusOutEvent(QFocusEvent* e) {
    QAbstractSpinBox::focusOutEvent(e);
    // Another window becoming active or a popup opening does not leave the field:
    // the typed value stands until the focus moves to another control.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        begrenzen();
}

} // namespace zw
