#pragma once
// An Umgebung that answers for the user: it records every message, error box,
// wait and link, gives the dialogs the answers a test has queued, and names every
// call a test did not expect.

#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/Umgebung.h"

#include "Pruefzugang.h"

#include <QAction>
#include <QList>
#include <QPoint>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>

namespace zw {

struct GezeigteMeldung {
    Meldungsart art;
    QString text;
    std::optional<QPoint> obenLinks;
};

// The calls an Umgebung receives.
enum class Aufruf { Meldung, FehlerBox, SpeichernDialog, OeffnenDialog, Warten, Url, Ersetzen };

class Testumgebung : public Umgebung {
public:
    Antwort meldung(Meldungsart art, const QString& text,
                    std::optional<QPoint> obenLinks = std::nullopt) override;
    void fehlerBox(const QString& text) override;
    std::optional<QString> speichernDialog(QWidget*, const QString& vorschlag) override;
    std::optional<QString> oeffnenDialog(QWidget*) override;
    void warten(int millisekunden) override;
    void oeffneUrl(const QUrl& url) override;
    bool ersetzenErlaubt(QWidget*, const QString& pfad) override;

    // What the next file dialog returns; none (cancelled) when nothing is queued.
    std::deque<std::optional<QString>> dialogAntworten;
    // Answers of the next message dialogs; without one, "Nein" to a question, else OK.
    std::deque<Antwort> antworten;
    bool ersetzen = true;
    std::function<void(const GezeigteMeldung&)> beiMeldung;
    std::function<void()> beimWarten;
    // Run after the user chose a file in the save or the open dialog, before the
    // command goes on.
    std::function<void()> nachDemSpeichernDialog;
    std::function<void()> nachDemOeffnenDialog;
    // The calls a test expects: all of them unless it narrows the list.
    QList<Aufruf> erwartet{Aufruf::Meldung,       Aufruf::FehlerBox, Aufruf::SpeichernDialog,
                           Aufruf::OeffnenDialog, Aufruf::Warten,    Aufruf::Url,
                           Aufruf::Ersetzen};

    QList<GezeigteMeldung> meldungen;
    QList<QString> fehlerboxen;
    QList<QString> vorschlaege;
    int oeffnenGefragt = 0;
    QList<int> wartezeiten;
    QList<QUrl> urls;
    QList<QString> ersetzenGefragt;
    // The name of every call outside `erwartet`, in order.
    QStringList unerwartet;

    // How many messages of this kind were shown.
    int meldungenDerArt(Meldungsart art) const;

private:
    void aufgerufen(Aufruf aufruf, const char* name);
    std::optional<QString> naechsterDialog();
};

// The item of the window's menu bar with this caption, "&" left out ("Konstruieren",
// "Optionen", "Labyrinth" for the menu's own item), as the user finds it; a
// caption the menu lacks stops the test program.
QAction& menuepunkt(QMainWindow& fenster, QStringView titel);

// The five windows made and wired as the program's start does, answering through
// an environment of type U; the clock gives the seed of the random source.
template <typename U> struct ProgrammMit {
    explicit ProgrammMit(std::uint32_t saat = 1) : irrgarten(umgebung, [saat] { return saat; }) {
        irrgarten.verbinden(einstellungen, regeln, info);
    }

    QAction& menuepunkt(QStringView titel) { return zw::menuepunkt(irrgarten, titel); }
    Labyrinthdaten& daten() { return datenVon(irrgarten); }
    const Labyrinthdaten& daten() const { return datenVon(irrgarten); }
    Oeffnungen& oeffnung() { return oeffnungVon(irrgarten); }
    const Oeffnungen& oeffnung() const { return oeffnungVon(irrgarten); }
    const Suchzustand& suche() const { return sucheVon(irrgarten); }
    Zufall& zufall() { return zufallVon(irrgarten); }
    // The grid as the window holds it: a const program still paints and reads it.
    DrawGrid& gitter() const { return TIrrgarten::Pruefzugang::gitter(irrgarten); }

    U umgebung;
    TIrrgarten irrgarten;
    TEinstellungen einstellungen{irrgarten, umgebung};
    TAutor autor;
    TRegelnBox regeln;
    TInfoBox info{umgebung, autor};
};
using Programm = ProgrammMit<Testumgebung>;

// The room the grid gives its fields for the size rule's room regel: widened
// where the menu bar needs more, and by a scroll bar's extent across (balken's
// width 1) or down (height 1) where the other side scrolls.
QSize feldraum(const TIrrgarten& i, QSize regel, QSize balken = QSize(0, 0));

// Whether the window's frame is centred on its screen's free area, give or take
// the pixel an odd size leaves over.
inline bool zentriert(const QWidget& fenster) {
    const QPoint abstand =
        fenster.frameGeometry().center() - fenster.screen()->availableGeometry().center();
    return std::abs(abstand.x()) <= 1 && std::abs(abstand.y()) <= 1;
}

} // namespace zw
