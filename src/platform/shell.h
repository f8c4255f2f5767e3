#pragma once

#include <QString>

namespace vantrel {

// How the desktop is asked to show what it opens; the values are those the settings file stores.
enum ShowCommand { ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };

// The desktop's "open" action. A folder opens in the file manager. The target is passed as a
// file URL, never through a command line.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString &target, ShowCommand showCommand) = 0;
};

class DesktopShell : public Shell {
public:
    void open(const QString &target, ShowCommand showCommand) override;
};

} // namespace vantrel
