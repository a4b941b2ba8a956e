#pragma once
// The about box "Über das Programm", reached by the menu item "&Info": name,
// version, the maker's credit (leading to the author window) and two links.

#include <QDialog>

class QFrame;
class QLabel;

namespace zw {

class TAutor;
class Umgebung;
class Verweis;

class TInfoBox : public QDialog {
    Q_OBJECT
public:
    // The links go out through umgebung; the credit shows autor.
    TInfoBox(Umgebung& umgebung, TAutor& autor, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProductName;
    QLabel* Version;
    Verweis* Copyright;
    QLabel* Hinweis;
    Verweis* Internet;
    Verweis* MailTo;

public Q_SLOTS:
    void CopyrightClick();
    void InternetClick();
    void MailToClick();
    void InternetMouseEnter();
    void InternetMouseLeave();
    void MailToMouseEnter();
    void MailToMouseLeave();

protected:
    // Routes the labels' mouse events to the handlers above.
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    // What the credit and each link do: the label, its click and, for a link, its
    // hover handlers (none for the credit). A screen reader or the keyboard
    // following a label runs its click as well.
    struct Linkverhalten {
        Verweis* TInfoBox::*label;
        void (TInfoBox::*klick)();
        void (TInfoBox::*betreten)();
        void (TInfoBox::*verlassen)();
    };
    static const Linkverhalten Verhalten[3];

    Umgebung& umgebung_;
    TAutor& autor_;
};

} // namespace zw
