/*
 * Lets a label act as a link for screen readers and the keyboard. The first one constructed
 * installs a factory that wraps such labels in an accessible interface; its press action and the
 * plain Enter or Space key both end in gefolgt(). Focus events set fokusmarke_ and request a
 * repaint, and the paint handler reads it.
 */
#include "ui/plattform/Verweis.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace zw {

namespace {

class Verweiszugang : public QAccessibleWidget {
public:
    explicit Verweiszugang(Verweis* verweis) : QAccessibleWidget(verweis, QAccessible::Link) {
        addControllingSignal(QStringLiteral("gefolgt()"));
    }

    QString text(QAccessible::Text art) const override {
        const auto* v = static_cast<const Verweis*>(widget());
        if (art == QAccessible::Name && v->accessibleName().isEmpty())
            return v->text();
        if (art == QAccessible::Description && v->accessibleDescription().isEmpty())
            return v->ziel().toString();
        return QAccessibleWidget::text(art);
    }

    // Replaces the base list, so the set-focus action of a focusable widget is not offered;
    // doAction ignores it likewise.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& aktion) override {
        if (aktion == pressAction())
            Q_EMIT static_cast<Verweis*>(widget())->gefolgt();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt asks with the object's class name first, then its base classes' names; a null answer leaves
// the others to their own interfaces.
QAccessibleInterface* verweisZugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("zw::Verweis"))
        if (auto* verweis = qobject_cast<Verweis*>(objekt))
            return new Verweiszugang(verweis);
    return nullptr;
}

} // namespace

Verweis::Verweis(const QString& text, QUrl ziel, QWidget* eltern)
    : QLabel(text, eltern), ziel_(std::move(ziel)) {
    // A static local is initialised once, so later links do not install the factory again.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(verweisZugang);
        return true;
    }();
    (void)eingerichtet;
    setFocusPolicy(Qt::StrongFocus);
}

void Verweis::keyPressEvent(QKeyEvent* e) {
    // The numeric pad's Enter carries KeypadModifier; masking it out lets that key count as
    // unmodified, while Ctrl+Enter still goes to QLabel.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const int taste = e->key();
    if (mods == Qt::NoModifier &&
        (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Space)) {
        e->accept();
        Q_EMIT gefolgt();
        return;
    }
    QLabel::keyPressEvent(e);
}

void Verweis::focusInEvent(QFocusEvent* e) {
    // Only a Tab shows the mark: a window opening with the link first in line
    // keeps its look.
    fokusmarke_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
    update();
    QLabel::focusInEvent(e);
}

void Verweis::focusOutEvent(QFocusEvent* e) {
    fokusmarke_ = false;
    update();
    QLabel::focusOutEvent(e);
}

void Verweis::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!fokusmarke_)
        return;
    QPainter maler(this);
    QStyleOptionFocusRect marke;
    // initFrom overwrites the state, so the keyboard flag has to be added after it.
    marke.initFrom(this);
    // The styles draw the mark only for a focus the keyboard moved, as here.
    marke.state |= QStyle::State_KeyboardFocusChange;
    marke.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &marke, &maler, this);
}

} // namespace zw
