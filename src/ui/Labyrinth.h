#pragma once
// The main window "Zirkelwerk": owns the maze record with its entrance and exit
// and the search state, shows the maze in its grid, and carries the menu through
// which every command is reached.

#include "display/Fenstergroesse.h"
#include "maze/Labyrinthdaten.h"
#include "maze/Zufall.h"
#include "search/Wegsuche.h"
#include "ui/Werteingabe.h"
#include "ui/plattform/Eingabehalter.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QSessionManager;

namespace zw {

class DrawGrid;
class Umgebung;

class TIrrgarten : public QMainWindow, private Suchbegleiter {
    Q_OBJECT
public:
    // The seed of the random source comes from uhr, once, as the window is made.
    explicit TIrrgarten(Umgebung& umgebung, std::function<std::uint32_t()> uhr = saatJetzt,
                        QWidget* parent = nullptr);

    // The windows made after this one, which the commands reach: the settings,
    // the instructions and the about box, the last two shown modally. Called once,
    // before any command runs; a command before it stops the program at once
    // with a message instead of reaching into a window that is not there. From
    // here on the settings window's handlers reach the record and the grid.
    void verbinden(Werteingabe& einstellungen, QDialog& regeln, QDialog& info);

    // Centres the window on its screen.
    void zentrieren();

    // The commands of the menu that do the program's work; the others below
    // only open a window or close this one.
    void OeffnenClick();
    void SpeichernClick();
    void NeuClick();
    void KonstruierenClick();
    void WegsucheClick();

    // The window or the desktop's session is about to close: asks the close
    // question, during a search as well, which stands still while it is open;
    // true when the program may end, and then a search under way stops. A
    // request while the question is up asks nothing and is refused.
    bool beendenFragen();

    // What the tests read and set beyond the menu: the record, the search, the
    // random source and the grid. Defined by the tests alone.
    class Pruefzugang;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The maze record, the entrance and exit, the search and the random source.
    Labyrinthdaten Daten;
    Oeffnungen Oeffnung;
    Suchzustand Suche;
    Zufall Zufallsquelle;

    DrawGrid* Ausgabe;

    QMenu* Datei;
    QAction* Oeffnen;
    QAction* Speichern;
    QAction* Beenden;
    QAction* Options;
    QMenu* Labyrinth;
    QAction* Neu;
    QAction* Konstruieren;
    QAction* Wegsuche;
    QMenu* Hilfe;
    QAction* Tips;
    QAction* Info;

    void BeendenClick();
    void OptionsClick();
    void TipsClick();
    void InfoClick();

    // The colour grid field (x, y) is painted in, by the field colour rule.
    Farbe AusgabeDrawCell(int x, int y) const;
    // What a screen reader hears of field (x, y) and of the whole grid.
    std::optional<QString> feldNennen(int x, int y) const;
    QString gitterBeschreiben() const;
    std::optional<std::uint64_t> namensstandNennen() const;
    // From the start of a search to its result, or while the mouse walks.
    bool sucheLaeuft() const;
    // The current field at the entrance, without its mark: after a new maze.
    void amEingangBeginnen();
    // Paints a step of the search in the solution or the wrong-path colour; any
    // other kind keeps the brush of the step before.
    void FeldMalen(std::int32_t x, std::int32_t y, Wegfeld art);

    // The answers to the settings window's handlers: a size field changed the
    // grid's shape, the background or the passage colour was chosen.
    void formAnwenden(Formaenderung aenderung);
    void hintergrundUebernehmen(Farbe farbe);
    void pixelUebernehmen(Farbe farbe);

    // Size rule: the fields get the room of the outer size (field + 1) * count
    // plus the frame, cut at the caller's cap, less that frame; the grid's own
    // frame lies around it and the grid is at least as wide as the menu bar
    // needs. 0 in a cap leaves that side.
    void groesseAnwenden(Groessenkappe kappe);

    // Asks before the program ends; true when the user agreed.
    bool FormCloseQuery();
    void sitzungEndet(QSessionManager& sitzung);
    void menueAufbauen();
    // The message that the mouse found the exit, below the window.
    void fundMelden();
    // The brush of FeldMalen for a kind: the solution or the wrong-path colour as
    // the settings show it; any other kind keeps the last one.
    Farbe pinselNehmen(Wegfeld art);
    // The mouse's walk, keeping the user's input away meanwhile; false when the
    // user agreed to end the program during it.
    bool suchen();

    // What the search asks of the window.
    std::int32_t grenzeX() override;
    std::int32_t grenzeY() override;
    void schrittMalen(std::int32_t x, std::int32_t y, Wegfeld art) override;
    void warten(std::int32_t millisekunden) override;

    // The windows made after this one; known from verbinden on.
    struct Nebenfenster {
        Werteingabe& einstellungen;
        QDialog& regeln;
        QDialog& info;
    };
    // The one check that verbinden has run.
    Nebenfenster& neben();

    // Gives the grid the room and the window its size, cut where the window would
    // be larger than its screen's free area; returns the room given.
    QSize aufBildschirmGekuerzt(QSize gitter);

    Umgebung& umgebung_;
    std::optional<Nebenfenster> neben_;
    // What groesseAnwenden last added to a side for the other side's scroll bar.
    QSize bildlaufZugabe_{0, 0};
    Farbe pinsel_ = 0; // brush of FeldMalen, kept for kinds other than path and abandoned
    bool beendenBestaetigt_ = false;
    // While the mouse walks: what keeps the input away, and whether the user
    // agreed to end the program.
    std::optional<Eingabehalter> halter_;
    bool suchabbruch_ = false;
    bool suchlauf_ = false; // the search command runs, up to its result

    bool frageOffen_ = false; // the close question or the notice after it is up
};

} // namespace zw
