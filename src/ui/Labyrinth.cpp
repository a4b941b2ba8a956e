#include "ui/Labyrinth.h"

#include "display/FeldFarbe.h"
#include "display/Feldname.h"
#include "display/Texte.h"
#include "maze/Erzeugen.h"
#include "mazefile/Dateizugriff.h"
#include "mazefile/Labyrinthdatei.h"
#include "ui/Symbol.h"
#include "ui/plattform/Bildschirmplatz.h"
#include "ui/plattform/DrawGrid.h"
#include "ui/plattform/Farben.h"
#include "ui/plattform/Fensterrahmen.h"
#include "ui/plattform/GitterZugang.h"
#include "ui/plattform/Umgebung.h"
#include "ui/plattform/Zentrieren.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>

#include <algorithm>

namespace zw {
namespace {

// The grid at start: 51 x 31 fields of 10 pixels in a client area of 568 x 348.
constexpr int StartSpalten = 51;
constexpr int StartZeilen = 31;
constexpr int StartFeld = 10;
constexpr QSize StartGitter{568, 348};

// Shows the hourglass for as long as it lives.
struct Sanduhr {
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// Where the search reads a field's colour back: two pixels right of and below its
// top-left corner.
constexpr QPoint Lesepunkt{2, 2};

// Thrown from the wait of a step to leave the walk once the user agreed to end.
struct Suchabbruch {};

QString einwandText(Farbeinwand einwand) {
    return QString::fromUtf8(einwand == Farbeinwand::PfadUnsichtbar ? texte::Blindfisch
                                                                    : texte::KeineAnimation);
}

} // namespace

TIrrgarten::TIrrgarten(Umgebung& umgebung, std::function<std::uint32_t()> uhr, QWidget* parent)
    : QMainWindow(parent), umgebung_(umgebung) {
    // FormCreate: seed once and clear the whole table.
    Zufallsquelle.setzeSaat(uhr());
    fuelleBytes(Daten, 0);

    setWindowTitle(QStringLiteral("Zirkelwerk"));
    setWindowIcon(programmSymbol());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    Ausgabe = new DrawGrid(this);
    Ausgabe->setColCount(StartSpalten);
    Ausgabe->setRowCount(StartZeilen);
    Ausgabe->setFieldSize(StartFeld, StartFeld);
    Ausgabe->setColor(farben::Schwarz);
    Ausgabe->setFixedSize(StartGitter);
    Ausgabe->setAccessibleName(QString::fromUtf8(texte::GitterName));
    Ausgabe->setCellColor([this](int x, int y) { return AusgabeDrawCell(x, y); });
    gitterZugangEinrichten(*Ausgabe, {[this](int x, int y) { return feldNennen(x, y); },
                                      [this] { return gitterBeschreiben(); },
                                      [this] { return namensstandNennen(); }});
    // The grid fills the whole client area; its own colour, black at start, is
    // the window's colour wherever no field is.
    setCentralWidget(Ausgabe);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    menueAufbauen();
    // The start size, menu bar and grid, before the window is first shown.
    adjustSize();

    connect(qApp, &QGuiApplication::commitDataRequest, this, &TIrrgarten::sitzungEndet);
}

void TIrrgarten::verbinden(Werteingabe& einstellungen, QDialog& regeln, QDialog& info) {
    if (neben_)
        qFatal("TIrrgarten::verbinden called twice");
    neben_.emplace(Nebenfenster{einstellungen, regeln, info});
    connect(&einstellungen, &Werteingabe::formGeaendert, this, &TIrrgarten::formAnwenden);
    connect(&einstellungen, &Werteingabe::hintergrundGewaehlt, this,
            &TIrrgarten::hintergrundUebernehmen);
    connect(&einstellungen, &Werteingabe::pixelGewaehlt, this, &TIrrgarten::pixelUebernehmen);
}

TIrrgarten::Nebenfenster& TIrrgarten::neben() {
    if (!neben_)
        qFatal("TIrrgarten: a command ran before verbinden");
    return *neben_;
}

void TIrrgarten::menueAufbauen() {
    QMenuBar* leiste = menuBar();
    Datei = leiste->addMenu(QStringLiteral("&Datei"));
    Oeffnen = Datei->addAction(QStringLiteral("&Öffnen"), this, &TIrrgarten::OeffnenClick);
    Speichern = Datei->addAction(QStringLiteral("&Speichern"), this, &TIrrgarten::SpeichernClick);
    Datei->addSeparator();
    Beenden = Datei->addAction(QStringLiteral("&Beenden"), this, &TIrrgarten::BeendenClick);
    // A menu bar item without a submenu; the menu gives it the access key O.
    Options = leiste->addAction(QStringLiteral("&Optionen"), this, &TIrrgarten::OptionsClick);
    Labyrinth = leiste->addMenu(QStringLiteral("&Labyrinth"));
    Neu = Labyrinth->addAction(QStringLiteral("&Neu"), this, &TIrrgarten::NeuClick);
    Konstruieren =
        Labyrinth->addAction(QStringLiteral("&Konstruieren"), this, &TIrrgarten::KonstruierenClick);
    Wegsuche = Labyrinth->addAction(QStringLiteral("&Wegsuche"), this, &TIrrgarten::WegsucheClick);
    Hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    Tips = Hilfe->addAction(QStringLiteral("&Tips"), this, &TIrrgarten::TipsClick);
    Hilfe->addSeparator();
    Info = Hilfe->addAction(QStringLiteral("&Info"), this, &TIrrgarten::InfoClick);
}

void TIrrgarten::formAnwenden(Formaenderung aenderung) {
    // Each size field has its own caps for the size rule.
    switch (aenderung.mass) {
    case Formaenderung::Mass::Spalten:
        Ausgabe->setColCount(aenderung.wert);
        groesseAnwenden(KappeBreitenwahl);
        break;
    case Formaenderung::Mass::Zeilen:
        Ausgabe->setRowCount(aenderung.wert);
        groesseAnwenden(KappeLaengenwahl);
        break;
    case Formaenderung::Mass::Feldgroesse:
        Ausgabe->setFieldSize(aenderung.wert, aenderung.wert);
        groesseAnwenden(KappeGanghoehe);
        break;
    }
    zentrieren();
}

void TIrrgarten::hintergrundUebernehmen(Farbe farbe) {
    Daten.Hintergrundfarbe = farbe;
    Ausgabe->setColor(farbe);
}

void TIrrgarten::pixelUebernehmen(Farbe farbe) {
    Daten.Pixelfarbe = farbe;
    Ausgabe->redraw();
}

void TIrrgarten::groesseAnwenden(Groessenkappe kappe) {
    // The rule's outer size less its allowance for the frame is the room for the
    // fields; the grid's own frame lies around that room, so fields the cap does
    // not cut are all in sight.
    const int rahmen = 2 * Ausgabe->frameWidth();
    // A side the caller leaves keeps its room without the scroll bar's share.
    QSize gitter = Ausgabe->size() - bildlaufZugabe_;
    if (kappe.breite > 0) {
        const std::int32_t mass = fensterMass(Ausgabe->fieldWidth(), Ausgabe->colCount(),
                                              FensterzugabeBreite, kappe.breite);
        // Never narrower than the menu bar with all its items in one row; the grid
        // shows its own colour beyond the fields.
        gitter.setWidth(std::max(std::max(0, mass - FensterzugabeBreite) + rahmen,
                                 menuBar()->sizeHint().width()));
    }
    if (kappe.hoehe > 0) {
        const std::int32_t mass = fensterMass(Ausgabe->fieldHeight(), Ausgabe->rowCount(),
                                              FensterzugabeHoehe, kappe.hoehe);
        gitter.setHeight(std::max(0, mass - FensterzugabeHoehe) + rahmen);
    }
    gitter = aufBildschirmGekuerzt(gitter);
    // Where only one side scrolls, its bar would cover the last fields of the
    // other side: that side gets the bar's room as well.
    const QSize raum = gitter - QSize(rahmen, rahmen);
    const QSize inhalt = Ausgabe->contentSize();
    const bool quer = inhalt.width() > raum.width();
    const bool hoch = inhalt.height() > raum.height();
    const int balken = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Ausgabe);
    QSize zugabe(0, 0);
    if (quer && !hoch)
        zugabe.setHeight(balken);
    else if (hoch && !quer)
        zugabe.setWidth(balken);
    if (zugabe.isNull()) {
        bildlaufZugabe_ = zugabe;
        return;
    }
    const QSize mitZugabe = aufBildschirmGekuerzt(gitter + zugabe);
    bildlaufZugabe_ = mitZugabe - gitter;
}

QSize TIrrgarten::aufBildschirmGekuerzt(QSize gitter) {
    Ausgabe->setFixedSize(gitter);
    adjustSize();
    // A window larger than its screen's free area would have its menu or its
    // scroll bars off the screen: there the room is cut further, and the grid
    // scrolls as it does where the cap cuts.
    if (const QScreen* schirm = screen()) {
        const QSize passend =
            aufBereichGekuerzt(gitter, aussenRahmen(*this).size(), freierBereich(*schirm).size());
        if (passend != gitter) {
            Ausgabe->setFixedSize(passend);
            adjustSize();
            return passend;
        }
    }
    return gitter;
}

void TIrrgarten::zentrieren() {
    zw::zentrieren(*this);
}

Farbe TIrrgarten::AusgabeDrawCell(int x, int y) const {
    return farbeVon(Daten, FeldFarbe(Daten, x, y));
}

bool TIrrgarten::sucheLaeuft() const {
    return halter_.has_value() || suchlauf_;
}

std::optional<QString> TIrrgarten::feldNennen(int x, int y) const {
    // While the mouse walks, the walk grid is half done.
    if (sucheLaeuft())
        return std::nullopt;
    Feldmarke marke = Feldmarke::Keine;
    // A mark on the grid is a step of the walk, its kind the one the walk left there.
    if (Ausgabe->marked(x, y))
        marke = Suche.Weg.enthaelt(x, y) && Suche.Weg.at(x, y) == Wegfeld::Irrweg
                    ? Feldmarke::Irrweg
                    : Feldmarke::Loesung;
    return QString::fromStdString(feldName(Daten, Oeffnung, x, y, marke));
}

QString TIrrgarten::gitterBeschreiben() const {
    QString text = QString::fromUtf8(texte::GitterBeschreibung)
                       .arg((Ausgabe->colCount() - 1) / 2)
                       .arg((Ausgabe->rowCount() - 1) / 2);
    // The result stands while the path found is on the grid.
    if (!sucheLaeuft() && Suche.Gefunden && Ausgabe->marked(Oeffnung.AusgangX, Oeffnung.AusgangY))
        text += QString::fromUtf8(texte::GitterGefunden).arg(Suche.Versuche);
    return text;
}

std::optional<std::uint64_t> TIrrgarten::namensstandNennen() const {
    if (sucheLaeuft())
        return std::nullopt;
    return namensstand(Daten, Oeffnung);
}

void TIrrgarten::amEingangBeginnen() {
    Ausgabe->setCurrentCell(Oeffnung.EingangX, Oeffnung.EingangY);
    Ausgabe->hideCurrentMark();
}

Farbe TIrrgarten::pinselNehmen(Wegfeld art) {
    // Read at every step: the colours as the settings show them when it is painted.
    if (art == Wegfeld::Pfad)
        pinsel_ = neben().einstellungen.werte().loesung;
    else if (art == Wegfeld::Irrweg)
        pinsel_ = neben().einstellungen.werte().irrweg;
    return pinsel_;
}

void TIrrgarten::FeldMalen(std::int32_t x, std::int32_t y, Wegfeld art) {
    Ausgabe->paintMark(x, y, pinselNehmen(art));
}

// ---- Commands ----

void TIrrgarten::NeuClick() {
    ausfuehren(umgebung_, [this] {
        Werteingabe& e = neben().einstellungen;
        e.groesseSperren(false);
        const Einstellwerte w = e.werte();
        Daten.Ganghoehe = w.gang;
        Daten.Laenge = w.laenge;
        Daten.Breite = w.breite;
        e.freieMauernFreigeben(true);
        fuelleBytes(Daten, 15);
        Ausgabe->redraw();
        amEingangBeginnen();
    });
}

void TIrrgarten::KonstruierenClick() {
    ausfuehren(umgebung_, [this] {
        Werteingabe& e = neben().einstellungen;
        // The sizes before the lock: locking moves the keyboard out of a size
        // field, and a value typed beyond its range is clamped then.
        const Einstellwerte groessen = e.werte();
        Daten.Ganghoehe = groessen.gang;
        Daten.Laenge = groessen.laenge;
        Daten.Breite = groessen.breite;
        e.groesseSperren(true);
        e.freieMauernFreigeben(false);
        const Einstellwerte w = e.werte();
        Daten.Hintergrundfarbe = w.hintergrund;
        Ausgabe->setColor(Daten.Hintergrundfarbe);
        Daten.Pixelfarbe = w.pixel;
        if (labyrinthUnsichtbar(Daten.Hintergrundfarbe, Daten.Pixelfarbe)) {
            umgebung_.meldung(Meldungsart::Fehler, QString::fromUtf8(texte::Blindfisch));
            return;
        }
        Erzeugen(Daten, Oeffnung, Zufallsquelle, Daten.Breite, Daten.Laenge, w.freieMauern,
                 w.eingangSeite, w.ausgangSeite);
        Ausgabe->redraw();
        amEingangBeginnen();
    });
}

void TIrrgarten::WegsucheClick() {
    ausfuehren(umgebung_, [this] {
        const Werteingabe& einstellungen = neben().einstellungen;
        if (!labyrinthVorhanden(Daten)) {
            umgebung_.meldung(Meldungsart::Fehler, QString::fromUtf8(texte::KeinLabyrinth));
            return;
        }
        const Einstellwerte e = einstellungen.werte();
        Suche.Wartezeit = e.wartezeit;
        Suche.MitAnimation = e.animation;
        const Farbeinwand einwand =
            suchfarbenPruefen(e.loesung, e.irrweg, e.pixel, Suche.MitAnimation);
        if (einwand != Farbeinwand::Keiner) {
            umgebung_.meldung(Meldungsart::Fehler, einwandText(einwand));
            return;
        }
        // From the first redraw to the result the grid names no field, and the
        // current field's mark stays off until the next move by key.
        Ausgabe->hideCurrentMark();
        const QScopedValueRollback<bool> laeuft(suchlauf_, true);
        {
            // The hourglass while preparing; the search itself runs with the arrow.
            const Sanduhr sanduhr;
            Suche.Versuche = 0;
            Suche.Gefunden = false;
            Ausgabe->redraw();
            Suche.Weg.groesseSetzen(plus(mal(2, e.breite), 1), plus(mal(2, e.laenge), 1));
        }
        // Every field is read back, also those scrolled out of view.
        wegEinlesen(Suche.Weg, Ausgabe->readBack(Lesepunkt), Daten.Pixelfarbe);
        // A close request the user agrees to ends the search at once: no result,
        // no redraw, the steps stay as the mouse left them.
        if (!suchen())
            return;
        if (Suche.Gefunden)
            fundMelden();
        suchlauf_ = false;
        // The final redraw and the path in one paint, as the redraw and each path
        // field painted after it leave the grid.
        const std::vector<Feld> pfad = pfadFelder(Suche.Weg);
        Ausgabe->redraw(pfad, pfad.empty() ? pinsel_ : pinselNehmen(Wegfeld::Pfad));
    });
}

bool TIrrgarten::suchen() {
    halter_.emplace(*this);
    suchabbruch_ = false;
    struct Loslassen {
        std::optional<Eingabehalter>& halter;
        ~Loslassen() { halter.reset(); }
    } loslassen{halter_};
    try {
        Besuchen(Suche, *this, {Oeffnung.EingangX, Oeffnung.EingangY},
                 {Oeffnung.AusgangX, Oeffnung.AusgangY});
    } catch (const Suchabbruch&) {
        return false;
    }
    return true;
}

void TIrrgarten::fundMelden() {
    // Placed below the window, so the path stays in sight.
    const QRect aussen = frameGeometry();
    umgebung_.meldung(Meldungsart::Information,
                      QString::fromUtf8(texte::Gefunden).arg(Suche.Versuche),
                      QPoint(aussen.left(), aussen.top() + aussen.height()));
}

// Asked as the walk begins.
std::int32_t TIrrgarten::grenzeX() {
    return mal(2, neben().einstellungen.werte().breite);
}
std::int32_t TIrrgarten::grenzeY() {
    return mal(2, neben().einstellungen.werte().laenge);
}
void TIrrgarten::schrittMalen(std::int32_t x, std::int32_t y, Wegfeld art) {
    FeldMalen(x, y, art);
}
void TIrrgarten::warten(std::int32_t millisekunden) {
    umgebung_.warten(millisekunden);
    // A long animated search hears the close box and the session's end here; the
    // close question then asked holds the mouse where it stands until it is
    // answered, and after "Nein" the walk goes on from there.
    if (halter_)
        halter_->durchlassen();
    if (suchabbruch_)
        throw Suchabbruch{};
}

void TIrrgarten::SpeichernClick() {
    ausfuehren(umgebung_, [this] {
        const std::optional<QString> gewaehlt =
            umgebung_.speichernDialog(this, QString::fromStdString(vorgeschlagenerName(
                                                Daten.Breite, Daten.Laenge, Daten.Ganghoehe)));
        if (!gewaehlt)
            return;
        // Names go to the file code in the file system's own encoding.
        const std::string zielName = mitEndung(QFile::encodeName(*gewaehlt).toStdString());
        const QString ziel = QFile::decodeName(QByteArray::fromStdString(zielName));
        // The dialog asked about the name it gave; the written name may be another.
        if (ziel != *gewaehlt && QFile::exists(ziel) && !umgebung_.ersetzenErlaubt(this, ziel))
            return;
        // The sides as the settings show them once the dialogs are closed.
        const Einstellwerte e = neben().einstellungen.werte();
        const Dateibild bytes = kodieren(bildVon(Daten, Oeffnung, e.eingangSeite, e.ausgangSeite));
        schreibeDatei(zielName, bytes);
    });
}

void TIrrgarten::OeffnenClick() {
    ausfuehren(umgebung_, [this] {
        const std::optional<QString> gewaehlt = umgebung_.oeffnenDialog(this);
        if (!gewaehlt)
            return;
        // Everything is read and derived first, so a bad file changes nothing.
        const Ladung ladung =
            vorbereiten(dekodieren(leseDatei(QFile::encodeName(*gewaehlt).toStdString())));
        anwenden(ladung, Daten, Oeffnung);

        // The settings take the file's sides and sizes. Each size field whose text
        // changes runs its handler, which reaches formAnwenden: the columns, the
        // rows and the field size follow the file in that order, each applying
        // the size rule with its own caps and centring the window. Then the open
        // applies the rule once more with its own caps, and centres the window
        // also when no handler ran.
        Werteingabe& e = neben().einstellungen;
        e.dateiwerteSetzen(ladung.bild.kopf);
        const std::int32_t gang = e.werte().gang; // as the corridor field clamped it
        Ausgabe->setFieldSize(gang, gang);
        groesseAnwenden(KappeOeffnen);
        zentrieren();

        e.groesseSperren(true);
        Ausgabe->redraw();
        amEingangBeginnen();
    });
}

// ---- Windows and quitting ----

void TIrrgarten::OptionsClick() {
    Werteingabe& e = neben().einstellungen;
    e.show();
    e.raise();
    e.activateWindow();
}

void TIrrgarten::TipsClick() {
    neben().regeln.exec();
}
void TIrrgarten::InfoClick() {
    neben().info.exec();
}

void TIrrgarten::BeendenClick() {
    close();
}

bool TIrrgarten::FormCloseQuery() {
    if (beendenBestaetigt_)
        return true;
    if (umgebung_.meldung(Meldungsart::Bestaetigung, QString::fromUtf8(texte::BeendenFrage)) !=
        Antwort::Ja)
        return false;
    umgebung_.meldung(Meldungsart::Warnung, QString::fromUtf8(texte::WirdGeschlossen));
    beendenBestaetigt_ = true;
    return true;
}

void TIrrgarten::closeEvent(QCloseEvent* e) {
    // During a search the question comes at once.
    if (!beendenFragen()) {
        e->ignore();
        return;
    }
    e->accept();
    QCoreApplication::quit();
}

void TIrrgarten::sitzungEndet(QSessionManager& sitzung) {
    // The desktop is about to end the program: the same question, and "Nein"
    // refuses where the session manager lets us.
    if (beendenBestaetigt_ || !sitzung.allowsInteraction())
        return;
    const bool ja = beendenFragen();
    sitzung.release();
    if (!ja)
        sitzung.cancel();
}

bool TIrrgarten::beendenFragen() {
    // A request while the question is up, from the desktop or a second close box,
    // gets its answer from that question.
    if (frageOffen_)
        return false;
    bool ja = false;
    {
        const QScopedValueRollback<bool> offen(frageOffen_, true);
        ja = FormCloseQuery();
    }
    // The program ends: the walk stops, and no window is held open any more.
    if (ja && halter_) {
        halter_->freigeben();
        suchabbruch_ = true;
    }
    return ja;
}

} // namespace zw
