#pragma once

#include <QString>

#include <functional>

namespace vantrel {

// How the desktop is asked to show what it opens; the values are those the settings file stores.
enum ShowCommand { ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };

// The desktop's "open" action. A folder opens in the file manager. The target is passed as a
// file URL, never through a command line. Returns false when the desktop could not start the
// action (no file manager, no handler for the target). An opener that starts and then reports
// that it opened nothing calls failedLater, from the event loop.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString &target, ShowCommand showCommand,
                      const std::function<void()> &failedLater = {}) = 0;
};

// The desktop's opener, xdg-open, waited for without blocking: its exit status says whether
// anything opened. Desktops without it open through Qt, which reports only the start.
class DesktopShell : public Shell {
public:
    bool open(const QString &target, ShowCommand showCommand, const std::function<void()> &failedLater = {}) override;
};

} // namespace vantrel
