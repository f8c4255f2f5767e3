#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vantrel {

// A second line behind the saves that each change makes: when the session manager asks the
// program to save (at a log-out) or the program is sent SIGTERM or SIGHUP (a log-out, a shutdown,
// a closed terminal), `save` runs on the user-interface thread; after a signal the run then ends.
// Only one watcher may exist at a time: it owns the two signals' handlers while it lives.
class SessionEndWatcher : public QObject {
    Q_OBJECT
public:
    explicit SessionEndWatcher(std::function<void()> save, QObject *parent = nullptr);
    ~SessionEndWatcher() override;

private:
    void signalled();

    std::function<void()> save_;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace vantrel
