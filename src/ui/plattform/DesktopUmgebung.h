#pragma once
// The real desktop behind Umgebung: Qt's dialogs, a wait that blocks the thread,
// and the shell's "open".

#include "ui/plattform/Dateidialoge.h"
#include "ui/plattform/Umgebung.h"

#include <QPointer>
#include <QWidget>

namespace zw {

// The wait of an animated step: shows what is painted and still pending, then
// sleeps at least `millisekunden` (nothing for 0 or less); user input waits.
void schrittWarten(int millisekunden);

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
