#include "ui/Info.h"

#include "ui/About.h"
#include "ui/Fensterstil.h"
#include "ui/plattform/Umgebung.h"
#include "ui/plattform/Verweis.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

#include <string_view>
#include <utility>

namespace zw {

namespace {

// The about box's version line as the window shows it; the build stops when it
// and the project's version, which the package carries, part ways.
constexpr char Versionszeile[] = "Version 7.1.4";
static_assert(std::string_view(Versionszeile) == std::string_view("Version " ZW_VERSION));

// The maker's details; placeholders until the real ones are known.
const QString Webadresse = QStringLiteral("www.example.org");
const QString Mailadresse = QStringLiteral("maus@example.org");
const QString Urhebervermerk = QStringLiteral("© 2005 Zirkelwerk-Team");

constexpr int LinkPixel = 13;
constexpr int LinkPixelUeber = 19; // 14 points at 96 dots per inch

QLabel* neuesLabel(QWidget& eltern, const QString& name, const QString& text, QPoint ort,
                   const QFont& schrift) {
    QLabel* label = beschriftung(eltern, text, ort, schrift);
    label->setObjectName(name);
    return label;
}

// A link label under the mouse is bold, underlined, larger and coloured; it
// keeps its top-left corner and grows or shrinks with its text.
void zeigeLink(QLabel& link, bool unterMaus, Farbe farbe) {
    QFont schrift = link.font();
    schrift.setBold(true);
    schrift.setUnderline(unterMaus);
    schrift.setPixelSize(unterMaus ? LinkPixelUeber : LinkPixel);
    link.setFont(schrift);
    setzeTextfarbe(link, unterMaus ? farbe : farben::Schwarz);
    link.adjustSize();
}

// The two links' targets: the maker's web page, and a new mail to the maker with
// the subject "Probieren".
QUrl webziel() {
    return QUrl(QStringLiteral("https://") + Webadresse + QLatin1Char('/'));
}
QUrl mailziel() {
    return QUrl(QStringLiteral("mailto:") + Mailadresse + QStringLiteral("?subject=Probieren"));
}

// A link label at ort, as large as its text, with the hand cursor.
Verweis* neuerVerweis(QWidget& eltern, const QString& name, const QString& text, QUrl ziel,
                      QPoint ort, const QFont& schrift) {
    auto* verweis = new Verweis(text, std::move(ziel), &eltern);
    verweis->setObjectName(name);
    verweis->setFont(schrift);
    verweis->move(ort);
    verweis->adjustSize();
    verweis->setCursor(Qt::PointingHandCursor);
    return verweis;
}

bool istLinksklick(const QEvent& ereignis, const QWidget& ziel) {
    if (ereignis.type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto& maus = static_cast<const QMouseEvent&>(ereignis);
    return maus.button() == Qt::LeftButton && ziel.rect().contains(maus.position().toPoint());
}

} // namespace

TInfoBox::TInfoBox(Umgebung& umgebung, TAutor& autor, QWidget* parent)
    : QDialog(parent), umgebung_(umgebung), autor_(autor) {
    setObjectName(QStringLiteral("InfoBox"));
    richteInfofensterEin(*this, QStringLiteral("Über das Programm"), QSize(402, 229), false);

    // Lowered outer bevel with a raised inner one just inside it.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 16, 369, 193);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    hinterlegen(*Panel1, farben::Gelb);
    auto* innenKante = new QFrame(Panel1);
    innenKante->setObjectName(QStringLiteral("Panel1Innen"));
    innenKante->setGeometry(1, 1, 369 - 2, 193 - 2);
    innenKante->setFrameStyle(QFrame::Panel | QFrame::Raised);
    innenKante->setLineWidth(1);

    ProductName = neuesLabel(*Panel1, QStringLiteral("ProductName"), QStringLiteral("Zirkelwerk"),
                             {72, 16}, titelSchrift(20));
    setzeTextfarbe(*ProductName, farben::Rot);
    Version = neuesLabel(*Panel1, QStringLiteral("Version"), QString::fromUtf8(Versionszeile),
                         {152, 48}, fensterSchrift(10, true));
    Copyright = neuerVerweis(*Panel1, QStringLiteral("Copyright"), Urhebervermerk, QUrl(),
                             {144, 72}, fensterSchrift(10, true));

    Hinweis = new QLabel(QStringLiteral("Dies Superprogramm wurde  Anno 2005 entwickelt."), Panel1);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setFont(fensterSchrift(10, true));
    setzeTextfarbe(*Hinweis, farben::Schwarz);
    Hinweis->setGeometry(40, 93, 297, 26);
    Hinweis->setWordWrap(true);
    Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Made after the credit, so Tab reaches the three from the top down.
    const QFont linkSchrift = fensterSchrift(LinkPixel, true);
    Internet = neuerVerweis(*Panel1, QStringLiteral("Internet"), Webadresse, webziel(), {96, 128},
                            linkSchrift);
    MailTo = neuerVerweis(*Panel1, QStringLiteral("MailTo"), Mailadresse, mailziel(), {112, 160},
                          linkSchrift);

    for (const Linkverhalten& v : Verhalten) {
        Verweis* label = this->*v.label;
        connect(label, &Verweis::gefolgt, this, v.klick);
        label->installEventFilter(this);
    }
}

const TInfoBox::Linkverhalten TInfoBox::Verhalten[3] = {
    {&TInfoBox::Copyright, &TInfoBox::CopyrightClick, nullptr, nullptr},
    {&TInfoBox::Internet, &TInfoBox::InternetClick, &TInfoBox::InternetMouseEnter,
     &TInfoBox::InternetMouseLeave},
    {&TInfoBox::MailTo, &TInfoBox::MailToClick, &TInfoBox::MailToMouseEnter,
     &TInfoBox::MailToMouseLeave},
};

bool TInfoBox::eventFilter(QObject* ziel, QEvent* ereignis) {
    for (const Linkverhalten& v : Verhalten) {
        Verweis* label = this->*v.label;
        if (ziel != label)
            continue;
        void (TInfoBox::*handler)() = nullptr;
        if (ereignis->type() == QEvent::Enter)
            handler = v.betreten;
        else if (ereignis->type() == QEvent::Leave)
            handler = v.verlassen;
        else if (istLinksklick(*ereignis, *label))
            handler = v.klick;
        if (handler != nullptr)
            (this->*handler)();
        break;
    }
    return QDialog::eventFilter(ziel, ereignis);
}

void TInfoBox::CopyrightClick() {
    // The author window belongs to no one; tie it to this box while it is up so
    // that it stays on top of it.
    autor_.winId();
    if (QWindow* fenster = autor_.windowHandle()) {
        fenster->setTransientParent(window()->windowHandle());
    }
    autor_.exec();
}

void TInfoBox::InternetClick() {
    umgebung_.oeffneUrl(Internet->ziel());
}

void TInfoBox::MailToClick() {
    umgebung_.oeffneUrl(MailTo->ziel());
}

void TInfoBox::InternetMouseEnter() {
    zeigeLink(*Internet, true, farben::Hellgruen);
}
void TInfoBox::InternetMouseLeave() {
    zeigeLink(*Internet, false, farben::Hellgruen);
}
void TInfoBox::MailToMouseEnter() {
    zeigeLink(*MailTo, true, farben::Rot);
}
void TInfoBox::MailToMouseLeave() {
    zeigeLink(*MailTo, false, farben::Rot);
}

} // namespace zw
