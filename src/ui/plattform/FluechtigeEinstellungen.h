#pragma once
// Qt's own settings for one run only. Qt's file dialog reads its history, last
// folder, view, columns and side bar from the user's configuration when it is
// made and writes them back when it closes; the program keeps nothing between
// runs, so these live in a folder of the run's own, removed at its end, also
// when the run is ended by SIGTERM, SIGINT or SIGHUP (a kill, Ctrl+C, a logout).

#include <QTemporaryDir>

#include <csignal>
#include <iterator>
#include <optional>

namespace zw {

// Made first thing in main, before anything reads a setting, and kept until the
// application object is gone: Qt's user settings, native and INI format, then go
// to a new temporary folder. Where none can be made they point below /dev/null,
// where no file can be read or made. The first one made with a folder removes it
// on those signals, then ends the program as the signal would have; a signal the
// program was started to ignore (nohup) stays ignored.
class FluechtigeEinstellungen {
public:
    FluechtigeEinstellungen();
    ~FluechtigeEinstellungen();
    FluechtigeEinstellungen(const FluechtigeEinstellungen&) = delete;
    FluechtigeEinstellungen& operator=(const FluechtigeEinstellungen&) = delete;

private:
    static constexpr int Signale[] = {SIGTERM, SIGINT, SIGHUP};
    void signaleAbfangen();

    std::optional<QTemporaryDir> ordner_;
    bool faengtSignale_ = false;
    struct sigaction vorher_[std::size(Signale)]{}; // to put back at the end
};

} // namespace zw
