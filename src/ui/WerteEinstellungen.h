#pragma once
// The settings window "Einstellungen": every value the user chooses. The commands
// take its values when they run; its change handlers tell the main window at once
// how its grid changes.

#include "maze/Einstellbereiche.h"
#include "ui/Werteingabe.h"

#include <cstdint>
#include <span>

class QCheckBox;
class QLabel;

namespace zw {

class ColorBox;
class RadioGroup;
class SpinEdit;
class Umgebung;

class TEinstellungen : public Werteingabe {
    Q_OBJECT
public:
    // hauptfenster: the window whose screen the settings window keeps to when
    // its fixed place lies on no screen.
    TEinstellungen(const QWidget& hauptfenster, Umgebung& umgebung, QWidget* parent = nullptr);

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

    Einstellwerte werte() const override;
    void groesseSperren(bool gesperrt) override;
    void freieMauernFreigeben(bool frei) override;
    void dateiwerteSetzen(const Dateikopf& kopf) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // One row of the window: a control with its place, start value, value and
    // handler, and the label that names it.
    struct Zeile;
    // The rows in the order they are made; they give the controls their places,
    // fonts and colours, the labels their buddies, the tab order, the handlers'
    // connections and the values of werte().
    static std::span<const Zeile> zeilen();

    // The change handlers of the controls.
    void EditLaengeChange();
    void EditBreiteChange();
    void EditGangChange();
    void HFarbenSelect();
    void PFarbenSelect();
    void WTimeChange();

    // The body of the width and length handlers: an empty field shows its start
    // value again, a value below the range is raised, and the grid gets 2 * value
    // + 1 fields along that side (mass).
    void seiteAnwenden(SpinEdit& edit, const Einstellbereich& bereich, std::int32_t tabelle,
                       Formaenderung::Mass mass);

    const QWidget& hauptfenster_;
    Umgebung& umgebung_;
};

} // namespace zw
