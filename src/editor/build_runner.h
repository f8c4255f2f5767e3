#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vantrel {

// Runs one build command at a time: the program with its arguments, never through a shell, in the
// project folder, standard output and standard error merged and passed on line by line as they
// come. The program and everything it starts run in a process group of their own, so that Stop
// ends them all. Wine runs quietly (no debug output) and without offering to install Mono or
// Gecko; the user's own WINEPREFIX is left as it is.
class BuildRunner : public QObject {
    Q_OBJECT
public:
    explicit BuildRunner(QObject *parent = nullptr);
    // A build still running when the program ends is stopped, and waited for.
    ~BuildRunner() override;

    bool running() const { return process_.state() != QProcess::NotRunning; }

    // Starts the program (already found on the PATH) in the folder. Sends failedToStart when it
    // cannot be started.
    void start(const QString &program, const QStringList &arguments, const QString &folder);
    // Ends the program and everything in its process group, and the Wine server when this build
    // started it. finished follows with stopped set.
    void stop();
    // The same, returning once the program has ended.
    void stopAndWait();

    // The environment a build runs in: the program's own with Wine's settings for the run.
    static QProcessEnvironment buildEnvironment();

signals:
    void linesRead(const QStringList &lines);
    void finished(int exitCode, bool crashed, bool stopped);
    void failedToStart(const QString &reason);

private:
    void readOutput();
    void passOnLines(bool flushLastLine);
    void signalGroup(int signal) const;
    void endWineServer();
    void whenFinished(int exitCode, QProcess::ExitStatus status);

    QProcess process_;
    QByteArray pending_;
    qint64 group_ = 0;
    bool stopping_ = false;
    bool startedWineServer_ = false;
};

} // namespace vantrel
