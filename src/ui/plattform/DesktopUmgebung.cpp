#include "ui/plattform/DesktopUmgebung.h"

#include "ui/plattform/Meldung.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>

#include <cerrno>
#include <ctime>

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

constexpr long NanoJeSekunde = 1000000000L;

timespec plusNano(timespec t, long nano) {
    t.tv_nsec += nano % NanoJeSekunde;
    t.tv_sec += nano / NanoJeSekunde;
    if (t.tv_nsec >= NanoJeSekunde) {
        ++t.tv_sec;
        t.tv_nsec -= NanoJeSekunde;
    } else if (t.tv_nsec < 0) {
        --t.tv_sec;
        t.tv_nsec += NanoJeSekunde;
    }
    return t;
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
    const timespec wecken = plusNano(ziel, -Vorlauf);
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

void schrittWarten(int millisekunden) {
    // The grid paints synchronously; repaints only requested are delivered here.
    // Input events stay queued until the command is done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (millisekunden <= 0)
        return;
    timespec jetzt{};
    clock_gettime(CLOCK_MONOTONIC, &jetzt);
    bisSchlafen(plusNano(jetzt, static_cast<long>(millisekunden) * 1000000L));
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
