#pragma once
// A drop-down list of the 16 standard colours, each shown as a swatch and its name.
// The list itself (a popup window with its view) is set up when the box is first
// shown or painted: a box in a window that stays hidden never builds it. view()
// gives the list as the user sees it from then on.

#include "maze/Labyrinthdaten.h"

#include <QComboBox>

namespace zw {

class ColorBox : public QComboBox {
    Q_OBJECT

public:
    explicit ColorBox(QWidget* eltern = nullptr);

    // The selected colour; black when nothing is selected.
    Farbe selected() const;
    // Selects the colour; nothing is selected for a colour the list lacks.
    // Does not emit selectedChanged().
    void setSelected(Farbe farbe);

    // Height of a list item in pixels.
    static constexpr int Eintragshoehe = 16;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

Q_SIGNALS:
    // The user chose an item, also the one already selected.
    void selectedChanged();

private:
    void listeEinrichten();

    bool listeEingerichtet_ = false;
};

} // namespace zw
