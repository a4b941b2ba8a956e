#include "ui/plattform/DesktopUmgebung.h"

#include "ui/plattform/Meldung.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>

#include <chrono>
#include <thread>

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

void DesktopUmgebung::warten(int millisekunden) {
    // The grid paints synchronously; repaints only requested are delivered here.
    // Input events stay queued until the command is done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    if (millisekunden > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(millisekunden));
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
