#pragma once
// An Umgebung that answers for the user: it records every message, error box,
// wait and link, and gives the dialogs the answers a test has queued.

#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/Umgebung.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace zw {

struct GezeigteMeldung {
    Meldungsart art;
    QString text;
    std::optional<QPoint> obenLinks;
};

class Testumgebung : public Umgebung {
public:
    Antwort meldung(Meldungsart art, const QString& text,
                    std::optional<QPoint> obenLinks = std::nullopt) override {
        meldungen.push_back({art, text, obenLinks});
        if (beiMeldung)
            beiMeldung(meldungen.back());
        if (antworten.empty())
            return art == Meldungsart::Bestaetigung ? Antwort::Nein : Antwort::Ok;
        const Antwort a = antworten.front();
        antworten.pop_front();
        return a;
    }
    void fehlerBox(const QString& text) override { fehlerboxen.push_back(text); }
    std::optional<QString> speichernDialog(QWidget*, const QString& vorschlag) override {
        vorschlaege.push_back(vorschlag);
        return naechsterDialog();
    }
    std::optional<QString> oeffnenDialog(QWidget*) override {
        ++oeffnenGefragt;
        return naechsterDialog();
    }
    void warten(int millisekunden) override {
        wartezeiten.push_back(millisekunden);
        if (beimWarten)
            beimWarten();
    }
    void oeffneUrl(const QUrl& url) override { urls.push_back(url); }
    bool ersetzenErlaubt(QWidget*, const QString& pfad) override {
        ersetzenGefragt.push_back(pfad);
        return ersetzen;
    }

    // What the next file dialog returns; none (cancelled) when nothing is queued.
    std::deque<std::optional<QString>> dialogAntworten;
    // Answers of the next message dialogs; without one, "Nein" to a question, else OK.
    std::deque<Antwort> antworten;
    bool ersetzen = true;
    std::function<void(const GezeigteMeldung&)> beiMeldung;
    std::function<void()> beimWarten;

    QList<GezeigteMeldung> meldungen;
    QList<QString> fehlerboxen;
    QList<QString> vorschlaege;
    int oeffnenGefragt = 0;
    QList<int> wartezeiten;
    QList<QUrl> urls;
    QList<QString> ersetzenGefragt;

private:
    std::optional<QString> naechsterDialog() {
        if (dialogAntworten.empty())
            return std::nullopt;
        // Taken apart and rebuilt: gcc 12 sees a copied optional<QString> as
        // maybe uninitialised.
        const bool gewaehlt = dialogAntworten.front().has_value();
        const QString pfad = dialogAntworten.front().value_or(QString());
        dialogAntworten.pop_front();
        if (!gewaehlt)
            return std::nullopt;
        return pfad;
    }
};

// The five windows made and wired as the program's start does, answering through
// an environment of type U; the clock gives the seed of the random source.
template <typename U> struct ProgrammMit {
    explicit ProgrammMit(std::uint32_t saat = 1) : irrgarten(umgebung, [saat] { return saat; }) {
        irrgarten.verbinden(einstellungen, regeln, info);
    }

    U umgebung;
    TIrrgarten irrgarten;
    TEinstellungen einstellungen{irrgarten, umgebung};
    TAutor autor;
    TRegelnBox regeln;
    TInfoBox info{umgebung, autor};
};
using Programm = ProgrammMit<Testumgebung>;

} // namespace zw
