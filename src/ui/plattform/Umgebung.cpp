/*
 * Turns a std::exception that escapes a command into an error box; anything else thrown passes
 * through to the caller.
 */
#include "ui/plattform/Umgebung.h"

#include "maze/Laufzeitfehler.h"

#include <exception>

namespace zw {

void ausfuehren(Umgebung& umgebung, const std::function<void()>& befehl) {
    try {
        befehl();
    } catch (const std::exception& e) {
        umgebung.fehlerBox(QString::fromStdString(fehlerBoxText(e.what())));
    }
}

} // namespace zw
