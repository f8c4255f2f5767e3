#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vantrel {

// An end the user did not ask for: the session manager asks the program to save (at a log-out), or
// the program is sent SIGTERM or SIGHUP (a log-out, a shutdown, a closed terminal). Then `save`
// runs on the user-interface thread, in whatever event loop runs (a message box's included), and the
// program ends at once with status 0: no window is asked to close, so no question waits for an
// answer nobody gives. Made right after the application object, it covers the whole run; until
// setSave() nothing is saved, as nothing is open yet.
//
// Only one watcher may exist at a time: it owns the two signals' handlers while it lives.
class SessionEndWatcher : public QObject {
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject *parent = nullptr);
    ~SessionEndWatcher() override;

    void setSave(std::function<void()> save) { save_ = std::move(save); }

private:
    [[noreturn]] void end();

    std::function<void()> save_;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace vantrel
