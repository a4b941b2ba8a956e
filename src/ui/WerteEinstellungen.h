#pragma once
// The settings window "Einstellungen": every value the user chooses. The commands
// read its controls when they run; its change handlers reshape the main window's
// grid at once.

#include "display/Fenstergroesse.h"
#include "maze/Einstellbereiche.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QLabel;

namespace zw {

class ColorBox;
class DrawGrid;
class RadioGroup;
class SpinEdit;
class TIrrgarten;
class Umgebung;

class TEinstellungen : public QWidget {
    Q_OBJECT
public:
    TEinstellungen(TIrrgarten& irrgarten, Umgebung& umgebung, QWidget* parent = nullptr);

    SpinEdit* EditLaenge;
    SpinEdit* EditBreite;
    SpinEdit* EditGang;
    RadioGroup* EingangWahl;
    RadioGroup* AusgangWahl;
    QCheckBox* FM;
    ColorBox* HFarben;
    ColorBox* PFarben;
    ColorBox* LFarben;
    ColorBox* IFarben;
    QCheckBox* Animation;
    SpinEdit* WTime;

    QLabel* LabelLaenge;
    QLabel* LabelBreite;
    QLabel* Labelgang;
    QLabel* LabelHintergrund;
    QLabel* LabelPixel;
    QLabel* LabelLoesung;
    QLabel* LabelIrrweg;
    QLabel* Label1;

    // Locks or unlocks width, length and the two sides, as a maze is made or
    // opened and as "new" clears it.
    void groesseSperren(bool gesperrt);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The change handlers of the controls.
    void EditLaengeChange();
    void EditBreiteChange();
    void EditGangChange();
    void HFarbenSelect();
    void PFarbenSelect();
    void WTimeChange();

    // The body of the width and length handlers: an empty field shows its start
    // value again, a value below the range is raised, and the grid gets 2 * value
    // + 1 fields along that side, through anzahlSetzen, and the window its size.
    void seiteAnwenden(SpinEdit& edit, const Einstellbereich& bereich, std::int32_t tabelle,
                       void (DrawGrid::*anzahlSetzen)(int), Groessenkappe kappe);

    TIrrgarten& irrgarten_;
    Umgebung& umgebung_;
};

} // namespace zw
