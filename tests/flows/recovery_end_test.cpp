// Typed text in processes of their own, ended as a session ends, killed or crashed: the process
// ends at once without a question, and the next start offers exactly the typed text. Also a copy
// stuck holding the settings lock, and a signal while a start-up message is open.
#include "program_copy.h"

#include "storage/recovery_copy.h"

#include <QDir>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

#include <sys/file.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

struct Box {
    const char *name; // as the driver names it
    std::function<QString(const QString &project)> open;
    QString typed;
    QString textAfter; // the box's text with the typed text, breaks as the driver shows them
};

const std::vector<Box> &boxes()
{
    static const std::vector<Box> all = {
        {"editor", [](const QString &project) -> QString { return u"open "_s + project + u"/src/main.c"_s; },
         u"int typed;"_s, u"int main;\\nint typed;"_s},
        {"file-editor", [](const QString &project) -> QString { return u"edit "_s + project + u"/makefile"_s; },
         u"# typed"_s, u"all:\\n# typed"_s},
    };
    return all;
}

class TypedText : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(project + u"/src"_s);
        writeFile(project + u"/make.bat"_s, "@echo off\r\n");
        writeFile(project + u"/src/main.c"_s, "int main;\r\n");
        writeFile(project + u"/makefile"_s, "all:\r\n");
    }
    // Types into a box and waits until its recovery copy holds the text.
    void typeAndWaitForTheCopy(Copy &copy, const Box &box) const
    {
        copy.run(box.open(project));
        copy.run(u"type %1 %2"_s.arg(QLatin1String(box.name), box.typed));
        QElapsedTimer waited;
        waited.start();
        while (!copyHolds(box.typed) && waited.elapsed() < Wait)
            QThread::msleep(50);
        ASSERT_TRUE(copyHolds(box.typed)) << "no recovery copy after the pause";
    }
    bool copyHolds(const QString &text) const
    {
        for (const QFileInfo &file : QDir(recoveryFolder()).entryInfoList({u"*.copy"_s}, QDir::Files))
            if (readFile(file.filePath()).contains(text.toUtf8()))
                return true;
        return false;
    }
    // The next start's offer, answered: the boxes it showed.
    static QStringList offer(Copy &copy, const char *answer)
    {
        copy.run(u"answer "_s + QLatin1String(answer));
        return copy.run(u"offer"_s).filter(u"box "_s);
    }

    TestEnvironment env;
    const QString project = env.path(u"Demo"_s);
};

class EveryEnd : public TypedText, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {};

TEST_P(EveryEnd, TheProcessEndsAtOnceAndTheNextStartOffersTheTypedText)
{
    const Ending &end = endings()[std::get<0>(GetParam())];
    const Box &box = boxes()[std::get<1>(GetParam())];
    XServer x;
    if (end.needsX && x.display().isEmpty())
        GTEST_SKIP() << "no X server (Xvfb) to end";
    {
        Copy copy(env, end.needsX ? x.display() : QString());
        ASSERT_TRUE(copy.started());
        ASSERT_NO_FATAL_FAILURE(typeAndWaitForTheCopy(copy, box));
        end.end(copy, x);
        EXPECT_TRUE(copy.endsWithin(2000)) << "still running two seconds after the end";
        EXPECT_TRUE(copy.ended().filter(u"box "_s).isEmpty()) << "a question at an end nobody asked for";
    }
    Copy next(env);
    ASSERT_TRUE(next.started());
    const QStringList asked = offer(next, "yes");
    ASSERT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked[0].startsWith(u"box Vantrel found changes to "_s)) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(u" that were not saved ("_s) && asked[0].endsWith(u"). Recover them?"_s));
    const QStringList shown = next.run(u"text "_s + QLatin1String(box.name));
    EXPECT_EQ(shown.value(0), u"text "_s + box.textAfter);
    if (QLatin1String(box.name) == QLatin1String("editor")) {
        EXPECT_EQ(shown.value(1), u"document %1/src/main.c 0"_s.arg(project)) << "not unsaved changes of its file";
    }
}

INSTANTIATE_TEST_SUITE_P(TypedText, EveryEnd,
                         ::testing::Combine(::testing::Range(size_t(0), endings().size()),
                                            ::testing::Range(size_t(0), boxes().size())),
                         [](const ::testing::TestParamInfo<EveryEnd::ParamType> &row) {
                             std::string name = std::string(endings()[std::get<0>(row.param)].name) + "_" +
                                                boxes()[std::get<1>(row.param)].name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Nothing is offered for text that was saved, for a copy the user declined, or while the program
// that typed it still runs.
TEST_F(TypedText, NoOfferAfterASaveAfterNoOrWhileItsProgramRuns)
{
    const Box &editor = boxes()[0];
    {
        Copy copy(env);
        ASSERT_TRUE(copy.started());
        ASSERT_NO_FATAL_FAILURE(typeAndWaitForTheCopy(copy, editor));
        copy.run(u"save"_s);
        copy.signal(SIGKILL);
        copy.ended();
    }
    {
        Copy next(env);
        EXPECT_TRUE(offer(next, "yes").isEmpty()) << "offered after a save";
    }
    Copy running(env);
    ASSERT_NO_FATAL_FAILURE(typeAndWaitForTheCopy(running, editor));
    {
        Copy second(env);
        EXPECT_TRUE(offer(second, "yes").isEmpty()) << "offered while its program runs";
    }
    running.signal(SIGKILL);
    running.ended();
    {
        Copy next(env);
        EXPECT_EQ(offer(next, "no").size(), 1);
    }
    Copy afterNo(env);
    EXPECT_TRUE(offer(afterNo, "yes").isEmpty()) << "offered again after No";
}

// A copy that stopped while it held the settings lock: the other copy's Add does not hold up its
// window, and the coding is listed once both have ended and the program starts again.
TEST(StoppedLockHolder, AnAddKeepsTheWindowAnsweringAndIsListedAtTheNextStart)
{
    TestEnvironment env;
    QDir(env.home()).mkpath(u"Source/Basic"_s);
    QFile lockFile(env.settingsFile() + u".lock"_s);
    ASSERT_TRUE(QDir().mkpath(env.configFolder()) && lockFile.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(lockFile.handle(), LOCK_EX), 0); // held as a stopped copy holds it
    {
        Copy copy(env);
        ASSERT_TRUE(copy.started());
        QElapsedTimer answered;
        answered.start();
        copy.send(u"add 0 whileStopped"_s);
        copy.send(u"ping"_s);
        ASSERT_TRUE(copy.done());
        ASSERT_TRUE(copy.done());
        // The add waited three seconds before; a key is handled at once now (0.2 s is the aim; the
        // bound leaves room for a busy machine).
        EXPECT_LT(answered.elapsed(), 1000);
        EXPECT_TRUE(copy.lists().contains(u"list 0\twhileStopped"_s));
        QElapsedTimer exiting;
        exiting.start();
        copy.run(u"exit"_s);
        const QStringList end = copy.ended();
        EXPECT_LE(end.filter(u"box "_s).size(), 1) << end.join(u'\n').toStdString();
        EXPECT_LT(exiting.elapsed(), 6000) << "Exit waited more than once";
    }
    lockFile.close(); // the stopped copy is gone
    Copy next(env);
    ASSERT_TRUE(next.started());
    EXPECT_TRUE(next.lists().contains(u"list 0\twhileStopped"_s));
}

// SIGTERM while the start-up message about a file larger than 256 MB waits for an answer.
TEST(StartUpMessage, SigtermEndsTheProgramWhileItIsOpen)
{
    TestEnvironment env;
    const QString project = env.path(u"Demo"_s);
    QDir().mkpath(project + u"/src"_s);
    writeFile(project + u"/make.bat"_s, "@echo off\r\n");
    QFile big(project + u"/src/big.c"_s);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(300LL << 20)); // sparse: no disk used
    big.close();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VANTREL_PROGRAM_FILE), {big.fileName()});
    ASSERT_TRUE(program.waitForStarted(Wait));
    EXPECT_FALSE(program.waitForFinished(1500)) << "ended before the signal: " << program.readAll().toStdString();
    ::kill(pid_t(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(2000)) << "still running after SIGTERM";
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished(Wait);
    }
}

} // namespace
