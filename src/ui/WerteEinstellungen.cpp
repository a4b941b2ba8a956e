#include "ui/WerteEinstellungen.h"

#include "display/Texte.h"
#include "maze/Einstellbereiche.h"
#include "mazefile/Labyrinthdatei.h"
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

#include <utility>
#include <vector>

namespace zw {
namespace {

const QStringList& seiten() {
    static const QStringList namen{QStringLiteral("Oben"), QStringLiteral("Rechts"),
                                   QStringLiteral("Unten "), QStringLiteral("Links")};
    return namen;
}

SpinEdit* spinEdit(QWidget* eltern, QRect platz, const Einstellbereich& bereich, int laenge,
                   const QFont& schrift) {
    auto* edit = new SpinEdit(eltern);
    edit->setRange(bereich.kleinster, bereich.groesster);
    edit->setValue(bereich.start);
    edit->setMaxLength(laenge);
    edit->setGeometry(platz);
    edit->setFont(schrift);
    themenfarbenBehalten(*edit);
    return edit;
}

ColorBox* farbbox(QWidget* eltern, QRect platz, Farbe start, const QFont& schrift) {
    auto* box = new ColorBox(eltern);
    box->setGeometry(platz);
    box->setFont(schrift);
    box->setSelected(start);
    return box;
}

} // namespace

TEinstellungen::TEinstellungen(const QWidget& hauptfenster, Umgebung& umgebung, QWidget* parent)
    : Werteingabe(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      hauptfenster_(hauptfenster), umgebung_(umgebung) {
    setWindowTitle(QStringLiteral("Einstellungen"));
    alsFensterMelden(*this);
    setWindowIcon(programmSymbol());
    setFixedSize(230, 364);
    move(935, 157);
    hinterlegen(*this, farben::Gruen);
    // Closing only hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);

    // The maze's shape (sides, sizes, free walls); the labels of the search and the
    // colours; the wait time's and the colours' own boxes.
    const QFont formSchrift = fensterSchrift(12, true);
    const QFont beschriftungSchrift = fensterSchrift(13, true);
    const QFont auswahlSchrift = fensterSchrift(11, true);

    EingangWahl = new RadioGroup(QStringLiteral("Eingang"), seiten(), this);
    EingangWahl->setGeometry(10, 10, 92, 85);
    EingangWahl->setFont(formSchrift);
    EingangWahl->setItemIndex(0);
    AusgangWahl = new RadioGroup(QStringLiteral("Ausgang"), seiten(), this);
    AusgangWahl->setGeometry(125, 10, 92, 85);
    AusgangWahl->setFont(formSchrift);
    AusgangWahl->setItemIndex(2);

    LabelBreite = beschriftung(*this, QStringLiteral("Breite"), {10, 115}, formSchrift);
    EditBreite = spinEdit(this, {48, 111, 46, 22}, BreiteBereich, 2, formSchrift);
    LabelLaenge = beschriftung(*this, QStringLiteral("Länge"), {116, 115}, formSchrift);
    EditLaenge = spinEdit(this, {160, 111, 46, 22}, LaengeBereich, 2, formSchrift);
    Labelgang = beschriftung(*this, QStringLiteral("Ganghöhe"), {10, 163}, formSchrift);
    EditGang = spinEdit(this, {74, 159, 38, 22}, GanghoeheBereich, 2, formSchrift);

    FM = new QCheckBox(QStringLiteral("freie Mauern"), this);
    FM->setGeometry(124, 160, 97, 17);
    FM->setFont(formSchrift);

    Animation = new QCheckBox(QStringLiteral("Animation"), this);
    Animation->setGeometry(16, 200, 90, 17);
    Animation->setFont(beschriftungSchrift);
    setzeTextfarbe(*Animation, farben::Aqua);
    Label1 = beschriftung(*this, QStringLiteral("Wartezeit"), {114, 200}, beschriftungSchrift);
    setzeTextfarbe(*Label1, farben::Aqua);
    WTime = spinEdit(this, {179, 197, 44, 22}, WartezeitBereich, 3, auswahlSchrift);

    LabelHintergrund =
        beschriftung(*this, QStringLiteral("Hintergrund"), {10, 233}, beschriftungSchrift);
    HFarben = farbbox(this, {100, 230, 97, 22}, farben::Blau, auswahlSchrift);
    LabelPixel = beschriftung(*this, QStringLiteral("Pixel"), {10, 265}, beschriftungSchrift);
    PFarben = farbbox(this, {100, 262, 97, 22}, farben::Gelb, auswahlSchrift);
    LabelLoesung = beschriftung(*this, QStringLiteral("Lösung"), {10, 297}, beschriftungSchrift);
    LFarben = farbbox(this, {100, 294, 97, 22}, farben::Hellgruen, auswahlSchrift);
    LabelIrrweg = beschriftung(*this, QStringLiteral("Irrweg"), {10, 329}, beschriftungSchrift);
    IFarben = farbbox(this, {100, 326, 97, 22}, farben::Rot, auswahlSchrift);
    for (QLabel* l : {LabelHintergrund, LabelPixel, LabelLoesung, LabelIrrweg})
        setzeTextfarbe(*l, farben::Schwarz);

    // Each label names its control for screen readers. The captions carry no
    // "&", so the buddies add no access key and nothing visible changes.
    const std::pair<QLabel*, QWidget*> benannt[] = {
        {LabelLaenge, EditLaenge}, {LabelBreite, EditBreite},   {Labelgang, EditGang},
        {Label1, WTime},           {LabelHintergrund, HFarben}, {LabelPixel, PFarben},
        {LabelLoesung, LFarben},   {LabelIrrweg, IFarben}};
    for (const auto& [beschriftung, steuerelement] : benannt) {
        beschriftung->setBuddy(steuerelement);
        steuerelement->setAccessibleName(beschriftung->text());
    }

    QWidget* reihenfolge[] = {EditLaenge, EditBreite, EditGang, EingangWahl, AusgangWahl, FM,
                              HFarben,    PFarben,    LFarben,  IFarben,     Animation,   WTime};
    // setTabOrder passes over a widget that takes no focus itself, as a radio
    // group's box: the group joins the chain through its buttons.
    std::vector<QWidget*> kette;
    for (QWidget* w : reihenfolge) {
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
    connect(EditLaenge, &SpinEdit::changed, this, &TEinstellungen::EditLaengeChange);
    connect(EditBreite, &SpinEdit::changed, this, &TEinstellungen::EditBreiteChange);
    connect(EditGang, &SpinEdit::changed, this, &TEinstellungen::EditGangChange);
    connect(WTime, &SpinEdit::changed, this, &TEinstellungen::WTimeChange);
    connect(HFarben, &ColorBox::selectedChanged, this, &TEinstellungen::HFarbenSelect);
    for (ColorBox* box : {PFarben, LFarben, IFarben})
        connect(box, &ColorBox::selectedChanged, this, &TEinstellungen::PFarbenSelect);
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
    return {.breite = EditBreite->value(),
            .laenge = EditLaenge->value(),
            .gang = EditGang->value(),
            .eingangSeite = EingangWahl->itemIndex(),
            .ausgangSeite = AusgangWahl->itemIndex(),
            .freieMauern = FM->isChecked(),
            .hintergrund = HFarben->selected(),
            .pixel = PFarben->selected(),
            .loesung = LFarben->selected(),
            .irrweg = IFarben->selected(),
            .animation = Animation->isChecked(),
            .wartezeit = WTime->value()};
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
        if (HFarben->selected() == PFarben->selected())
            umgebung_.meldung(Meldungsart::Fehler, QString::fromUtf8(texte::Blindfisch));
    });
}

// Also the handler of the solution and wrong-path boxes: a change of any of the
// three redraws the grid, so no mark of the last search stays in a colour no
// longer chosen.
void TEinstellungen::PFarbenSelect() {
    ausfuehren(umgebung_, [this] {
        Q_EMIT pixelGewaehlt(PFarben->selected());
        if (HFarben->selected() == PFarben->selected())
            umgebung_.meldung(Meldungsart::Fehler, QString::fromUtf8(texte::Blindfisch));
    });
}

void TEinstellungen::WTimeChange() {
    ausfuehren(umgebung_, [this] {
        if (WTime->text().isEmpty())
            WTime->setText(QString::number(WartezeitBereich.start));
    });
}

} // namespace zw
