#pragma once
// What the windows need from the desktop beyond their own widgets: the message
// dialogs, the error box, the file dialogs, the wait, and the shell's "open".
// main.cpp passes the real one; tests pass one that answers for the user.

#include <QPoint>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace zw {

// The four kinds of message dialog.
enum class Meldungsart { Fehler, Information, Bestaetigung, Warnung };

// The button that ended a dialog; Abbruch when its close box did.
enum class Antwort { Ok, Ja, Nein, Wiederholen, Abbruch };

class Umgebung {
public:
    virtual ~Umgebung() = default;

    // A message dialog of the given kind, centred on the screen unless a top-left
    // corner is given.
    virtual Antwort meldung(Meldungsart art, const QString& text,
                            std::optional<QPoint> obenLinks = std::nullopt) = 0;

    // The platform's error box for an error that ended a command; the text already
    // carries its full stop.
    virtual void fehlerBox(const QString& text) = 0;

    // The save dialog, proposing a name; none when the user cancels.
    virtual std::optional<QString> speichernDialog(QWidget* eltern, const QString& vorschlag) = 0;
    // The open dialog; none when the user cancels.
    virtual std::optional<QString> oeffnenDialog(QWidget* eltern) = 0;

    // Waits the given time while everything painted so far stays on the screen.
    virtual void warten(int millisekunden) = 0;

    // Hands a link to the desktop shell; failures are not reported.
    virtual void oeffneUrl(const QUrl& url) = 0;

    // The platform's question before an existing file is replaced; true for yes.
    virtual bool ersetzenErlaubt(QWidget* eltern, const QString& pfad) = 0;
};

// Runs a command or a handler of a window. An error ends it through the error box
// and the program goes on with the state reached so far.
void ausfuehren(Umgebung& umgebung, const std::function<void()>& befehl);

} // namespace zw
