#pragma once
// A captioned box of radio buttons, one of them (or none) chosen.

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace zw {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* eltern = nullptr);

    // The chosen item, -1 for none.
    int itemIndex() const;
    // Below -1 counts as -1 (none chosen), count or more as the last item.
    void setItemIndex(int index);
    int count() const { return static_cast<int>(knoepfe_.size()); }
    QRadioButton* button(int index) const;

private:
    void tabstoppSetzen();

    QButtonGroup* gruppe_;
    std::vector<QRadioButton*> knoepfe_;
};

} // namespace zw
