#include "ui/plattform/ColorBox.h"

#include "ui/plattform/Farben.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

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
} // namespace

ColorBox::ColorBox(QWidget* eltern) : QComboBox(eltern) {
    for (const Standardfarbe& f : Standardfarben) {
        addItem(farbfeld(f.wert, Feldseite), QString::fromUtf8(f.name),
                QVariant::fromValue(f.wert));
    }
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT selectedChanged(); });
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
