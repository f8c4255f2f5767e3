#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/types.h>

#include <set>

namespace vantrel {

// Runs one build command at a time: the program with its arguments, never through a shell, in the
// project folder, standard output and standard error merged and passed on line by line as they
// come. Wine runs quietly (no debug output) and without offering to install Mono or Gecko; the
// user's own WINEPREFIX is left as it is.
//
// A build may begin with Wine setting up its folder (wineboot --init). That step is never cut
// short: Stop waits for it to end and then runs nothing more, and the step goes on to its end on
// its own when the program quits, since a set-up cut short leaves a folder Wine cannot use.
//
// Stop ends the build's own processes only: its process group, and every process that carries
// the build's mark in its environment (build_processes.h), also one that left the group. A Wine
// server is ended only when this build started it.
class BuildRunner : public QObject {
    Q_OBJECT
public:
    explicit BuildRunner(QObject *parent = nullptr);
    // A build still running when the program ends is stopped, and waited for; Wine's set-up is
    // left to end on its own.
    ~BuildRunner() override;

    // Setting up Wine's folder, or running the program.
    bool running() const { return phase_ != Phase::Idle; }
    bool settingUpWine() const { return phase_ == Phase::SettingUpWine; }

    // Starts the program (already found on the PATH) in the folder; with setUpWineFirst, first
    // "<program> wineboot --init" (the program is then Wine), or waits for a set-up that an
    // earlier build began. Sends failedToStart when it cannot be started.
    void start(const QString &program, const QStringList &arguments, const QString &folder,
               bool setUpWineFirst = false);
    // Ends the program and everything it started, and the Wine server when this build started it.
    // finished follows with stopped set. During Wine's set-up: the build ends, stopped, once the
    // set-up has.
    void stop();
    // The same, returning once the program has ended; a Wine set-up is left running on its own.
    void stopAndWait();

    // The environment a build runs in: the program's own with Wine's settings for the run.
    static QProcessEnvironment buildEnvironment();

signals:
    void linesRead(const QStringList &lines);
    // Wine's set-up ended with that exit status (0: the folder is set up).
    void wineSetUpEnded(int exitCode);
    void finished(int exitCode, bool crashed, bool stopped);
    void failedToStart(const QString &reason);

private:
    enum class Phase { Idle, SettingUpWine, Building };

    void startSetUp();
    void startProgram();
    void readOutput();
    void passOnLines(bool flushLastLine);
    void signalBuild(int signal);
    void endWineServer(bool detached);
    void whenFinished(int exitCode, QProcess::ExitStatus status);
    void endSetUp(int exitCode);
    // Reaps adopted processes of builds that have ended; turns the subreaper off when no build
    // runs and none of them is left.
    void tend();
    QProcessEnvironment markedEnvironment(const QByteArray &mark) const;

    QProcess process_;
    QProcess serverEnder_;
    QTimer tending_;
    Phase phase_ = Phase::Idle;
    QString program_;
    QStringList arguments_;
    QString folder_;
    QByteArray pending_;
    QByteArray mark_;
    qint64 group_ = 0;
    qint64 lastGroup_ = 0; // the group of the build that ran last, whose ended members are reaped
    pid_t setUpPid_ = 0;   // Wine's set-up, while it runs; it outlives a stopped build
    // Processes of builds seen alive: reaped once they have ended, if the program adopted them.
    std::set<pid_t> adopted_;
    bool stopping_ = false;
    bool startedWineServer_ = false;
    // Whether Qt was seen to hold a process descriptor of the child it started: then any other
    // ended child of the program is an orphan nobody waits for, and is reaped.
    bool qtWatchesByDescriptor_ = false;

public:
    // For tests: the condition under which orphans not seen alive are reaped too.
    bool reapsEveryOrphan() const { return qtWatchesByDescriptor_; }
};

} // namespace vantrel
