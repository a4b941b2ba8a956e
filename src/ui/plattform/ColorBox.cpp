#include "ui/plattform/ColorBox.h"

#include "ui/plattform/Farben.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>

#include <vector>

namespace zw {

namespace {
// A swatch's side: an item's height less a margin.
constexpr int Feldseite = ColorBox::Eintragshoehe - 4;

QIcon farbfeld(Farbe farbe, int groesse) {
    QPixmap bild(groesse, groesse);
    bild.fill(zuQColor(farbe));
    QPainter p(&bild);
    p.setPen(Qt::black);
    p.drawRect(0, 0, groesse - 1, groesse - 1);
    return QIcon(bild);
}

// List items of a fixed height, as wide as they need.
class Eintragsdelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ColorBox::Eintragshoehe);
    }
};
// To a screen reader the box is a combo box named by its label, whose value and
// displayed text are the colour chosen, over a list of the 16 colours with that
// one selected. The list is the box's own, not the popup's, so it tells the
// choice also while the popup is closed (Qt's own list tells it only once the
// popup has been open). While the box has the keyboard, the chosen item has it
// too: a reader that follows the keyboard speaks each new colour.
class Farbeintrag : public QAccessibleInterface {
public:
    Farbeintrag(ColorBox* box, int index) : box_(box), index_(index) {}

    bool isValid() const override { return box_ && index_ < box_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return box_ ? QAccessible::queryAccessibleInterface(box_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text art) const override {
        return art == QAccessible::Name && isValid() ? box_->itemText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State zustand;
        if (!isValid()) {
            zustand.invalid = true;
            return zustand;
        }
        zustand.selectable = true;
        zustand.focusable = true;
        const bool gewaehlt = box_->currentIndex() == index_;
        zustand.selected = gewaehlt;
        zustand.focused = gewaehlt && box_->hasFocus();
        return zustand;
    }

private:
    QPointer<ColorBox> box_;
    int index_;
};

class Farbboxzugang : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit Farbboxzugang(ColorBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    ~Farbboxzugang() override {
        for (const QAccessible::Id id : eintraege_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    ColorBox* box() const { return static_cast<ColorBox*>(widget()); }

    int childCount() const override { return box()->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (eintraege_.size() <= static_cast<std::size_t>(index))
            eintraege_.resize(static_cast<std::size_t>(index) + 1, 0);
        QAccessible::Id& id = eintraege_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new Farbeintrag(box(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        for (std::size_t i = 0; i < eintraege_.size(); ++i)
            if (eintraege_[i] != 0 && QAccessible::accessibleInterface(eintraege_[i]) == kind)
                return static_cast<int>(i);
        return -1;
    }

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(art);
    }
    QAccessible::State state() const override {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.expandable = true;
        // Asked without building the list: view() would.
        const auto* liste = box()->findChild<const QAbstractItemView*>();
        zustand.expanded = liste != nullptr && liste->isVisible();
        return zustand;
    }
    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    // The displayed text, the colour's name, read only.
    QString text(int anfang, int ende) const override {
        return box()->currentText().mid(anfang, ende - anfang);
    }
    int characterCount() const override { return static_cast<int>(box()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* anfang, int* ende) const override { *anfang = *ende = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* anfang, int* ende) const override {
        *anfang = 0;
        *ende = characterCount();
        return QString();
    }

private:
    mutable std::vector<QAccessible::Id> eintraege_;
};

QAccessibleInterface* farbboxZugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("zw::ColorBox"))
        if (auto* box = qobject_cast<ColorBox*>(objekt))
            return new Farbboxzugang(box);
    return nullptr;
}

// A new choice while the box has the keyboard moves the keyboard to its item.
void wahlMelden(ColorBox& box) {
    if (!QAccessible::isActive() || !box.hasFocus() || box.currentIndex() < 0)
        return;
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(&box);
    if (QAccessibleInterface* eintrag = zugang ? zugang->child(box.currentIndex()) : nullptr) {
        QAccessibleEvent ereignis(eintrag, QAccessible::Focus);
        QAccessible::updateAccessibility(&ereignis);
    }
}

} // namespace

ColorBox::ColorBox(QWidget* eltern) : QComboBox(eltern) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(farbboxZugang);
        return true;
    }();
    (void)eingerichtet;
    for (const Standardfarbe& f : Standardfarben) {
        addItem(farbfeld(f.wert, Feldseite), QString::fromUtf8(f.name),
                QVariant::fromValue(f.wert));
    }
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT selectedChanged(); });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) { wahlMelden(*this); });
}

void ColorBox::listeEinrichten() {
    listeEingerichtet_ = true;
    setIconSize(QSize(Feldseite, Feldseite));
    setItemDelegate(new Eintragsdelegat(this));
}

void ColorBox::showEvent(QShowEvent* ereignis) {
    if (!listeEingerichtet_)
        listeEinrichten();
    QComboBox::showEvent(ereignis);
}

// Rendered without being shown, the box still draws its swatch at its size.
void ColorBox::paintEvent(QPaintEvent* ereignis) {
    if (!listeEingerichtet_)
        listeEinrichten();
    QComboBox::paintEvent(ereignis);
}

void ColorBox::changeEvent(QEvent* ereignis) {
    // QComboBox passes a new font straight on to its list and so builds the list;
    // a list built later takes the box's font then.
    if (ereignis->type() == QEvent::FontChange && !listeEingerichtet_) {
        QWidget::changeEvent(ereignis);
        return;
    }
    QComboBox::changeEvent(ereignis);
}

Farbe ColorBox::selected() const {
    return currentIndex() < 0 ? farben::Schwarz : currentData().value<Farbe>();
}

void ColorBox::setSelected(Farbe farbe) {
    setCurrentIndex(findData(QVariant::fromValue(farbe)));
}

} // namespace zw
