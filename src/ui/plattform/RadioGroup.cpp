#include "ui/plattform/RadioGroup.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zw {

namespace {

// An item of a radio group; its own class, so that screen readers meet it as
// below.
class Wahlknopf : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;
};

// To a screen reader an item is a radio button named by its text as a word
// ("Unten " shows a blank after it that a reader would speak). The group's caption
// is the item's context once, as its panel: it is not also the item's label.
class Wahlknopfzugang : public QAccessibleWidget {
public:
    explicit Wahlknopfzugang(Wahlknopf* knopf)
        : QAccessibleWidget(knopf, QAccessible::RadioButton) {}

    const QRadioButton* knopf() const { return static_cast<const QRadioButton*>(widget()); }

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString(knopf()->text()).remove(u'&').trimmed();
        return QAccessibleWidget::text(art);
    }
    QAccessible::State state() const override {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.checkable = true;
        zustand.checked = knopf()->isChecked();
        return zustand;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation art) const override {
        auto alle = QAccessibleWidget::relations(art);
        const QObject* gruppe = widget()->parent();
        alle.removeIf([gruppe](const auto& r) {
            return r.second == QAccessible::Label && r.first->object() == gruppe;
        });
        return alle;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& aktion) override {
        if (aktion == pressAction())
            static_cast<QRadioButton*>(widget())->click();
        else
            QAccessibleWidget::doAction(aktion);
    }
};

// Asked with the item's own class first.
QAccessibleInterface* wahlknopfZugang(const QString&, QObject* objekt) {
    if (auto* knopf = qobject_cast<Wahlknopf*>(objekt))
        return new Wahlknopfzugang(knopf);
    return nullptr;
}

} // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* eltern)
    : QGroupBox(caption, eltern), gruppe_(new QButtonGroup(this)) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(wahlknopfZugang);
        return true;
    }();
    (void)eingerichtet;
    auto* spalte = new QVBoxLayout(this);
    spalte->setSpacing(0);
    spalte->setContentsMargins(6, 2, 6, 2);
    for (const QString& text : items) {
        auto* knopf = new Wahlknopf(text, this);
        gruppe_->addButton(knopf, count());
        spalte->addWidget(knopf);
        knoepfe_.push_back(knopf);
    }
    connect(gruppe_, &QButtonGroup::idToggled, this, &RadioGroup::tabstoppSetzen);
    tabstoppSetzen();
}

void RadioGroup::tabstoppSetzen() {
    // Tab enters a choice at its chosen item (the first when none is chosen); the
    // arrow keys move within it.
    const int ziel = std::max(0, itemIndex());
    for (int i = 0; i < count(); ++i)
        knoepfe_[static_cast<std::size_t>(i)]->setFocusPolicy(i == ziel ? Qt::StrongFocus
                                                                        : Qt::ClickFocus);
}

int RadioGroup::itemIndex() const {
    return gruppe_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    index = std::clamp(index, -1, count() - 1);
    if (index < 0) {
        // An exclusive group keeps one button checked; none chosen needs it lifted.
        if (QAbstractButton* gewaehlt = gruppe_->checkedButton()) {
            gruppe_->setExclusive(false);
            gewaehlt->setChecked(false);
            gruppe_->setExclusive(true);
        }
        tabstoppSetzen();
        return;
    }
    knoepfe_[static_cast<std::size_t>(index)]->setChecked(true);
}

QRadioButton* RadioGroup::button(int index) const {
    return index >= 0 && index < count() ? knoepfe_[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace zw

#include "RadioGroup.moc"
