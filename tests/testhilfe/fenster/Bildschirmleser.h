#pragma once
// A screen reader's view in a window test: the offscreen platform has no bridge
// to a screen reader that would switch accessibility on, so the test switches it
// on as the bridge does, and hears what the bridge would hear. A test including
// this links Qt6::GuiPrivate.

#include <QAccessible>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace zw {

// Switches accessibility on with mitschreiben as the bridge's ear; false where the
// platform has no accessibility to switch.
inline bool bildschirmleserEinschalten(QAccessible::UpdateHandler mitschreiben) {
    QAccessible::installUpdateHandler(mitschreiben);
    QPlatformAccessibility* plattform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (plattform == nullptr)
        return false;
    plattform->setActive(true);
    return QAccessible::isActive();
}

} // namespace zw
