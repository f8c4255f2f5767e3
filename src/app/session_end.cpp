#include "session_end.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace vantrel {

namespace {

// The two ends of the pipe by which a signal handler wakes the user-interface thread: a handler
// may only write a byte, everything else happens in the event loop.
int signalPipe[2] = {-1, -1};

extern "C" void onEndSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

constexpr int EndSignals[] = {SIGTERM, SIGHUP};

} // namespace

SessionEndWatcher::SessionEndWatcher(QObject *parent) : QObject(parent)
{
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { end(); });
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEndWatcher::end);
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : EndSignals)
        ::sigaction(signal, &action, nullptr);
}

SessionEndWatcher::~SessionEndWatcher()
{
    if (!notifier_)
        return;
    for (int signal : EndSignals)
        ::signal(signal, SIG_DFL);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEndWatcher::end()
{
    // A second signal while saving ends the program as the first one will.
    if (notifier_)
        notifier_->setEnabled(false);
    if (save_) {
        try {
            save_();
        } catch (...) {
            // Nothing is shown: nobody is there to read it.
        }
    }
    std::fflush(nullptr);
    // Not through the event loop: quitting would ask every window to close.
    ::_exit(0);
}

} // namespace vantrel
