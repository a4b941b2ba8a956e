#pragma once
// Qt's own settings for one run only. Qt's file dialog reads its history, last
// folder, view, columns and side bar from the user's configuration when it is
// made and writes them back when it closes; the program keeps nothing between
// runs, so these live in a folder of the run's own, removed at its end.

#include <QTemporaryDir>

#include <optional>

namespace zw {

// Made first thing in main, before anything reads a setting, and kept until the
// application object is gone: Qt's user settings, native and INI format, then go
// to a new temporary folder. Where none can be made they point below /dev/null,
// where no file can be read or made.
class FluechtigeEinstellungen {
public:
    FluechtigeEinstellungen();
    FluechtigeEinstellungen(const FluechtigeEinstellungen&) = delete;
    FluechtigeEinstellungen& operator=(const FluechtigeEinstellungen&) = delete;

private:
    std::optional<QTemporaryDir> ordner_;
};

} // namespace zw
