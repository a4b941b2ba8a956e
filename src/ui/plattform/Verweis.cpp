#include "ui/plattform/Verweis.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <utility>

namespace zw {

namespace {

class Verweiszugang : public QAccessibleWidget {
public:
    explicit Verweiszugang(Verweis* verweis) : QAccessibleWidget(verweis, QAccessible::Link) {
        addControllingSignal(QStringLiteral("gefolgt()"));
    }

    QString text(QAccessible::Text art) const override {
        const auto* v = static_cast<const Verweis*>(widget());
        if (art == QAccessible::Name && v->accessibleName().isEmpty())
            return v->text();
        if (art == QAccessible::Description && v->accessibleDescription().isEmpty())
            return v->ziel().toString();
        return QAccessibleWidget::text(art);
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& aktion) override {
        if (aktion == pressAction())
            Q_EMIT static_cast<Verweis*>(widget())->gefolgt();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* verweisZugang(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("zw::Verweis"))
        if (auto* verweis = qobject_cast<Verweis*>(objekt))
            return new Verweiszugang(verweis);
    return nullptr;
}

} // namespace

Verweis::Verweis(const QString& text, QUrl ziel, QWidget* eltern)
    : QLabel(text, eltern), ziel_(std::move(ziel)) {
    static const bool eingerichtet = [] {
        QAccessible::installFactory(verweisZugang);
        return true;
    }();
    (void)eingerichtet;
}

} // namespace zw
