// The program in processes of its own (tests/flows/session_driver.cpp), ended as a session ends:
// whatever the lists showed before the end is what the next start lists. Also two copies on one
// settings file, and an Exit whose save fails.
#include "program_copy.h"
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

struct Command {
    const char *name;
    QString line;
};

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
