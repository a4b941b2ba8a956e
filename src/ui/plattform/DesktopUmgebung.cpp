#include "ui/plattform/DesktopUmgebung.h"

#include "ui/plattform/Meldung.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>

#include <sys/prctl.h>

namespace zw {

DesktopUmgebung::DesktopUmgebung(QWidget* hauptfenster) : hauptfenster_(hauptfenster) {}

Antwort DesktopUmgebung::meldung(Meldungsart art, const QString& text,
                                 std::optional<QPoint> obenLinks) {
    return zeigeMeldung(hauptfenster_, art, text, obenLinks);
}

void DesktopUmgebung::fehlerBox(const QString& text) {
    zeigeFehlerbox(hauptfenster_, text);
}

std::optional<QString> DesktopUmgebung::speichernDialog(QWidget* eltern, const QString& vorschlag) {
    return zw::speichernDialog(eltern, vorschlag);
}

std::optional<QString> DesktopUmgebung::oeffnenDialog(QWidget* eltern) {
    return oeffnen_.zeigen(eltern);
}

namespace {

constexpr std::int64_t NanoJeSekunde = 1000000000;

std::int64_t nano(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * NanoJeSekunde + t.tv_nsec;
}

timespec zeitpunkt(std::int64_t nano) {
    return {static_cast<time_t>(nano / NanoJeSekunde), static_cast<long>(nano % NanoJeSekunde)};
}

bool vor(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Sleeps until `ziel` on the monotonic clock, never returning before it.
void bisSchlafen(const timespec& ziel) {
    // The kernel wakes a sleeper late by its timer slack (50 us by default) and
    // its wake-up time (20 to 50 us on a busy machine): with the least slack it
    // sleeps to 0.1 ms before the deadline, and that last stretch is waited for
    // by reading the clock. The thread's own slack is kept for everything else.
    constexpr long Vorlauf = 100000; // ns
    const int frueher = prctl(PR_GET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const timespec wecken = zeitpunkt(nano(ziel) - Vorlauf);
    // To a deadline, so a sleep interrupted by a signal sleeps only the rest.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wecken, nullptr) == EINTR) {
    }
    if (frueher > 0)
        prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(frueher), 0UL, 0UL, 0UL);
    timespec jetzt{};
    do
        clock_gettime(CLOCK_MONOTONIC, &jetzt);
    while (vor(jetzt, ziel));
}

} // namespace

std::int64_t taktende(std::int64_t vorigesEnde, std::int64_t jetzt, std::int64_t dauer) {
    const std::int64_t imTakt = vorigesEnde + dauer;
    return imTakt >= jetzt - Nachholzeit ? imTakt : jetzt + dauer;
}

void schrittWarten(int millisekunden) {
    // The grid paints synchronously; repaints only requested are delivered here.
    // Input events stay queued until the command is done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (millisekunden <= 0)
        return;
    // The end of the thread's last wait, as it was due, in ns of the monotonic clock.
    thread_local std::int64_t vorigesEnde = std::numeric_limits<std::int64_t>::min() / 2;
    timespec jetzt{};
    clock_gettime(CLOCK_MONOTONIC, &jetzt);
    const std::int64_t ende =
        taktende(vorigesEnde, nano(jetzt), static_cast<std::int64_t>(millisekunden) * 1000000);
    vorigesEnde = ende;
    bisSchlafen(zeitpunkt(ende));
}

void DesktopUmgebung::warten(int millisekunden) {
    schrittWarten(millisekunden);
}

void DesktopUmgebung::oeffneUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

bool DesktopUmgebung::ersetzenErlaubt(QWidget* eltern, const QString& pfad) {
    // The very question, title and buttons of Qt's own save dialog, in its translation.
    const QString titel = QCoreApplication::translate("QFileDialog", "Save As");
    const QString frage =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(pfad).fileName());
    return QMessageBox::warning(eltern, titel, frage, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

} // namespace zw
