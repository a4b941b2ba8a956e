#include "ui/plattform/ColorBox.h"

#include "ui/plattform/Farben.h"

#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace zw {

namespace {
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
    const int seite = Eintragshoehe - 4;
    setIconSize(QSize(seite, seite));
    for (const Standardfarbe& f : Standardfarben) {
        addItem(farbfeld(f.wert, seite), QString::fromUtf8(f.name), QVariant::fromValue(f.wert));
    }
    setItemDelegate(new Eintragsdelegat(this));
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT selectedChanged(); });
}

Farbe ColorBox::selected() const {
    return currentIndex() < 0 ? farben::Schwarz : currentData().value<Farbe>();
}

void ColorBox::setSelected(Farbe farbe) {
    setCurrentIndex(findData(QVariant::fromValue(farbe)));
}

} // namespace zw
