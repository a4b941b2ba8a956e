#include "ui/WerteEinstellungen.h"

#include "display/Texte.h"
#include "maze/Einstellbereiche.h"
#include "mazefile/Labyrinthdatei.h"
#include "search/Wegsuche.h"
#include "ui/Fensterstil.h"
#include "ui/Symbol.h"
#include "ui/plattform/Bildschirmplatz.h"
#include "ui/plattform/ColorBox.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/Fensterrolle.h"
#include "ui/plattform/RadioGroup.h"
#include "ui/plattform/SpinEdit.h"
#include "ui/plattform/Umgebung.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace zw {
namespace {

const QStringList& seiten() {
    static const QStringList namen{QStringLiteral("Oben"), QStringLiteral("Rechts"),
                                   QStringLiteral("Unten "), QStringLiteral("Links")};
    return namen;
}

// The window's three fonts, all bold: the maze's shape, the labels of the search
// and the colours, the wait time's and the colours' own boxes.
enum class Schrift { Form, Beschriftung, Auswahl };

QFont schrift(Schrift art) {
    switch (art) {
    case Schrift::Form:
        return fensterSchrift(12, true);
    case Schrift::Beschriftung:
        return fensterSchrift(13, true);
    case Schrift::Auswahl:
        break;
    }
    return fensterSchrift(11, true);
}

// What each kind of control starts with and which value of Einstellwerte it gives.
struct Zahlfeld {
    SpinEdit* TEinstellungen::*feld;
    const Einstellbereich* bereich;
    int stellen; // the characters it takes at most
    std::int32_t Einstellwerte::*wert;
};
struct Seitenwahl {
    RadioGroup* TEinstellungen::*feld;
    const char* titel;
    int start;
    std::int32_t Einstellwerte::*wert;
};
struct Schalter {
    QCheckBox* TEinstellungen::*feld;
    const char* titel;
    bool Einstellwerte::*wert;
};
struct Farbwahl {
    ColorBox* TEinstellungen::*feld;
    Farbe start;
    Farbe Einstellwerte::*wert;
};

// A label at ort, in its font and, where given, its own colour.
struct Beschriftung {
    const char* text = nullptr; // none for a row without a label
    QLabel* TEinstellungen::*feld = nullptr;
    QPoint ort;
    Schrift schrift = Schrift::Form;
    std::optional<Farbe> farbe{};
};

// The colour rows stand one below the other, 32 pixels apart; the window ends 16
// pixels below the last box.
constexpr int FarbenOben = 230;
constexpr int Farbabstand = 32;
constexpr QRect farbbox(int reihe) {
    return {100, FarbenOben + Farbabstand * reihe, 97, 22};
}
constexpr QPoint farbbeschriftung(int reihe) {
    return {10, farbbox(reihe).top() + 3};
}

} // namespace

struct TEinstellungen::Zeile {
    std::variant<Zahlfeld, Seitenwahl, Schalter, Farbwahl> steuerung;
    QRect platz;
    Schrift schrift = Schrift::Form;
    std::optional<Farbe> textfarbe{}; // the control's own text colour
    Beschriftung beschriftung{};
    void (TEinstellungen::*handler)() = nullptr; // run on each change
    int tabfolge = 0;                            // the control's place in the tab order
};

std::span<const TEinstellungen::Zeile> TEinstellungen::zeilen() {
    using T = TEinstellungen;
    using W = Einstellwerte;
    // Colour row `reihe`, from the top: a black label, the box beside it; in the
    // tab order after the free walls, before the animation.
    const auto farbzeile = [](int reihe, const char* text, QLabel* T::*label, ColorBox* T::*box,
                              Farbe start, Farbe W::*wert, void (T::*handler)()) {
        return Zeile{.steuerung = Farbwahl{box, start, wert},
                     .platz = farbbox(reihe),
                     .schrift = Schrift::Auswahl,
                     .beschriftung = {text, label, farbbeschriftung(reihe), Schrift::Beschriftung,
                                      farben::Schwarz},
                     .handler = handler,
                     .tabfolge = 6 + reihe};
    };
    static const Zeile tabelle[] = {
        {.steuerung = Seitenwahl{&T::EingangWahl, "Eingang", 0, &W::eingangSeite},
         .platz = {10, 10, 92, 85},
         .tabfolge = 3},
        {.steuerung = Seitenwahl{&T::AusgangWahl, "Ausgang", 2, &W::ausgangSeite},
         .platz = {125, 10, 92, 85},
         .tabfolge = 4},
        {.steuerung = Zahlfeld{&T::EditBreite, &BreiteBereich, 2, &W::breite},
         .platz = {48, 111, 46, 22},
         .beschriftung = {"Breite", &T::LabelBreite, {10, 115}},
         .handler = &T::EditBreiteChange,
         .tabfolge = 1},
        {.steuerung = Zahlfeld{&T::EditLaenge, &LaengeBereich, 2, &W::laenge},
         .platz = {160, 111, 46, 22},
         .beschriftung = {"Länge", &T::LabelLaenge, {116, 115}},
         .handler = &T::EditLaengeChange,
         .tabfolge = 0},
        {.steuerung = Zahlfeld{&T::EditGang, &GanghoeheBereich, 2, &W::gang},
         .platz = {74, 159, 38, 22},
         .beschriftung = {"Ganghöhe", &T::Labelgang, {10, 163}},
         .handler = &T::EditGangChange,
         .tabfolge = 2},
        {.steuerung = Schalter{&T::FM, "freie Mauern", &W::freieMauern},
         .platz = {124, 160, 97, 17},
         .tabfolge = 5},
        {.steuerung = Schalter{&T::Animation, "Animation", &W::animation},
         .platz = {16, 200, 90, 17},
         .schrift = Schrift::Beschriftung,
         .textfarbe = farben::Aqua,
         .tabfolge = 100}, // after every colour row
        {.steuerung = Zahlfeld{&T::WTime, &WartezeitBereich, 3, &W::wartezeit},
         .platz = {179, 197, 44, 22},
         .schrift = Schrift::Auswahl,
         .beschriftung = {"Wartezeit", &T::Label1, {114, 200}, Schrift::Beschriftung, farben::Aqua},
         .handler = &T::WTimeChange,
         .tabfolge = 101},
        farbzeile(0, "Hintergrund", &T::LabelHintergrund, &T::HFarben, farben::Blau,
                  &W::hintergrund, &T::HFarbenSelect),
        farbzeile(1, "Pixel", &T::LabelPixel, &T::PFarben, farben::Gelb, &W::pixel,
                  &T::PFarbenSelect),
        // A change of the solution or the wrong-path colour runs the passage
        // colour's handler.
        farbzeile(2, "Lösung", &T::LabelLoesung, &T::LFarben, farben::Hellgruen, &W::loesung,
                  &T::PFarbenSelect),
        farbzeile(3, "Irrweg", &T::LabelIrrweg, &T::IFarben, farben::Rot, &W::irrweg,
                  &T::PFarbenSelect),
    };
    return tabelle;
}

namespace {

// Calls the one of its lambdas that takes the kind of control a row holds.
template <typename... F> struct JeNachArt : F... { using F::operator()...; };

// Each kind of control made with its start value, known to the window by its name.
QWidget* machen(TEinstellungen& e, const Zahlfeld& z) {
    auto* edit = new SpinEdit(&e);
    edit->setRange(z.bereich->kleinster, z.bereich->groesster);
    edit->setValue(z.bereich->start);
    edit->setMaxLength(z.stellen);
    themenfarbenBehalten(*edit);
    return e.*z.feld = edit;
}
QWidget* machen(TEinstellungen& e, const Seitenwahl& s) {
    auto* gruppe = new RadioGroup(QString::fromUtf8(s.titel), seiten(), &e);
    gruppe->setItemIndex(s.start);
    return e.*s.feld = gruppe;
}
QWidget* machen(TEinstellungen& e, const Schalter& s) {
    return e.*s.feld = new QCheckBox(QString::fromUtf8(s.titel), &e);
}
QWidget* machen(TEinstellungen& e, const Farbwahl& f) {
    auto* box = new ColorBox(&e);
    box->setSelected(f.start);
    return e.*f.feld = box;
}

// The colour handlers' complaint when walls and passages would look alike.
void unsichtbarMelden(Umgebung& umgebung, Farbe hintergrund, Farbe passage) {
    if (labyrinthUnsichtbar(hintergrund, passage))
        umgebung.meldung(Meldungsart::Fehler, QString::fromUtf8(texte::Blindfisch));
}

} // namespace

TEinstellungen::TEinstellungen(const QWidget& hauptfenster, Umgebung& umgebung, QWidget* parent)
    : Werteingabe(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      hauptfenster_(hauptfenster), umgebung_(umgebung) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    alsFensterMelden(*this);
    setWindowIcon(programmSymbol());
    const auto farbreihen = std::count_if(zeilen().begin(), zeilen().end(), [](const Zeile& z) {
        return std::holds_alternative<Farbwahl>(z.steuerung);
    });
    setFixedSize(230, farbbox(static_cast<int>(farbreihen) - 1).bottom() + 1 + 16);
    move(935, 157);
    hinterlegen(*this, farben::Gruen);
    // Closing only hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    std::vector<std::pair<int, QWidget*>> reihenfolge;
    for (const Zeile& z : zeilen()) {
        QLabel* benennt = nullptr;
        if (const Beschriftung& b = z.beschriftung; b.text != nullptr) {
            benennt = beschriftung(*this, QString::fromUtf8(b.text), b.ort, schrift(b.schrift));
            if (b.farbe)
                setzeTextfarbe(*benennt, *b.farbe);
            this->*b.feld = benennt;
        }
        QWidget* w =
            std::visit([this](const auto& art) { return machen(*this, art); }, z.steuerung);
        w->setGeometry(z.platz);
        w->setFont(schrift(z.schrift));
        if (z.textfarbe)
            setzeTextfarbe(*w, *z.textfarbe);
        // The label names its control for screen readers. The captions carry no
        // "&", so the buddies add no access key and nothing visible changes. A
        // spin edit is named alone: a reader asked where it is says a spin
        // button's label and name both.
        if (benennt != nullptr) {
            if (qobject_cast<SpinEdit*>(w) == nullptr)
                benennt->setBuddy(w);
            w->setAccessibleName(benennt->text());
        }
        reihenfolge.emplace_back(z.tabfolge, w);
    }

    std::sort(reihenfolge.begin(), reihenfolge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // setTabOrder passes over a widget that takes no focus itself, as a radio
    // group's box: the group joins the chain through its buttons.
    std::vector<QWidget*> kette;
    for (const auto& [platz, w] : reihenfolge) {
        if (auto* gruppe = qobject_cast<RadioGroup*>(w)) {
            for (int i = 0; i < gruppe->count(); ++i)
                kette.push_back(gruppe->button(i));
        } else {
            kette.push_back(w);
        }
    }
    for (std::size_t i = 1; i < kette.size(); ++i)
        setTabOrder(kette[i - 1], kette[i]);

    // Connected only now: the start values set no handler going.
    for (const Zeile& z : zeilen()) {
        if (z.handler == nullptr)
            continue;
        std::visit(JeNachArt{
                       [&](const Zahlfeld& f) {
                           connect(this->*f.feld, &SpinEdit::changed, this, z.handler);
                       },
                       [&](const Farbwahl& f) {
                           connect(this->*f.feld, &ColorBox::selectedChanged, this, z.handler);
                       },
                       [](const auto&) {},
                   },
                   z.steuerung);
    }
}

void TEinstellungen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The fixed place where the whole window fits on its screen, else just inside.
    aufBildschirmPlatzieren(*this, pos(), &hauptfenster_);
}

void TEinstellungen::closeEvent(QCloseEvent* e) {
    // Closing the window leaves its fields: a value typed outside the range is
    // clamped now, as moving to another control would.
    for (SpinEdit* s : {EditLaenge, EditBreite, EditGang, WTime})
        s->begrenzen();
    QWidget::closeEvent(e);
}

Einstellwerte TEinstellungen::werte() const {
    Einstellwerte w;
    for (const Zeile& z : zeilen())
        std::visit(JeNachArt{
                       [&](const Zahlfeld& f) { w.*f.wert = (this->*f.feld)->value(); },
                       [&](const Seitenwahl& s) { w.*s.wert = (this->*s.feld)->itemIndex(); },
                       [&](const Schalter& s) { w.*s.wert = (this->*s.feld)->isChecked(); },
                       [&](const Farbwahl& f) { w.*f.wert = (this->*f.feld)->selected(); },
                   },
                   z.steuerung);
    return w;
}

void TEinstellungen::groesseSperren(bool gesperrt) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{EditBreite, EditLaenge, EingangWahl, AusgangWahl})
        w->setEnabled(!gesperrt);
}

void TEinstellungen::freieMauernFreigeben(bool frei) {
    FM->setEnabled(frei);
}

void TEinstellungen::dateiwerteSetzen(const Dateikopf& kopf) {
    EingangWahl->setItemIndex(kopf.EingangSeite);
    AusgangWahl->setItemIndex(kopf.AusgangSeite);
    EditBreite->setValue(kopf.Breite);
    EditLaenge->setValue(kopf.Laenge);
    EditGang->setValue(kopf.Ganghoehe);
}

void TEinstellungen::EditLaengeChange() {
    ausfuehren(umgebung_, [this] {
        seiteAnwenden(*EditLaenge, LaengeBereich, TabelleZeilen, Formaenderung::Mass::Zeilen);
    });
}

void TEinstellungen::EditBreiteChange() {
    ausfuehren(umgebung_, [this] {
        seiteAnwenden(*EditBreite, BreiteBereich, TabelleSpalten, Formaenderung::Mass::Spalten);
    });
}

void TEinstellungen::seiteAnwenden(SpinEdit& edit, const Einstellbereich& bereich,
                                   std::int32_t tabelle, Formaenderung::Mass mass) {
    if (edit.text().isEmpty())
        edit.setText(QString::number(bereich.start));
    if (edit.value() < bereich.kleinster)
        edit.setValue(bereich.kleinster);
    // A value typed beyond the cell table is cut at once; the length field's two
    // digits never reach the table's 100 rows.
    if (edit.value() > tabelle)
        edit.setValue(tabelle);
    Q_EMIT formGeaendert({mass, plus(mal(2, edit.value()), 1)});
}

void TEinstellungen::EditGangChange() {
    ausfuehren(umgebung_, [this] {
        Q_EMIT formGeaendert({Formaenderung::Mass::Feldgroesse, EditGang->value()});
    });
}

void TEinstellungen::HFarbenSelect() {
    ausfuehren(umgebung_, [this] {
        Q_EMIT hintergrundGewaehlt(HFarben->selected());
        unsichtbarMelden(umgebung_, HFarben->selected(), PFarben->selected());
    });
}

// Also the handler of the solution and wrong-path boxes: a change of any of the
// three redraws the grid, so no mark of the last search stays in a colour no
// longer chosen.
void TEinstellungen::PFarbenSelect() {
    ausfuehren(umgebung_, [this] {
        Q_EMIT pixelGewaehlt(PFarben->selected());
        unsichtbarMelden(umgebung_, HFarben->selected(), PFarben->selected());
    });
}

void TEinstellungen::WTimeChange() {
    ausfuehren(umgebung_, [this] {
        if (WTime->text().isEmpty())
            WTime->setText(QString::number(WartezeitBereich.start));
    });
}

} // namespace zw
