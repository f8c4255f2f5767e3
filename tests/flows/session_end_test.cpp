// The program in processes of its own (tests/flows/session_driver.cpp), ended as a session ends:
// whatever the lists showed before the end is what the next start lists. Also two copies on one
// settings file, and an Exit whose save fails.
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Basic = 0;
constexpr int Wait = 30000;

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
    // Waits for the process to end; everything it printed after the last command.
    QStringList ended()
    {
        EXPECT_TRUE(process_.waitForFinished(Wait)) << output_.toStdString();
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

struct Ending {
    const char *name;
    bool needsX;
    std::function<void(Copy &, XServer &)> end;
};

struct Command {
    const char *name;
    QString line;
};

const std::vector<Ending> &endings()
{
    static const std::vector<Ending> all = {
        {"kill_9", false, [](Copy &copy, XServer &) { copy.signal(SIGKILL); }},
        {"SIGTERM", false, [](Copy &copy, XServer &) { copy.signal(SIGTERM); }},
        {"SIGHUP", false, [](Copy &copy, XServer &) { copy.signal(SIGHUP); }},
        {"X_server_killed", true, [](Copy &, XServer &x) { x.stop(); }},
    };
    return all;
}

const std::vector<Command> &commands()
{
    static const std::vector<Command> all = {
        {"Add", u"add 0 fresh"_s},
        {"RemoveFromList", u"remove 0 1"_s},
        {"RemoveAndDelete", u"delete 0 1"_s},
        {"InstallPackage", u"install 0 "_s + fixturePath(u"package-example.pcp"_s)},
    };
    return all;
}

class SessionEnd : public ::testing::TestWithParam<std::tuple<size_t, size_t>> {
protected:
    void SetUp() override
    {
        QDir(env.home()).mkpath(u"Source/Basic"_s);
        for (const char *name : {"keep", "gone"}) {
            writeFile(env.home() + u"/Source/Basic/%1.SrcCde"_s.arg(QLatin1String(name)), "int x;\r\n");
            writeFile(env.home() + u"/Source/Basic/%1.SrcCdei"_s.arg(QLatin1String(name)), "About it.\r\n");
        }
        writeFile(env.settingsFile(), "[PreCodingLists.ListBox1_Items]\r\nCount=2\r\nItem0=keep\r\nItem1=gone\r\n");
    }
    TestEnvironment env;
};

TEST_P(SessionEnd, TheNextStartListsWhatTheUserSaw)
{
    const Ending &ending = endings()[std::get<0>(GetParam())];
    const Command &command = commands()[std::get<1>(GetParam())];
    XServer x;
    if (ending.needsX && x.display().isEmpty())
        GTEST_SKIP() << "no X server (Xvfb) to end";
    QStringList before;
    QStringList seen;
    {
        Copy copy(env, ending.needsX ? x.display() : QString());
        ASSERT_TRUE(copy.started());
        before = copy.lists();
        const QStringList said = copy.run(command.line);
        EXPECT_TRUE(said.filter(u"box "_s).isEmpty()) << said.join(u'\n').toStdString();
        seen = copy.lists();
        ending.end(copy, x);
        copy.ended();
    }
    Copy next(env);
    ASSERT_TRUE(next.started());
    EXPECT_EQ(next.lists(), seen);
    EXPECT_NE(seen, before) << "the command changed nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, SessionEnd,
                         ::testing::Combine(::testing::Range(size_t(0), endings().size()),
                                            ::testing::Range(size_t(0), commands().size())),
                         [](const ::testing::TestParamInfo<SessionEnd::ParamType> &row) {
                             return std::string(endings()[std::get<0>(row.param)].name) + "_" +
                                    commands()[std::get<1>(row.param)].name;
                         });

// Two copies on one settings file, each adding a coding, closed in either order: both are listed,
// in the order they were added.
TEST(TwoCopies, BothCodingsAreListedWhicheverClosesFirst)
{
    for (const bool firstClosesFirst : {true, false}) {
        TestEnvironment env;
        QDir(env.home()).mkpath(u"Source/Basic"_s);
        {
            Copy first(env);
            Copy second(env);
            ASSERT_TRUE(first.started() && second.started());
            first.run(u"add 0 fromFirst"_s);
            second.run(u"add 0 fromSecond"_s);
            // Each copy shows the other's coding, once it has seen the file change.
            QStringList firstShows;
            for (int tries = 0; tries < 50 && !firstShows.join(u'\n').contains(u"fromSecond"_s); ++tries) {
                QThread::msleep(100);
                firstShows = first.lists();
            }
            EXPECT_TRUE(firstShows.contains(u"list 0\tfromFirst\tfromSecond"_s))
                << firstShows.join(u'\n').toStdString();
            Copy &closedFirst = firstClosesFirst ? first : second;
            Copy &closedLast = firstClosesFirst ? second : first;
            closedFirst.run(u"exit"_s);
            closedFirst.ended();
            closedLast.run(u"exit"_s);
            closedLast.ended();
        }
        Copy next(env);
        EXPECT_TRUE(next.lists().contains(u"list 0\tfromFirst\tfromSecond"_s)) << firstClosesFirst;
    }
}

// Three copies adding twenty codings each at once, where the lock file beside the settings file
// cannot be used (a folder, or a read-only file as a run under sudo leaves it): they lock a file in
// the runtime folder instead, and no add is lost.
TEST(ThreeCopies, AnUnusableLockFileLosesNoAdd)
{
    for (const bool lockIsAFolder : {true, false}) {
        SCOPED_TRACE(lockIsAFolder ? "the lock file a folder" : "the lock file read-only");
        TestEnvironment env;
        QDir(env.home()).mkpath(u"Source/Basic"_s);
        const QString lock = env.settingsFile() + u".lock"_s;
        if (lockIsAFolder) {
            QDir().mkpath(lock);
        } else {
            QFile made(lock);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            made.close();
            ::chmod(QFile::encodeName(lock).constData(), 0444);
        }
        QStringList expected;
        {
            std::vector<std::unique_ptr<Copy>> copies;
            for (int copy = 0; copy < 3; ++copy) {
                copies.push_back(std::make_unique<Copy>(env));
                ASSERT_TRUE(copies.back()->started());
            }
            for (int add = 0; add < 20; ++add)
                for (int copy = 0; copy < 3; ++copy) {
                    const QString name = u"c%1-%2"_s.arg(copy).arg(add);
                    copies[size_t(copy)]->send(u"add 0 "_s + name);
                    expected << name;
                }
            for (auto &copy : copies)
                for (int add = 0; add < 20; ++add)
                    ASSERT_TRUE(copy->done());
            for (auto &copy : copies) {
                copy->run(u"exit"_s);
                copy->ended();
            }
        }
        Copy next(env);
        QStringList listed;
        for (const QString &line : next.lists())
            if (line.startsWith(u"list 0\t"_s))
                listed = line.mid(7).split(u'\t');
        listed.sort();
        expected.sort();
        EXPECT_EQ(listed, expected);
        if (lockIsAFolder || ::geteuid() != 0) {
            // The lock file beside it could not be opened: the runtime folder's was used.
            const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
            EXPECT_EQ(QDir(runtime).entryList({u"vantrel-*-Vantrel.ini.lock"_s}, QDir::Files).size(), 1)
                << runtime.toStdString();
        }
    }
}

// With the settings folder on a full disk, the add says that the list could not be written, and so
// does Exit, before the program ends; the coding's files are kept.
TEST(FullSettingsDisk, ExitShowsTheFailureBeforeTheProgramEnds)
{
    TestEnvironment env;
    QDir(env.home()).mkpath(u"Source/Custom"_s);
    FullDisk disk(env.configFolder());
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    disk.fill();
    Copy copy(env);
    ASSERT_TRUE(copy.started());
    const QStringList added = copy.run(u"add 1 unlisted"_s);
    EXPECT_TRUE(added.contains(u"box Unable to write to Vantrel.ini."_s)) << added.join(u'\n').toStdString();
    copy.run(u"exit"_s);
    const QStringList end = copy.ended();
    const qsizetype box = end.indexOf(u"box Unable to write to Vantrel.ini."_s);
    EXPECT_GE(box, 0) << end.join(u'\n').toStdString();
    EXPECT_LT(box, end.indexOf(u"ended"_s));
    EXPECT_EQ(copy.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(env.home() + u"/Source/Custom/unlisted.SrcCde"_s));
    EXPECT_TRUE(QFile::exists(env.home() + u"/Source/Custom/unlisted.SrcCdei"_s));
}

} // namespace
