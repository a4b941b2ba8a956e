/*
 * Turns a kind of message into a form (title, icon, buttons, answers for Enter and Esc) and runs a
 * modal dialog built from it. A button click, an access key and an Esc that has an answer all end
 * in beenden(), while the close box goes through reject(); both store the answer before the dialog
 * ends, and zeigen() returns it once exec() comes back. The place is worked out before showing and
 * again in showEvent(), from the same remembered wish.
 */
#include "ui/plattform/Meldung.h"

#include "ui/plattform/Bildschirmplatz.h"
#include "ui/plattform/Zentrieren.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <map>

namespace zw {

Meldungsform meldungsform(Meldungsart art) {
    switch (art) {
    // With no Esc answer the key is swallowed, so this dialog ends by "Wiederholen" or by the
    // close box, which gives Abbruch.
    case Meldungsart::Fehler:
        return {QStringLiteral("Fehler"),
                QStyle::SP_MessageBoxCritical,
                {{QStringLiteral("&Wiederholen"), Antwort::Wiederholen}},
                Antwort::Wiederholen,
                std::nullopt};
    case Meldungsart::Information:
        return {QStringLiteral("Information"),
                QStyle::SP_MessageBoxInformation,
                {{QStringLiteral("OK"), Antwort::Ok}},
                Antwort::Ok,
                Antwort::Ok};
    // Three outcomes: Enter gives Ja at first, Esc gives Nein, and the close box gives Abbruch,
    // which a caller must tell apart from Nein.
    case Meldungsart::Bestaetigung:
        return {QString::fromUtf8("Bestätigung"),
                QStyle::SP_MessageBoxQuestion,
                {{QStringLiteral("&Ja"), Antwort::Ja}, {QStringLiteral("&Nein"), Antwort::Nein}},
                Antwort::Ja,
                Antwort::Nein};
    case Meldungsart::Warnung:
        return {QStringLiteral("Warnung"),
                QStyle::SP_MessageBoxWarning,
                {{QStringLiteral("OK"), Antwort::Ok}},
                Antwort::Ok,
                Antwort::Ok};
    }
    // Reached only by a value outside the cases above; without it the function would run off its
    // end.
    return meldungsform(Meldungsart::Fehler);
}

// Unlike the form for Meldungsart::Fehler, this one offers nothing to repeat, and Esc answers it
// with Ok.
Meldungsform fehlerboxForm(const QString& titel) {
    return {titel.isEmpty() ? QCoreApplication::applicationName() : titel,
            QStyle::SP_MessageBoxCritical,
            {{QStringLiteral("OK"), Antwort::Ok}},
            Antwort::Ok,
            Antwort::Ok};
}

namespace {
constexpr int Symbolgroesse = 32;
constexpr int Knopfbreite = 75;

// The icon of a kind of dialog, drawn once: each drawing would add to Qt's icon
// cache for good. Kept to the end of the process on purpose: its pixmaps must not
// outlive the application object in a static destructor.
QPixmap meldungsSymbol(QStyle::StandardPixmap art, const QWidget& dialog) {
    // The first dialog of a kind supplies the style for its icon; later ones get the same pixmap,
    // even under another style.
    static auto* const gezeichnet = new std::map<QStyle::StandardPixmap, QPixmap>;
    auto stelle = gezeichnet->find(art);
    if (stelle == gezeichnet->end())
        stelle =
            gezeichnet
                ->emplace(art,
                          dialog.style()->standardIcon(art, nullptr, &dialog).pixmap(Symbolgroesse))
                .first;
    return stelle->second;
}

// A window's icon in the sizes of a title bar only. The window system gets
// every size a window's icon offers, at the screen's scale, each time a window
// is made: the program's icon up to 256 points is 1.4 MB of pixels at scale 2,
// sent for every message, which a message's title bar never shows.
class Titelleistensymbol : public QIconEngine {
public:
    explicit Titelleistensymbol(QIcon voll) : voll_(std::move(voll)) {}
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        voll_.paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size asked for is already in device pixels; a ratio of 1.0 keeps it from being
        // scaled a second time.
        return voll_.pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return voll_.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        // Only the list of offered sizes is cut: of 16, 32, 48 and 256 square, 16 and 32 remain. A
        // larger size asked for directly is still answered from the full icon.
        QList<QSize> groessen = voll_.availableSizes(mode, state);
        groessen.removeIf(
            [](QSize g) { return g.width() > Titelleiste || g.height() > Titelleiste; });
        return groessen;
    }
    QIconEngine* clone() const override { return new Titelleistensymbol(voll_); }

private:
    static constexpr int Titelleiste = 32;
    QIcon voll_;
};

// The access key of a caption such as "&Ja"; none without "&".
std::optional<QChar> zugriffstaste(const QString& text) {
    // "&Ja" gives 'j'; "OK", or a text ending in its first "&", gives none. Lower case here
    // matches the lowered key in keyPressEvent().
    const auto stelle = text.indexOf(u'&');
    if (stelle < 0 || stelle + 1 >= text.size())
        return std::nullopt;
    return text.at(stelle + 1).toLower();
}
} // namespace

MeldungsDialog::MeldungsDialog(Meldungsart art, const QString& text, QWidget* eltern)
    : MeldungsDialog(meldungsform(art), text, eltern) {}

MeldungsDialog::MeldungsDialog(const Meldungsform& form, const QString& text, QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_(form), textfeld_(new QLabel(text, this)) {
    setWindowTitle(form_.titel);
    // The icon its owner shows, as the window system would take it from there.
    setWindowIcon(QIcon(new Titelleistensymbol(windowIcon())));

    auto* symbolfeld = new QLabel(this);
    symbolfeld->setPixmap(meldungsSymbol(form_.symbol, *this));
    // Otherwise QLabel would guess the format, and a message containing something like "<b>" could
    // lose characters to markup.
    textfeld_->setTextFormat(Qt::PlainText);

    auto* oben = new QHBoxLayout;
    oben->setSpacing(16);
    oben->addWidget(symbolfeld, 0, Qt::AlignTop);
    oben->addWidget(textfeld_, 1, Qt::AlignVCenter);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    QPushButton* standard = nullptr;
    for (const Meldungsknopf& k : form_.knoepfe) {
        auto* knopf = new QPushButton(k.text, this);
        knopf->setMinimumWidth(Knopfbreite);
        const Antwort antwort = k.antwort;
        connect(knopf, &QPushButton::clicked, this, [this, antwort] { beenden(antwort); });
        unten->addWidget(knopf);
        // Must stay in step with form_.knoepfe: knopf() finds the answer in one list and takes the
        // button at the same index from the other.
        knoepfe_.push_back(knopf);
        if (antwort == form_.standard)
            standard = knopf;
    }
    unten->addStretch();

    auto* ganz = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so the user cannot resize it and a long text
    // makes it larger.
    ganz->setSizeConstraint(QLayout::SetFixedSize);
    ganz->setContentsMargins(16, 16, 16, 12);
    ganz->setSpacing(16);
    ganz->addLayout(oben);
    ganz->addLayout(unten);

    if (standard) {
        standard->setDefault(true);
        standard->setFocus();
    }
}

QString MeldungsDialog::text() const {
    return textfeld_->text();
}

QPushButton* MeldungsDialog::knopf(Antwort antwort) const {
    for (std::size_t i = 0; i < form_.knoepfe.size(); ++i) {
        if (form_.knoepfe[i].antwort == antwort)
            return knoepfe_[i];
    }
    return nullptr;
}

void MeldungsDialog::platzieren(std::optional<QPoint> obenLinks) {
    // The size must be settled first, since both ways of placing depend on it.
    adjustSize();
    zentrieren_ = !obenLinks;
    obenLinks_ = obenLinks;
    if (obenLinks)
        aufBildschirmPlatzieren(*this, *obenLinks, parentWidget());
    else
        zentrierenAufSchirm();
}

void MeldungsDialog::zentrierenAufSchirm() {
    zentrieren(*this, schirmDesFragenden(parentWidget()));
}

// If the dialog is shown without zeigen(), neither a wish to centre nor a corner is set, and Qt's
// own placement stands.
void MeldungsDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Both again now that the frame is known.
    if (zentrieren_)
        zentrierenAufSchirm();
    else if (obenLinks_)
        aufBildschirmPlatzieren(*this, *obenLinks_, parentWidget());
}

Antwort MeldungsDialog::zeigen(std::optional<QPoint> obenLinks) {
    platzieren(obenLinks);
    exec();
    return antwort_;
}

// The answer is stored before done(), which ends exec() and emits the signals, so whoever listens
// already reads the right one. The result code tells only whether the dialog was cancelled: Nein
// also gives Accepted, so callers need antwort().
void MeldungsDialog::beenden(Antwort antwort) {
    antwort_ = antwort;
    done(antwort == Antwort::Abbruch ? Rejected : Accepted);
}

// QDialog's close handling calls this for a visible dialog. Esc does not get here from
// keyPressEvent(), which handles it itself.
void MeldungsDialog::reject() {
    antwort_ = Antwort::Abbruch;
    QDialog::reject();
}

void MeldungsDialog::keyPressEvent(QKeyEvent* e) {
    // Keys of the number pad carry this modifier; left in, it would make them fail the comparisons
    // below.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (form_.esc)
            beenden(*form_.esc);
        // Accepted even when the form has no Esc answer: passed on, the key would make QDialog
        // reject the dialog and return Abbruch.
        e->accept();
        return;
    }
    // As in the platform's message boxes, a button's access key works without Alt.
    if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && e->text().size() == 1) {
        // Shift or Caps Lock makes no difference: "J" and "j" both press "&Ja". With Ctrl or Alt
        // held, this block is skipped.
        const QChar taste = e->text().front().toLower();
        for (QPushButton* knopf : knoepfe_) {
            if (zugriffstaste(knopf->text()) == taste) {
                // Takes the same path as the mouse, through clicked to beenden(), so the dialog
                // may already be finished when this returns; hence no further button is tried.
                knopf->click();
                e->accept();
                return;
            }
        }
    }
    // Enter comes through here, as its text matches no caption's access key, and QDialog presses
    // the default button.
    QDialog::keyPressEvent(e);
}

Antwort zeigeMeldung(QWidget* eltern, Meldungsart art, const QString& text,
                     std::optional<QPoint> obenLinks) {
    MeldungsDialog dialog(art, text, eltern);
    return dialog.zeigen(obenLinks);
}

Fehlerbox::Fehlerbox(const QString& text, QWidget* eltern, const QString& titel)
    : MeldungsDialog(fehlerboxForm(titel), text, eltern) {}

// No corner is given, so the box is centred. The answer is dropped, since OK and the close box
// alike just end the message.
void zeigeFehlerbox(QWidget* eltern, const QString& text, const QString& titel) {
    Fehlerbox box(text, eltern, titel);
    box.zeigen();
}

} // namespace zw
