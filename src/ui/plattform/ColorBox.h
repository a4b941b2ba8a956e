#pragma once
// A drop-down list of the 16 standard colours, each shown as a swatch and its name.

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

Q_SIGNALS:
    // The user chose an item, also the one already selected.
    void selectedChanged();
};

} // namespace zw
