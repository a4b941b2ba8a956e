#pragma once
// The application's title: the text of its taskbar button and the caption of the
// error box.

#include <QString>

namespace zw {

// The program file's name without its directory, cut at its first dot, its first
// character unchanged and every further one in lower case:
// "/usr/bin/zirkelwerk" -> "zirkelwerk", "ZIRKEL.X" -> "Zirkel".
QString anwendungstitel(const QString& programmpfad);

} // namespace zw
