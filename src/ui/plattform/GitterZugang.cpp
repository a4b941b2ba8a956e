#include "ui/plattform/GitterZugang.h"

#include "display/Texte.h"
#include "ui/plattform/DrawGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <utility>

namespace zw {

namespace {

constexpr const char* AuskunftName = "zw_gitterauskunft";

// What the table last told of the grid as a whole.
struct Gitterstand {
    std::uint64_t namen;
    std::uint64_t marken;
    int spalten;
    int zeilen;
    bool operator==(const Gitterstand&) const = default;
};

// Holds the window's answers beside the grid, and what was last announced.
class Auskunftgeber : public QObject {
public:
    Auskunftgeber(DrawGrid& gitter, Gitterauskunft auskunft)
        : QObject(&gitter), auskunft_(std::move(auskunft)) {
        setObjectName(QLatin1String(AuskunftName));
    }
    Gitterauskunft auskunft_;
    std::optional<Gitterstand> gemeldet_;
    QString beschrieben_;
    Feld aktuell_{0, 0};
    bool fokusAnstehend_ = false;
};

Auskunftgeber* geberVon(const DrawGrid* gitter) {
    if (gitter == nullptr)
        return nullptr;
    return dynamic_cast<Auskunftgeber*>(
        gitter->findChild<QObject*>(QLatin1String(AuskunftName), Qt::FindDirectChildrenOnly));
}

const Gitterauskunft* auskunftVon(const DrawGrid* gitter) {
    const Auskunftgeber* geber = geberVon(gitter);
    return geber != nullptr ? &geber->auskunft_ : nullptr;
}

std::uint64_t schluessel(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
           static_cast<std::uint32_t>(y);
}

class Gittertabelle;

// One field of the grid. It keeps only its place, so it never tells an old name:
// the name is asked anew each time, and a cell the grid no longer has is invalid.
class Gitterzelle : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    Gitterzelle(DrawGrid* gitter, int x, int y) : gitter_(gitter), x_(x), y_(y) {}

    bool isValid() const override {
        return gitter_ && x_ < gitter_->colCount() && y_ < gitter_->rowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return gitter_ ? gitter_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return gitter_ ? QAccessible::queryAccessibleInterface(gitter_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text art) const override {
        if (art != QAccessible::Name || !isValid())
            return QString();
        const Gitterauskunft* auskunft = auskunftVon(gitter_);
        if (auskunft == nullptr || !auskunft->feldName)
            return QString();
        // What the field is, then where it lies: a reader that follows the
        // keyboard says both at each move, and a row read aloud tells the places.
        const std::optional<QString> name = auskunft->feldName(x_, y_);
        if (!name)
            return QString();
        const QString trenner = QString::fromUtf8(texte::FeldTrenner);
        return *name + trenner + QString::fromUtf8(texte::Zeile).arg(y_ + 1) + trenner +
               QString::fromUtf8(texte::Spalte).arg(x_ + 1);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect feld = gitter_->cellRect(x_, y_);
        return QRect(gitter_->viewport()->mapToGlobal(feld.topLeft()), feld.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State zustand;
        if (!isValid()) {
            zustand.invalid = true;
            return zustand;
        }
        // Fields scrolled out of view are off the screen, yet named as any other.
        if (!gitter_->viewport()->rect().intersects(gitter_->cellRect(x_, y_)))
            zustand.offscreen = true;
        // The current field is the selected cell, and has the keyboard with the grid.
        zustand.focusable = true;
        zustand.selectable = true;
        zustand.selected = istAktuell();
        zustand.focused = zustand.selected && gitter_->hasFocus();
        return zustand;
    }
    void* interface_cast(QAccessible::InterfaceType art) override {
        return art == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return isValid() && istAktuell(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return x_; }
    int rowIndex() const override { return y_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int x() const { return x_; }
    int y() const { return y_; }
    const DrawGrid* gitter() const { return gitter_.data(); }

private:
    bool istAktuell() const { return gitter_->currentCell() == Feld{x_, y_}; }

    QPointer<DrawGrid> gitter_;
    int x_;
    int y_;
};

// The grid itself: a table of its fields, row by row, named as the grid.
class Gittertabelle : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit Gittertabelle(DrawGrid* gitter) : QAccessibleWidget(gitter, QAccessible::Table) {}
    ~Gittertabelle() override {
        for (const QAccessible::Id id : std::as_const(zellen_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType art) override {
        if (art == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Description) {
            const Gitterauskunft* auskunft = auskunftVon(gitter());
            if (auskunft != nullptr && auskunft->beschreibung)
                return auskunft->beschreibung();
        }
        return QAccessibleWidget::text(art);
    }

    int childCount() const override {
        const auto anzahl = static_cast<std::int64_t>(columnCount()) * rowCount();
        return static_cast<int>(std::min<std::int64_t>(anzahl, INT_MAX));
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / columnCount(), index % columnCount());
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        const auto* zelle = dynamic_cast<const Gitterzelle*>(kind);
        if (zelle == nullptr || zelle->gitter() != gitter() || !zelle->isValid())
            return -1;
        return zelle->y() * columnCount() + zelle->x();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint ort = gitter()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!gitter()->viewport()->rect().contains(ort))
            return nullptr;
        const std::optional<Feld> feld = gitter()->cellAt(ort);
        return feld ? cellAt(feld->y, feld->x) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int zeile, int spalte) const override {
        if (spalte < 0 || spalte >= columnCount() || zeile < 0 || zeile >= rowCount())
            return nullptr;
        const Gitterauskunft* auskunft = auskunftVon(gitter());
        if (auskunft == nullptr || !auskunft->feldName || !auskunft->feldName(spalte, zeile))
            return nullptr;
        const std::uint64_t platz = schluessel(spalte, zeile);
        if (const auto bekannt = zellen_.constFind(platz); bekannt != zellen_.cend())
            return QAccessible::accessibleInterface(*bekannt);
        auto* zelle = new Gitterzelle(gitter(), spalte, zeile);
        zellen_.insert(platz, QAccessible::registerAccessibleInterface(zelle));
        reihenfolge_.push_back(platz);
        aeltesteAufgeben();
        return zelle;
    }
    int selectedCellCount() const override { return aktuelleZelle() != nullptr ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        if (QAccessibleInterface* zelle = aktuelleZelle())
            return {zelle};
        return {};
    }
    QString columnDescription(int spalte) const override {
        return spalte >= 0 && spalte < columnCount()
                   ? QString::fromUtf8(texte::Spalte).arg(spalte + 1)
                   : QString();
    }
    QString rowDescription(int zeile) const override {
        return zeile >= 0 && zeile < rowCount() ? QString::fromUtf8(texte::Zeile).arg(zeile + 1)
                                                : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return gitter()->colCount(); }
    int rowCount() const override { return gitter()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    QAccessibleInterface* focusChild() const override {
        return gitter()->hasFocus() ? aktuelleZelle() : nullptr;
    }

    // The current field's cell; none while the window names no field.
    QAccessibleInterface* aktuelleZelle() const {
        const Feld f = gitter()->currentCell();
        return cellAt(f.y, f.x);
    }
    // The cell of field (x, y) if a reader has met it.
    QAccessibleInterface* bekannteZelle(int x, int y) const {
        const auto bekannt = zellen_.constFind(schluessel(x, y));
        return bekannt != zellen_.cend() ? QAccessible::accessibleInterface(*bekannt) : nullptr;
    }

    // A new table: the cells met so far are given up, so a reader meets new
    // objects that it asks anew; others keep their identity.
    void modelChange(QAccessibleTableModelChangeEvent* e) override {
        if (e->modelChangeType() != QAccessibleTableModelChangeEvent::ModelReset)
            return;
        for (const QAccessible::Id id : std::as_const(zellen_))
            QAccessible::deleteAccessibleInterface(id);
        zellen_.clear();
        reihenfolge_.clear();
    }

private:
    DrawGrid* gitter() const { return static_cast<DrawGrid*>(widget()); }

    // A reader that walks every cell leaves at most so many of them alive: the
    // oldest are given up as new ones are made, so a new table gives up few.
    // The current field's cell stays, as a reader holds it.
    static constexpr qsizetype HoechstensZellen = 1024;
    void aeltesteAufgeben() const {
        const Feld hier = gitter()->currentCell();
        const std::uint64_t aktuell = schluessel(hier.x, hier.y);
        while (zellen_.size() > HoechstensZellen) {
            const std::uint64_t platz = reihenfolge_.front();
            reihenfolge_.pop_front();
            if (platz == aktuell) {
                reihenfolge_.push_back(platz);
                continue;
            }
            QAccessible::deleteAccessibleInterface(zellen_.take(platz));
        }
    }

    // The cells alive, by field, so each keeps its identity while it lives, and
    // their fields in the order they were made.
    mutable QHash<std::uint64_t, QAccessible::Id> zellen_;
    mutable std::deque<std::uint64_t> reihenfolge_;
};

QAccessibleInterface* gitterZugang(const QString& klasse, QObject* objekt) {
    if (klasse != QLatin1String("zw::DrawGrid"))
        return nullptr;
    auto* gitter = qobject_cast<DrawGrid*>(objekt);
    return gitter != nullptr && auskunftVon(gitter) != nullptr ? new Gittertabelle(gitter)
                                                               : nullptr;
}

Gittertabelle* tabelleVon(DrawGrid& gitter) {
    return dynamic_cast<Gittertabelle*>(QAccessible::queryAccessibleInterface(&gitter));
}

void melden(QAccessibleInterface* zelle, QAccessible::Event art) {
    if (zelle != nullptr) {
        QAccessibleEvent ereignis(zelle, art);
        QAccessible::updateAccessibility(&ereignis);
    }
}

// The current field's cell as the one with the keyboard, while the grid has it.
void fokusMelden(DrawGrid& gitter) {
    const Gittertabelle* tabelle = tabelleVon(gitter);
    if (tabelle != nullptr && gitter.hasFocus())
        melden(tabelle->aktuelleZelle(), QAccessible::Focus);
}

// Once the events being handled are done: after the grid's own focus event when
// it gets the keyboard, and after the command that changed the whole grid.
void fokusNachher(DrawGrid& gitter, Auskunftgeber& geber) {
    if (geber.fokusAnstehend_)
        return;
    geber.fokusAnstehend_ = true;
    QMetaObject::invokeMethod(
        &geber,
        [&gitter, &geber] {
            geber.fokusAnstehend_ = false;
            if (QAccessible::isActive())
                fokusMelden(gitter);
        },
        Qt::QueuedConnection);
}

void allesGeaendert(DrawGrid& gitter, Auskunftgeber& geber) {
    if (!QAccessible::isActive() || !geber.auskunft_.namensstand)
        return;
    const std::optional<std::uint64_t> namen = geber.auskunft_.namensstand();
    if (!namen)
        return;
    const Gitterstand stand{*namen, gitter.marksVersion(), gitter.colCount(), gitter.rowCount()};
    if (geber.gemeldet_ == stand)
        return;
    geber.gemeldet_ = stand;
    QAccessibleTableModelChangeEvent neu(&gitter, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&neu);
    const QString beschreibung =
        geber.auskunft_.beschreibung ? geber.auskunft_.beschreibung() : QString();
    if (beschreibung != geber.beschrieben_) {
        geber.beschrieben_ = beschreibung;
        QAccessibleEvent ereignis(&gitter, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&ereignis);
    }
    if (gitter.hasFocus())
        fokusNachher(gitter, geber);
}

void feldGeaendert(DrawGrid& gitter, Auskunftgeber& geber, int x, int y) {
    // While the window names no field (the mouse walks) its steps are not told.
    if (!QAccessible::isActive() || !geber.auskunft_.feldName || !geber.auskunft_.feldName(x, y))
        return;
    if (geber.gemeldet_)
        geber.gemeldet_->marken = gitter.marksVersion();
    QAccessibleTableModelChangeEvent feld(&gitter, QAccessibleTableModelChangeEvent::DataChanged);
    feld.setFirstRow(y);
    feld.setLastRow(y);
    feld.setFirstColumn(x);
    feld.setLastColumn(x);
    QAccessible::updateAccessibility(&feld);
    if (const Gittertabelle* tabelle = tabelleVon(gitter))
        melden(tabelle->bekannteZelle(x, y), QAccessible::NameChanged);
}

void aktuellGeaendert(DrawGrid& gitter, Auskunftgeber& geber, Feld feld, bool perTaste) {
    const Feld vorher = std::exchange(geber.aktuell_, feld);
    if (!QAccessible::isActive())
        return;
    const Gittertabelle* tabelle = tabelleVon(gitter);
    if (tabelle == nullptr)
        return;
    // The cell before loses the selection, the new one gets it; a key hands it the
    // keyboard at once, any other move once the command is done.
    melden(tabelle->bekannteZelle(vorher.x, vorher.y), QAccessible::SelectionRemove);
    QAccessibleInterface* zelle = tabelle->aktuelleZelle();
    melden(zelle, QAccessible::SelectionAdd);
    if (!gitter.hasFocus())
        return;
    if (perTaste)
        melden(zelle, QAccessible::Focus);
    else
        fokusNachher(gitter, geber);
}

// Hears the grid get the keyboard.
class Fokuswaechter : public QObject {
public:
    Fokuswaechter(DrawGrid& gitter, Auskunftgeber& geber)
        : QObject(&geber), gitter_(gitter), geber_(geber) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &gitter_ && e->type() == QEvent::FocusIn && QAccessible::isActive())
            fokusNachher(gitter_, geber_);
        return false;
    }

private:
    DrawGrid& gitter_;
    Auskunftgeber& geber_;
};

} // namespace

void gitterZugangEinrichten(DrawGrid& gitter, Gitterauskunft auskunft) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(gitterZugang);
        return true;
    }();
    (void)eingerichtet;
    const auto alte =
        gitter.findChildren<QObject*>(QLatin1String(AuskunftName), Qt::FindDirectChildrenOnly);
    for (QObject* alt : alte)
        delete alt;
    auto* geber = new Auskunftgeber(gitter, std::move(auskunft));
    geber->aktuell_ = gitter.currentCell();
    QObject::connect(&gitter, &DrawGrid::contentChanged, geber,
                     [&gitter, geber] { allesGeaendert(gitter, *geber); });
    QObject::connect(&gitter, &DrawGrid::cellChanged, geber,
                     [&gitter, geber](int x, int y) { feldGeaendert(gitter, *geber, x, y); });
    QObject::connect(&gitter, &DrawGrid::currentCellChanged, geber,
                     [&gitter, geber](int x, int y, bool perTaste) {
                         aktuellGeaendert(gitter, *geber, {x, y}, perTaste);
                     });
    gitter.installEventFilter(new Fokuswaechter(gitter, *geber));
    // Naming the grid made it a plain scroll area to screen readers; that one
    // gives way to the table.
    if (QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(&gitter))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

} // namespace zw
