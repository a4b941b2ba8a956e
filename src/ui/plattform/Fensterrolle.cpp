#include "ui/plattform/Fensterrolle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace zw {

namespace {

constexpr const char* AlsFenster = "zw_alsFenster";

QAccessibleInterface* fensterZugang(const QString&, QObject* objekt) {
    // Asked first with the object's own class: a window of ours, not one of Qt's.
    if (objekt == nullptr || !objekt->isWidgetType() || !objekt->property(AlsFenster).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
}

} // namespace

void alsFensterMelden(QWidget& fenster) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fensterZugang);
        return true;
    }();
    (void)eingerichtet;
    fenster.setProperty(AlsFenster, true);
}

} // namespace zw
