#pragma once
// The program in a process of its own (tests/flows/session_driver.cpp), driven by lines on its
// standard input, and an X server of a test's own that can go away as a crashed one does.
#include "support/test_environment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace vantrel::test {

using namespace Qt::StringLiterals;

inline constexpr int Wait = 30000;

// One running copy of the program, answering commands.
class Copy {
public:
    Copy(const TestEnvironment &env, const QString &display = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, env.configFolder());
        if (display.isEmpty()) {
            environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        } else {
            environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
            environment.insert(u"DISPLAY"_s, display);
        }
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(env.home());
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(SESSION_DRIVER), {});
        started_ = process_.waitForStarted(Wait) && waitFor("ready");
    }
    ~Copy()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(Wait);
        }
    }

    bool started() const { return started_; }
    // Runs a command; the lines it printed before "done".
    QStringList run(const QString &command)
    {
        process_.write(command.toUtf8() + '\n');
        QStringList said;
        EXPECT_TRUE(waitFor("done", &said)) << command.toStdString() << ": " << output_.toStdString();
        return said;
    }
    QStringList lists() { return run(u"lists"_s); }
    // Sends a command without waiting for it, so that copies work at once; done() waits for it.
    void send(const QString &command) { process_.write(command.toUtf8() + '\n'); }
    bool done() { return waitFor("done"); }
    void signal(int number) { ::kill(pid_t(process_.processId()), number); }
    // Whether the process ends within a time.
    bool endsWithin(int milliseconds) { return process_.waitForFinished(milliseconds); }
    // Waits for the process to end; everything it printed after the last command.
    QStringList ended()
    {
        EXPECT_TRUE(process_.state() == QProcess::NotRunning || process_.waitForFinished(Wait))
            << output_.toStdString();
        output_ += QString::fromUtf8(process_.readAllStandardOutput());
        return output_.split(u'\n', Qt::SkipEmptyParts);
    }
    int exitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }

private:
    bool waitFor(const char *word, QStringList *before = nullptr)
    {
        for (;;) {
            const qsizetype end = output_.indexOf(QLatin1String(word) + u'\n');
            if (end >= 0 && (end == 0 || output_.at(end - 1) == u'\n')) {
                if (before)
                    *before = output_.left(end).split(u'\n', Qt::SkipEmptyParts);
                output_.remove(0, end + qsizetype(qstrlen(word)) + 1);
                return true;
            }
            if (!process_.waitForReadyRead(Wait))
                return false;
            output_ += QString::fromUtf8(process_.readAllStandardOutput());
        }
    }

    QProcess process_;
    QString output_;
    bool started_ = false;
};

// An X server of the test's own, for the end in which it goes away. Its display number is held
// by a lock file that every X server of the tests takes (tests/e2e/x_session.sh too), so that no
// other test starts a server on it or removes its files, also under ctest -j.
class XServer {
public:
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (xvfb.isEmpty())
            return;
        for (int number = FirstDisplay; number <= LastDisplay && display_.isEmpty(); ++number) {
            const QByteArray lockPath = "/tmp/vantrel-test-display-" + QByteArray::number(number) + ".lock";
            lock_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (lock_ < 0)
                continue;
            if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
                ::close(lock_);
                lock_ = -1;
                continue;
            }
            // Held by no test: whatever a killed server of an earlier run left is stale.
            number_ = number;
            removeFiles(number);
            server_.start(xvfb, {u":"_s + QString::number(number), u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s,
                                 u"1024x768x24"_s});
            const QString socket = u"/tmp/.X11-unix/X%1"_s.arg(number);
            QElapsedTimer waited;
            waited.start();
            while (server_.state() != QProcess::NotRunning && !QFile::exists(socket) && waited.elapsed() < Wait)
                server_.waitForFinished(50);
            if (server_.state() != QProcess::NotRunning && QFile::exists(socket)) {
                display_ = u":"_s + QString::number(number);
            } else {
                stop();
            }
        }
    }
    ~XServer() { stop(); }
    QString display() const { return display_; }
    // Killed, as a crashed server goes: the files it leaves are removed.
    void stop()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(Wait);
            removeFiles(number_);
        }
        if (lock_ >= 0) {
            ::close(lock_);
            lock_ = -1;
        }
    }

private:
    // Display numbers the tests take turns on, clear of the low ones a desktop uses.
    static constexpr int FirstDisplay = 60;
    static constexpr int LastDisplay = 99;

    static void removeFiles(int number)
    {
        QFile::remove(u"/tmp/.X%1-lock"_s.arg(number));
        QFile::remove(u"/tmp/.X11-unix/X%1"_s.arg(number));
    }

    QProcess server_;
    QString display_;
    int number_ = 0;
    int lock_ = -1;
};

// The ways a session ends without the user's Exit: killed, signalled, its X server gone.
struct Ending {
    const char *name;
    bool needsX;
    std::function<void(Copy &, XServer &)> end;
};

inline const std::vector<Ending> &endings()
{
    static const std::vector<Ending> all = {
        {"kill_9", false, [](Copy &copy, XServer &) { copy.signal(SIGKILL); }},
        {"SIGTERM", false, [](Copy &copy, XServer &) { copy.signal(SIGTERM); }},
        {"SIGHUP", false, [](Copy &copy, XServer &) { copy.signal(SIGHUP); }},
        {"X_server_killed", true, [](Copy &, XServer &x) { x.stop(); }},
    };
    return all;
}

} // namespace vantrel::test
