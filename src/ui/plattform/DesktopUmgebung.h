#pragma once
// The real desktop behind Umgebung: Qt's dialogs, a wait that blocks the thread,
// and the shell's "open".

#include "ui/plattform/Dateidialoge.h"
#include "ui/plattform/Umgebung.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace zw {

// The wait of an animated step: shows what is painted and still pending, then
// sleeps until `millisekunden` after the end the thread's previous wait was due
// at, so the steps keep their rate over thousands of them, whatever the work
// between two waits took and however late the machine woke the thread. Nothing
// is slept for 0 or less; user input waits.
void schrittWarten(int millisekunden);

// How far the steps may fall behind and still make it up, with waits cut short
// or left out: a tenth of a second, too short to see. A longer hold-up (a
// question asked meanwhile, the first step of a search) starts the rate anew.
inline constexpr std::int64_t Nachholzeit = 100'000'000; // ns

// When a wait of `dauer` ends that follows one due to end at `vorigesEnde`, at
// the time `jetzt` (in ns of one clock): in step, `dauer` after the previous
// end, also where that has passed by at most Nachholzeit; else `dauer` from now.
std::int64_t taktende(std::int64_t vorigesEnde, std::int64_t jetzt, std::int64_t dauer);

class DesktopUmgebung : public Umgebung {
public:
    // Messages and the error box are owned by hauptfenster when one is given.
    explicit DesktopUmgebung(QWidget* hauptfenster = nullptr);
    void setHauptfenster(QWidget* hauptfenster) { hauptfenster_ = hauptfenster; }

    Antwort meldung(Meldungsart art, const QString& text,
                    std::optional<QPoint> obenLinks = std::nullopt) override;
    void fehlerBox(const QString& text) override;
    std::optional<QString> speichernDialog(QWidget* eltern, const QString& vorschlag) override;
    std::optional<QString> oeffnenDialog(QWidget* eltern) override;
    // schrittWarten.
    void warten(int millisekunden) override;
    void oeffneUrl(const QUrl& url) override;
    bool ersetzenErlaubt(QWidget* eltern, const QString& pfad) override;

private:
    QPointer<QWidget> hauptfenster_;
    OeffnenDialog oeffnen_;
};

} // namespace zw
