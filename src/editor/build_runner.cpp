#include "build_runner.h"

#include "storage/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace vantrel {

namespace {

// Time for a stopped build to end on its own before it is killed.
constexpr int StopGrace = 1000;

bool isWine(const QString &program)
{
    const QString name = QFileInfo(program).fileName();
    return name == QLatin1String("wine") || name == QLatin1String("wine64");
}

// Whether a Wine server of this user runs now: one that runs before a build belongs to other Wine
// programs and is left alone.
bool wineServerRunning()
{
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &process : processes) {
        QFile name(QStringLiteral("/proc/%1/comm").arg(process));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed().startsWith("wineserver"))
            return true;
    }
    return false;
}

} // namespace

BuildRunner::BuildRunner(QObject *parent) : QObject(parent)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // A batch file's "pause" or a question gets no answer: the build never waits for input.
    process_.setStandardInputFile(QProcess::nullDevice());
    // The program leads a process group of its own, which Stop ends as a whole.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(&process_, &QProcess::readyRead, this, &BuildRunner::readOutput);
    connect(&process_, &QProcess::finished, this, &BuildRunner::whenFinished);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit failedToStart(process_.errorString());
    });
}

BuildRunner::~BuildRunner()
{
    if (running()) {
        blockSignals(true);
        stopAndWait();
    }
}

QProcessEnvironment BuildRunner::buildEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No offer to install Mono or Gecko when the prefix is made; the user's own overrides follow,
    // and win where they name the same libraries.
    const QString own = environment.value(QStringLiteral("WINEDLLOVERRIDES"));
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"),
                       QStringLiteral("mscoree,mshtml=") + (own.isEmpty() ? QString() : u';' + own));
    return environment;
}

void BuildRunner::start(const QString &program, const QStringList &arguments, const QString &folder)
{
    pending_.clear();
    stopping_ = false;
    startedWineServer_ = isWine(program) && !wineServerRunning();
    process_.setWorkingDirectory(folder);
    process_.setProcessEnvironment(buildEnvironment());
    process_.start(program, arguments, QIODevice::ReadOnly);
    group_ = process_.processId();
}

void BuildRunner::signalGroup(int signal) const
{
    if (group_ > 0)
        ::kill(-static_cast<pid_t>(group_), signal);
}

void BuildRunner::stop()
{
    if (!running())
        return;
    stopping_ = true;
    signalGroup(SIGTERM);
    QTimer::singleShot(StopGrace, this, [this, group = group_] {
        if (running() && group == group_)
            signalGroup(SIGKILL);
    });
}

void BuildRunner::stopAndWait()
{
    if (!running())
        return;
    stop();
    if (!process_.waitForFinished(StopGrace)) {
        signalGroup(SIGKILL);
        process_.waitForFinished(StopGrace);
    }
}

void BuildRunner::endWineServer()
{
    // Wine's server leaves the build's process group; the one this build started goes with it.
    QProcess ending;
    ending.setProcessEnvironment(buildEnvironment());
    ending.setStandardInputFile(QProcess::nullDevice());
    ending.setStandardOutputFile(QProcess::nullDevice());
    ending.setStandardErrorFile(QProcess::nullDevice());
    ending.setProgram(QStringLiteral("wineserver"));
    ending.setArguments({QStringLiteral("-k")});
    ending.startDetached();
}

void BuildRunner::readOutput()
{
    pending_ += process_.readAll();
    passOnLines(false);
}

void BuildRunner::passOnLines(bool flushLastLine)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n', start)) {
        QByteArrayView line(pending_.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(decodeText(line));
        start = end + 1;
    }
    pending_.remove(0, start);
    if (flushLastLine && !pending_.isEmpty()) {
        QByteArrayView line(pending_);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(decodeText(line));
        pending_.clear();
    }
    if (!lines.isEmpty())
        emit linesRead(lines);
}

void BuildRunner::whenFinished(int exitCode, QProcess::ExitStatus status)
{
    pending_ += process_.readAll();
    passOnLines(true);
    const bool stopped = stopping_;
    if (stopped) {
        // What did not end with the program ends now.
        signalGroup(SIGKILL);
        if (startedWineServer_)
            endWineServer();
    }
    group_ = 0;
    stopping_ = false;
    emit finished(exitCode, status == QProcess::CrashExit, stopped);
}

} // namespace vantrel
