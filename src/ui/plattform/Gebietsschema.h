#pragma once
// German for Qt's own texts and formats, whatever locale the desktop runs in.

class QCoreApplication;

namespace zw {

// Makes German (Germany) the default locale and installs Qt's German
// translation (qtbase_de); called once at start, before any window exists.
void deutscheUebersetzungLaden(QCoreApplication& anwendung);

} // namespace zw
