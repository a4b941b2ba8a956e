#pragma once
// The four kinds of message dialog and the platform's error box: German titles
// and buttons, the default button for Enter, the answer for Esc, and the close
// box counting as cancelling.

#include "ui/plattform/Umgebung.h"

#include <QDialog>
#include <QStyle>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace zw {

struct Meldungsknopf {
    QString text;
    Antwort antwort;
};

// What a kind of dialog looks like and how it answers.
struct Meldungsform {
    QString titel;
    QStyle::StandardPixmap symbol;
    std::vector<Meldungsknopf> knoepfe;
    Antwort standard;           // the button Enter presses at first
    std::optional<Antwort> esc; // none: Esc does nothing
};

Meldungsform meldungsform(Meldungsart art);
// Stop icon and a single "OK"; an empty title means the application's name.
Meldungsform fehlerboxForm(const QString& titel = QString());

class MeldungsDialog : public QDialog {
    Q_OBJECT

public:
    MeldungsDialog(Meldungsart art, const QString& text, QWidget* eltern = nullptr);
    MeldungsDialog(const Meldungsform& form, const QString& text, QWidget* eltern = nullptr);

    // The button that ended the dialog; Abbruch after the close box (and before
    // any answer).
    Antwort antwort() const { return antwort_; }
    QString text() const;
    QStyle::StandardPixmap symbol() const { return form_.symbol; }
    const std::vector<QPushButton*>& knoepfe() const { return knoepfe_; }
    // The button giving this answer; none if the dialog has no such button.
    QPushButton* knopf(Antwort antwort) const;

    // Shows the dialog modally and returns its answer.
    Antwort zeigen(std::optional<QPoint> obenLinks = std::nullopt);

public Q_SLOTS:
    // The close box.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Centred on the screen, or with the top-left corner at obenLinks, moved just
    // enough to be seen whole on its screen.
    void platzieren(std::optional<QPoint> obenLinks);
    void beenden(Antwort antwort);
    void zentrierenAufSchirm();

    Meldungsform form_;
    QLabel* textfeld_;
    std::vector<QPushButton*> knoepfe_;
    Antwort antwort_ = Antwort::Abbruch;
    bool zentrieren_ = false;
    std::optional<QPoint> obenLinks_;
};

// Shows a message dialog of the kind modally and returns the answer.
Antwort zeigeMeldung(QWidget* eltern, Meldungsart art, const QString& text,
                     std::optional<QPoint> obenLinks = std::nullopt);

// The platform's error box for an error that ended a command.
class Fehlerbox : public MeldungsDialog {
    Q_OBJECT

public:
    // The text already carries its full stop; an empty title means the
    // application's name.
    explicit Fehlerbox(const QString& text, QWidget* eltern = nullptr,
                       const QString& titel = QString());
};

void zeigeFehlerbox(QWidget* eltern, const QString& text, const QString& titel = QString());

} // namespace zw
