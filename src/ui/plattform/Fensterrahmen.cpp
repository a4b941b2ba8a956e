#include "ui/plattform/Fensterrahmen.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

namespace zw {

namespace {

// How long the program waits at most for the window manager's answer; it
// answers at once, but a busy machine may keep it from running for a while.
constexpr int Antwortfrist = 2000;

// The frame as Qt knows it: none before the window manager framed the window.
QMargins qtRaender(const QWidget& fenster) {
    const QRect aussen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(),
            aussen.right() - innen.right(), aussen.bottom() - innen.bottom()};
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    const xcb_intern_atom_cookie_t frage =
        xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(x, frage, nullptr);
    const xcb_atom_t wert = antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(antwort);
    return wert;
}

// The 32-bit values of a property, empty where the window has none.
std::vector<std::uint32_t> werte(xcb_connection_t* x, xcb_window_t fenster, xcb_atom_t name,
                                 xcb_atom_t typ) {
    const xcb_get_property_cookie_t frage = xcb_get_property(x, 0, fenster, name, typ, 0, 1024);
    xcb_get_property_reply_t* antwort = xcb_get_property_reply(x, frage, nullptr);
    std::vector<std::uint32_t> ergebnis;
    if (antwort && antwort->format == 32) {
        const auto* anfang = static_cast<const std::uint32_t*>(xcb_get_property_value(antwort));
        ergebnis.assign(anfang, anfang + xcb_get_property_value_length(antwort) / 4);
    }
    std::free(antwort);
    return ergebnis;
}

xcb_window_t wurzelVon(xcb_connection_t* x, xcb_window_t fenster) {
    xcb_get_geometry_reply_t* antwort =
        xcb_get_geometry_reply(x, xcb_get_geometry(x, fenster), nullptr);
    const xcb_window_t wurzel = antwort ? antwort->root : xcb_window_t{XCB_WINDOW_NONE};
    std::free(antwort);
    return wurzel;
}

// _NET_FRAME_EXTENTS in device pixels: left, right, top, bottom.
std::optional<QMargins> ausdehnung(xcb_connection_t* x, xcb_window_t fenster, xcb_atom_t name) {
    const std::vector<std::uint32_t> w = werte(x, fenster, name, XCB_ATOM_CARDINAL);
    if (w.size() != 4)
        return std::nullopt;
    return QMargins(static_cast<int>(w[0]), static_cast<int>(w[2]), static_cast<int>(w[1]),
                    static_cast<int>(w[3]));
}

// The frame an X11 window manager puts around the window, in device pixels: the
// one it set already, else the one it announces for the window when asked
// before the window is shown. None where it cannot be asked.
std::optional<QMargins> angekuendigterRahmen(xcb_connection_t* x, xcb_window_t fenster) {
    const xcb_atom_t umfang = atom(x, "_NET_FRAME_EXTENTS");
    if (auto rand = ausdehnung(x, fenster, umfang))
        return rand;
    const xcb_atom_t anfrage = atom(x, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_window_t wurzel = wurzelVon(x, fenster);
    if (anfrage == XCB_ATOM_NONE || wurzel == XCB_WINDOW_NONE)
        return std::nullopt;
    bool angeboten = false;
    for (std::uint32_t a : werte(x, wurzel, atom(x, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
        angeboten = angeboten || a == anfrage;
    if (!angeboten)
        return std::nullopt;

    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = fenster;
    nachricht.type = anfrage;
    xcb_send_event(x, 0, wurzel,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&nachricht));
    xcb_flush(x);
    // Each reading is a round trip to the server, which has handled the window
    // manager's answer by then if it came.
    const QDeadlineTimer frist(Antwortfrist);
    do {
        if (auto rand = ausdehnung(x, fenster, umfang))
            return rand;
        QThread::msleep(1);
    } while (!frist.hasExpired());
    return std::nullopt;
}

} // namespace

QMargins randInPunkten(const QMargins& pixel, double massstab) {
    const auto punkte = [massstab](int p) { return static_cast<int>(std::lround(p / massstab)); };
    return {punkte(pixel.left()), punkte(pixel.top()), punkte(pixel.right()),
            punkte(pixel.bottom())};
}

QMargins rahmenraender(QWidget& fenster) {
    const QMargins bekannt = qtRaender(fenster);
    if (!bekannt.isNull() || !fenster.isWindow())
        return bekannt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return bekannt;
    // A window of its own is made here if Qt has not made it yet, so that its
    // first place is known before it is shown. A dialog is asked only once Qt
    // made it, at its showing: a message made here ahead of that kept the main
    // window's directly drawn search steps from the screen.
    if (fenster.internalWinId() == 0 && fenster.parentWidget() != nullptr)
        return bekannt;
    const auto pixel =
        angekuendigterRahmen(x11->connection(), static_cast<xcb_window_t>(fenster.winId()));
    return pixel ? randInPunkten(*pixel, fenster.devicePixelRatioF()) : bekannt;
}

QRect aussenRahmen(QWidget& fenster) {
    return fenster.geometry().marginsAdded(rahmenraender(fenster));
}

void rahmenVerschieben(QWidget& fenster, QPoint obenLinks) {
    // Qt places the window inside the frame it knows: before the window manager
    // framed it, none.
    const QMargins qt = qtRaender(fenster);
    const QMargins rand = rahmenraender(fenster);
    fenster.move(obenLinks + QPoint(rand.left() - qt.left(), rand.top() - qt.top()));
}

} // namespace zw
