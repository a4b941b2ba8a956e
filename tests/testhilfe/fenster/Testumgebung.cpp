/*
 * Finds menu items by caption, works out the room of the grid's fields and plays the user in
 * messages and dialogs. Each Umgebung call first goes to aufgerufen, which merely notes a name
 * outside `erwartet`, so an unexpected call is still recorded and answered. The record is written
 * before a hook runs, so a hook finds the current call's entry already there.
 */
#include "Testumgebung.h"

#include "ui/plattform/DrawGrid.h"

#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include <algorithm>

namespace zw {

namespace {

// Depth first in menu order: an item's own caption is compared before its submenu is entered, so a
// menu's title wins over an equal caption inside it.
QAction* gesucht(const QList<QAction*>& aktionen, QStringView titel) {
    for (QAction* a : aktionen) {
        if (QString(a->text()).remove(u'&') == titel)
            return a;
        if (a->menu())
            if (QAction* b = gesucht(a->menu()->actions(), titel))
                return b;
    }
    return nullptr;
}

} // namespace

QAction& menuepunkt(QMainWindow& fenster, QStringView titel) {
    QAction* a = gesucht(fenster.menuBar()->actions(), titel);
    if (!a)
        qFatal("no menu item %s", qPrintable(titel.toString()));
    // qFatal ends the program, so a is not null here.
    return *a;
}

QSize feldraum(const TIrrgarten& i, QSize regel, QSize balken) {
    const DrawGrid& gitter = gitterVon(i);
    const int menue = i.menuBar()->sizeHint().width() - 2 * gitter.frameWidth();
    const int extent = gitter.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &gitter);
    // With regel 225 x 135, menue 296 and extent 16, balken (1, 0) gives 312 x 135.
    return QSize(std::max(regel.width(), menue), regel.height()) + balken * extent;
}

Antwort Testumgebung::meldung(Meldungsart art, const QString& text,
                              std::optional<QPoint> obenLinks) {
    aufgerufen(Aufruf::Meldung, "meldung");
    meldungen.push_back({art, text, obenLinks});
    // Runs before the queue is read, so the hook can still queue the answer to this very message.
    if (beiMeldung)
        beiMeldung(meldungen.back());
    if (antworten.empty())
        return art == Meldungsart::Bestaetigung ? Antwort::Nein : Antwort::Ok;
    const Antwort a = antworten.front();
    antworten.pop_front();
    return a;
}

void Testumgebung::fehlerBox(const QString& text) {
    aufgerufen(Aufruf::FehlerBox, "fehlerBox");
    fehlerboxen.push_back(text);
}

std::optional<QString> Testumgebung::speichernDialog(QWidget*, const QString& vorschlag) {
    aufgerufen(Aufruf::SpeichernDialog, "speichernDialog");
    vorschlaege.push_back(vorschlag);
    // Taken before the hook, so an answer the hook queues serves the next dialog. The hook runs
    // after a cancelled dialog too.
    std::optional<QString> gewaehlt = naechsterDialog();
    if (nachDemSpeichernDialog)
        nachDemSpeichernDialog();
    return gewaehlt;
}

std::optional<QString> Testumgebung::oeffnenDialog(QWidget*) {
    aufgerufen(Aufruf::OeffnenDialog, "oeffnenDialog");
    ++oeffnenGefragt;
    std::optional<QString> gewaehlt = naechsterDialog();
    if (nachDemOeffnenDialog)
        nachDemOeffnenDialog();
    return gewaehlt;
}

// Does not sleep: the duration is only noted, so an animated search need not wait between its
// steps.
void Testumgebung::warten(int millisekunden) {
    aufgerufen(Aufruf::Warten, "warten");
    wartezeiten.push_back(millisekunden);
    if (beimWarten)
        beimWarten();
}

void Testumgebung::oeffneUrl(const QUrl& url) {
    aufgerufen(Aufruf::Url, "oeffneUrl");
    urls.push_back(url);
}

bool Testumgebung::ersetzenErlaubt(QWidget*, const QString& pfad) {
    aufgerufen(Aufruf::Ersetzen, "ersetzenErlaubt");
    ersetzenGefragt.push_back(pfad);
    return ersetzen;
}

int Testumgebung::meldungenDerArt(Meldungsart art) const {
    return static_cast<int>(
        std::count_if(meldungen.begin(), meldungen.end(),
                      [art](const GezeigteMeldung& m) { return m.art == art; }));
}

void Testumgebung::aufgerufen(Aufruf aufruf, const char* name) {
    if (!erwartet.contains(aufruf))
        unerwartet << QString::fromLatin1(name);
}

// An empty queue and a queued nullopt both cancel, but only the latter uses up an entry.
std::optional<QString> Testumgebung::naechsterDialog() {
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

} // namespace zw
