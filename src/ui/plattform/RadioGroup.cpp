#include "ui/plattform/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zw {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* eltern)
    : QGroupBox(caption, eltern), gruppe_(new QButtonGroup(this)) {
    auto* spalte = new QVBoxLayout(this);
    spalte->setSpacing(0);
    spalte->setContentsMargins(6, 2, 6, 2);
    for (const QString& text : items) {
        auto* knopf = new QRadioButton(text, this);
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
