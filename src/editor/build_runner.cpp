#include "build_runner.h"

#include "build_processes.h"
#include "wine_setup.h"

#include "storage/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel {

namespace bp = build_processes;

namespace {

// Time for a stopped build to end on its own before it is killed.
constexpr int StopGrace = 1000;
// How often adopted processes and Wine's set-up are looked at.
constexpr int TendInterval = 200;

// The mark of Wine's set-up, one at a time for the program: it may outlive the build that began it.
QByteArray setUpMark() { return QByteArray::number(qint64(::getpid())) + "-set-up"; }

// A mark no other build of this or another running copy carries.
QByteArray newMark()
{
    static int builds = 0;
    return QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++builds);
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
        if (error == QProcess::FailedToStart) {
            phase_ = Phase::Idle;
            emit failedToStart(process_.errorString());
        }
    });
    serverEnder_.setStandardInputFile(QProcess::nullDevice());
    serverEnder_.setStandardOutputFile(QProcess::nullDevice());
    serverEnder_.setStandardErrorFile(QProcess::nullDevice());
    tending_.setInterval(TendInterval);
    connect(&tending_, &QTimer::timeout, this, &BuildRunner::tend);
}

BuildRunner::~BuildRunner()
{
    blockSignals(true);
    if (phase_ == Phase::Building) {
        stopping_ = true;
        signalBuild(SIGTERM);
        if (!process_.waitForFinished(StopGrace))
            signalBuild(SIGKILL);
        process_.waitForFinished(StopGrace);
        signalBuild(SIGKILL);
        if (startedWineServer_)
            endWineServer(true);
    }
    // Wine's set-up, if it runs, goes on alone; the server's end, which takes a moment, is waited for.
    if (serverEnder_.state() != QProcess::NotRunning)
        serverEnder_.waitForFinished(StopGrace);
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
    environment.remove(QString::fromLatin1(bp::MarkVariable));
    return environment;
}

QProcessEnvironment BuildRunner::markedEnvironment(const QByteArray &mark) const
{
    QProcessEnvironment environment = buildEnvironment();
    environment.insert(QString::fromLatin1(bp::MarkVariable), QString::fromLatin1(mark));
    return environment;
}

void BuildRunner::start(const QString &program, const QStringList &arguments, const QString &folder,
                        bool setUpWineFirst)
{
    pending_.clear();
    stopping_ = false;
    program_ = program;
    arguments_ = arguments;
    folder_ = folder;
    mark_ = newMark();
    // A server that runs before the build belongs to other Wine programs of the folder, and is left
    // alone.
    startedWineServer_ = isWine(program) && !bp::wineServerRunsFor(winePrefix());
    // Adopts what leaves the build, so that Stop finds it and its end is reaped.
    bp::setChildSubreaper(true);
    tending_.start();
    if (setUpWineFirst || setUpPid_ > 0)
        startSetUp();
    else
        startProgram();
}

void BuildRunner::startSetUp()
{
    phase_ = Phase::SettingUpWine;
    if (setUpPid_ > 0)
        return; // an earlier build's set-up still runs: this one waits for it
    // Detached, so that it is not ended with the program; the program adopts it and learns its end.
    // Wine's server writes the registry (system.reg) only as it ends, a few seconds after wineboot
    // has: the set-up is done when the server is ("wineserver -w" waits for that). The programs are
    // passed as arguments, never as part of the script.
    QProcess setUp;
    setUp.setProgram(QStringLiteral("/bin/sh"));
    setUp.setArguments({QStringLiteral("-c"),
                        QStringLiteral("\"$0\" wineboot --init; status=$?; "
                                       "if [ -n \"$1\" ]; then \"$1\" -w; fi; exit $status"),
                        program_, QStandardPaths::findExecutable(QStringLiteral("wineserver"))});
    setUp.setWorkingDirectory(folder_);
    setUp.setProcessEnvironment(markedEnvironment(setUpMark()));
    setUp.setStandardInputFile(QProcess::nullDevice());
    setUp.setStandardOutputFile(QProcess::nullDevice());
    setUp.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!setUp.startDetached(&pid)) {
        phase_ = Phase::Idle;
        emit failedToStart(setUp.errorString());
        return;
    }
    setUpPid_ = pid_t(pid);
}

void BuildRunner::startProgram()
{
    phase_ = Phase::Building;
    process_.setWorkingDirectory(folder_);
    process_.setProcessEnvironment(markedEnvironment(mark_));
    process_.start(program_, arguments_, QIODevice::ReadOnly);
    group_ = lastGroup_ = process_.processId();
    if (group_ > 0 && !qtWatchesByDescriptor_)
        qtWatchesByDescriptor_ = bp::watchedByDescriptor().count(pid_t(group_)) > 0;
}

void BuildRunner::endSetUp(int exitCode)
{
    setUpPid_ = 0;
    if (phase_ != Phase::SettingUpWine)
        return; // the build that began it was given up; nobody waits
    emit wineSetUpEnded(exitCode);
    if (stopping_ || exitCode != 0) {
        phase_ = Phase::Idle;
        const bool stopped = stopping_;
        stopping_ = false;
        emit finished(exitCode, false, stopped);
        return;
    }
    startProgram();
}

void BuildRunner::signalBuild(int signal)
{
    if (group_ > 0)
        ::kill(-static_cast<pid_t>(group_), signal);
    for (const bp::Process &process : bp::marked(mark_)) {
        adopted_.insert(process.pid);
        if (!bp::isWineServer(process))
            ::kill(process.pid, signal);
    }
}

void BuildRunner::stop()
{
    if (!running())
        return;
    stopping_ = true;
    if (phase_ == Phase::SettingUpWine)
        return; // ends when the set-up has
    signalBuild(SIGTERM);
    QTimer::singleShot(StopGrace, this, [this, mark = mark_] {
        if (mark == mark_ && stopping_)
            signalBuild(SIGKILL);
    });
}

void BuildRunner::stopAndWait()
{
    if (phase_ == Phase::SettingUpWine) {
        // The set-up goes on; a build started next waits for it.
        phase_ = Phase::Idle;
        stopping_ = false;
        return;
    }
    if (phase_ != Phase::Building)
        return;
    stop();
    if (!process_.waitForFinished(StopGrace)) {
        signalBuild(SIGKILL);
        process_.waitForFinished(StopGrace);
    }
}

void BuildRunner::endWineServer(bool detached)
{
    // Wine's server leaves the build's process group; the one this build started goes with it.
    if (detached) {
        QProcess ending;
        ending.setProcessEnvironment(buildEnvironment());
        ending.setStandardInputFile(QProcess::nullDevice());
        ending.setStandardOutputFile(QProcess::nullDevice());
        ending.setStandardErrorFile(QProcess::nullDevice());
        ending.setProgram(QStringLiteral("wineserver"));
        ending.setArguments({QStringLiteral("-k")});
        ending.startDetached();
        return;
    }
    if (serverEnder_.state() != QProcess::NotRunning)
        return;
    serverEnder_.setProcessEnvironment(buildEnvironment());
    serverEnder_.start(QStringLiteral("wineserver"), {QStringLiteral("-k")});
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
        signalBuild(SIGKILL);
        if (startedWineServer_)
            endWineServer(false);
    }
    group_ = 0;
    stopping_ = false;
    phase_ = Phase::Idle;
    tend();
    emit finished(exitCode, status == QProcess::CrashExit, stopped);
}

void BuildRunner::tend()
{
    if (setUpPid_ > 0) {
        int status = 0;
        if (bp::reap(setUpPid_, &status))
            endSetUp(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        else if (::kill(setUpPid_, 0) != 0 && errno == ESRCH)
            endSetUp(0); // not adopted (the subreaper was refused): its end is all that is known
    }
    // The build's processes are known while they live; once ended, those the program adopted are
    // reaped.
    for (const QByteArray &mark : {mark_, setUpMark()})
        for (const bp::Process &process : bp::marked(mark))
            adopted_.insert(process.pid);
    const std::vector<bp::Process> ended = bp::endedChildren();
    const std::set<pid_t> watched = ended.empty() ? std::set<pid_t>() : bp::watchedByDescriptor();
    for (const bp::Process &child : ended) {
        // Qt's own children (the build's first process among them) are Qt's to reap. Where Qt is
        // seen to hold a descriptor of each, a child without one is an adopted orphan of a build,
        // also one that ended before it was seen.
        if (child.pid == lastGroup_ || child.pid == pid_t(process_.processId()) || watched.count(child.pid))
            continue;
        const bool ofTheBuild =
            adopted_.count(child.pid) || (lastGroup_ > 0 && child.group == lastGroup_) || qtWatchesByDescriptor_;
        if (ofTheBuild && bp::reap(child.pid))
            adopted_.erase(child.pid);
    }
    for (auto pid = adopted_.begin(); pid != adopted_.end();)
        pid = ::kill(*pid, 0) != 0 && errno == ESRCH ? adopted_.erase(pid) : std::next(pid);
    if (phase_ == Phase::Idle && setUpPid_ == 0 && adopted_.empty()) {
        tending_.stop();
        bp::setChildSubreaper(false);
    }
}

} // namespace vantrel
