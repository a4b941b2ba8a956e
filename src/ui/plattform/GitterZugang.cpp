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
#include <utility>

namespace zw {

namespace {

constexpr const char* AuskunftName = "zw_gitterauskunft";

// Holds the window's answers beside the grid and announces the grid's changes.
class Auskunftgeber : public QObject {
public:
    Auskunftgeber(DrawGrid& gitter, Gitterauskunft auskunft)
        : QObject(&gitter), auskunft_(std::move(auskunft)) {
        setObjectName(QLatin1String(AuskunftName));
    }
    Gitterauskunft auskunft_;
};

const Gitterauskunft* auskunftVon(const DrawGrid* gitter) {
    if (gitter == nullptr)
        return nullptr;
    const auto* geber = dynamic_cast<const Auskunftgeber*>(
        gitter->findChild<QObject*>(QLatin1String(AuskunftName), Qt::FindDirectChildrenOnly));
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
        return auskunft->feldName(x_, y_).value_or(QString());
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
        return zustand;
    }
    void* interface_cast(QAccessible::InterfaceType art) override {
        return art == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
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
        const QRect erstes = gitter()->cellRect(0, 0);
        if (!gitter()->viewport()->rect().contains(ort) || erstes.isEmpty() ||
            ort.x() < erstes.left() || ort.y() < erstes.top())
            return nullptr;
        // Every field is as large as the first, with one grid line after it.
        const int spalte = (ort.x() - erstes.left()) / (erstes.width() + 1);
        const int zeile = (ort.y() - erstes.top()) / (erstes.height() + 1);
        if (!gitter()->cellRect(spalte, zeile).contains(ort))
            return nullptr;
        return cellAt(zeile, spalte);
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
        return zelle;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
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

    // Cells of fields the grid no longer has are given up; the others stay, as
    // they ask for their names anew.
    void modelChange(QAccessibleTableModelChangeEvent*) override {
        for (auto it = zellen_.begin(); it != zellen_.end();) {
            const QAccessibleInterface* zelle = QAccessible::accessibleInterface(*it);
            if (zelle != nullptr && zelle->isValid()) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(*it);
            it = zellen_.erase(it);
        }
    }

    // Tells of the cells a screen reader has met that their names may have
    // changed; only for the field (x, y) when one is given.
    void namenGeaendert(std::optional<std::pair<int, int>> feld = std::nullopt) const {
        if (feld) {
            if (const auto bekannt = zellen_.constFind(schluessel(feld->first, feld->second));
                bekannt != zellen_.cend())
                melden(*bekannt);
            return;
        }
        for (const QAccessible::Id id : std::as_const(zellen_))
            melden(id);
    }

private:
    DrawGrid* gitter() const { return static_cast<DrawGrid*>(widget()); }
    static void melden(QAccessible::Id id) {
        if (QAccessibleInterface* zelle = QAccessible::accessibleInterface(id)) {
            QAccessibleEvent ereignis(zelle, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&ereignis);
        }
    }

    // The cells made so far, by field, so each keeps its identity.
    mutable QHash<std::uint64_t, QAccessible::Id> zellen_;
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

void allesGeaendert(DrawGrid& gitter) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent neu(&gitter, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&neu);
    QAccessibleEvent beschreibung(&gitter, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&beschreibung);
    if (const Gittertabelle* tabelle = tabelleVon(gitter))
        tabelle->namenGeaendert();
}

void feldGeaendert(DrawGrid& gitter, int x, int y) {
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent feld(&gitter, QAccessibleTableModelChangeEvent::DataChanged);
    feld.setFirstRow(y);
    feld.setLastRow(y);
    feld.setFirstColumn(x);
    feld.setLastColumn(x);
    QAccessible::updateAccessibility(&feld);
    if (const Gittertabelle* tabelle = tabelleVon(gitter))
        tabelle->namenGeaendert(std::pair{x, y});
}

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
    QObject::connect(&gitter, &DrawGrid::contentChanged, geber,
                     [&gitter] { allesGeaendert(gitter); });
    QObject::connect(&gitter, &DrawGrid::cellChanged, geber,
                     [&gitter](int x, int y) { feldGeaendert(gitter, x, y); });
    // Naming the grid made it a plain scroll area to screen readers; that one
    // gives way to the table.
    if (QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(&gitter))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

} // namespace zw
