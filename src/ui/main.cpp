// Zirkelwerk: builds random mazes and lets a mouse search the way through them.

#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Labyrinth.h"
#include "ui/WerteEinstellungen.h"
#include "ui/plattform/Anwendungstitel.h"
#include "ui/plattform/DesktopUmgebung.h"
#include "ui/plattform/Erstbild.h"
#include "ui/plattform/FluechtigeEinstellungen.h"
#include "ui/plattform/Fokusrueckgabe.h"
#include "ui/plattform/Gebietsschema.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before anything reads a setting; outlives the application and its dialogs.
    const zw::FluechtigeEinstellungen qtEinstellungen;
    QApplication anwendung(argc, argv);
    anwendung.setApplicationName(zw::anwendungstitel(QCoreApplication::applicationFilePath()));
    // The Wayland app_id; a dock matches the windows to the menu entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZW_DESKTOP_ID));
    zw::deutscheUebersetzungLaden(anwendung);

    // The windows in the order the program makes them. The main window is shown
    // first, and its first frame is on the screen before the four hidden ones
    // are made; all of them exist before the event loop hands over the first
    // input.
    zw::DesktopUmgebung umgebung;
    zw::TIrrgarten irrgarten(umgebung);
    umgebung.setHauptfenster(&irrgarten);
    // After every modal window, ours or Qt's, the keyboard goes back to the window on top.
    zw::fokusRueckgabeEinrichten(irrgarten);
    // Centred before it is shown, with the frame the window manager announces:
    // it appears in its place at once.
    irrgarten.zentrieren();
    irrgarten.show();
    // Without a window manager nothing activates the window; keys would go nowhere.
    irrgarten.activateWindow();
    irrgarten.raise();
    zw::erstesBildZeigen(irrgarten, 1000);

    zw::TEinstellungen einstellungen(irrgarten, umgebung);
    zw::TAutor autor;
    zw::TRegelnBox regeln;
    zw::TInfoBox info(umgebung, autor);
    irrgarten.verbinden(einstellungen, regeln, info);
    return anwendung.exec();
}
