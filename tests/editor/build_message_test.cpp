/*
 * Checks the two steps that lead from a line of build output to a file on this machine.
 * parseBuildMessage() takes file, line, column and severity from the text and gives nothing for a
 * line that names no place; it keeps the file name just as the tool wrote it. BuildPathMapper then
 * turns such a name, often a Windows path seen through Wine, into a local path. The parser is
 * tested on text alone, the mapper on a small Wine folder and project laid out on disk.
 */
#include "editor/build_message.h"
#include "editor/build_path_mapper.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Short names that keep each row of the table below readable on one line.
constexpr auto E = BuildSeverity::Error;
constexpr auto W = BuildSeverity::Warning;
constexpr auto N = BuildSeverity::Note;

TEST(BuildMessage, ReadsThePlacesThatCompilersWrite)
{
    const struct {
        const char *line;
        const char *file;
        int lineNumber;
        int column;
        BuildSeverity severity;
    } cases[] = {
        // gcc and the kit's compiler: colons
        {"src/main.c:12:5: error: 'x' undeclared", "src/main.c", 12, 5, E},
        {"main.c:7: warning: implicit declaration of function 'beep'", "main.c", 7, 0, W},
        {"main.c:3:1: note: declared here", "main.c", 3, 1, N},
        {"Z:\\home\\ann\\Demo\\src\\main.c:4: error: syntax error", "Z:\\home\\ann\\Demo\\src\\main.c", 4, 0, E},
        {"Z:\\home\\ann\\My Projects\\Demo\\src\\main.c:9:2: warning: unused",
         "Z:\\home\\ann\\My Projects\\Demo\\src\\main.c", 9, 2, W},
        {"main.c:22: undeclared identifier `y'", "main.c", 22, 0, E},
        {"makefile:14: *** missing separator.  Stop.", "makefile", 14, 0, E},
        {"/home/ann/Demo/src/main.c:1:", "/home/ann/Demo/src/main.c", 1, 0, E},
        {"main.c:5: error: call f(1): bad", "main.c", 5, 0, E},
        {"main.c:8:3: error: x\r", "main.c", 8, 3, E},
        // Microsoft-style: parentheses
        {"main.c(12): error C2065: 'x': undeclared identifier", "main.c", 12, 0, E},
        {"C:\\Program Files\\Cybiko\\inc\\cywin.h(45,7) : warning C4001: comment",
         "C:\\Program Files\\Cybiko\\inc\\cywin.h", 45, 7, W},
        {"src\\util.c(3) : error: redefinition", "src\\util.c", 3, 0, E},
        // where an error came from
        {"In file included from src/main.c:3:", "src/main.c", 3, 0, N},
        {"                 from inc/a.h:2,", "inc/a.h", 2, 0, N},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<BuildMessage> message = parseBuildMessage(QString::fromUtf8(c.line));
        // The optional is read below, so a line that was not recognised must end the test here;
        // the trace names that line.
        ASSERT_TRUE(message);
        EXPECT_EQ(message->file, QString::fromUtf8(c.file));
        EXPECT_EQ(message->line, c.lineNumber);
        EXPECT_EQ(message->column, c.column);
        EXPECT_EQ(message->severity, c.severity);
    }
}

TEST(BuildMessage, LinesThatOnlyLookLikeOneAreNone)
{
    for (const char *line : {
             "",
             "make: *** [all] Error 1",
             "vmake: error: no rule to make target new",
             "Build started at 12:30:45 on 2024-01-02",
             "Time: 12:30:45",
             "see http://example.com:8080: for help",
             "Error(s): 0",
             "warning(3): too many",
             "printf(\"x.c(1): error\");",
             "main.c:0: error: line zero",
             "main.c:x: error",
             "   12 |   int x",
             "C:\\kit\\bin\\vcc1.exe: fatal: cannot open",
             "1 error, 0 warnings",
         }) {
        EXPECT_FALSE(parseBuildMessage(QString::fromUtf8(line))) << line;
    }
}

// A Wine prefix whose C: drive is its drive_c folder and whose Z: is the root, and a project.
class BuildPathMapperTest : public ::testing::Test {
protected:
    BuildPathMapperTest()
    {
        QDir root(env.root());
        root.mkpath(QStringLiteral("wine/dosdevices"));
        root.mkpath(QStringLiteral("wine/drive_c/Cybiko/inc"));
        // The link's target is relative, so it is resolved from the dosdevices folder and leads to
        // wine/drive_c.
        QFile::link(QStringLiteral("../drive_c"), env.path(QStringLiteral("wine/dosdevices/c:")));
        QFile::link(QStringLiteral("/"), env.path(QStringLiteral("wine/dosdevices/z:")));
        root.mkpath(QStringLiteral("My Projects/Demo/src"));
        for (const char *file :
             {"wine/drive_c/Cybiko/inc/cywin.h", "My Projects/Demo/src/main.c", "My Projects/Demo/top.c"})
            writeFile(env.path(QString::fromLatin1(file)), "int x;\r\n");
    }
    QString project() const { return env.path(QStringLiteral("My Projects/Demo")); }
    // Takes its path by value because replace() changes the string in place. /tmp/a.c becomes
    // Z:\tmp\a.c.
    static QString windows(QString path) { return QStringLiteral("Z:") + path.replace(u'/', u'\\'); }

    TestEnvironment env;
};

TEST_F(BuildPathMapperTest, WindowsPathsAndBareNamesBecomeTheFilesOnThisMachine)
{
    const BuildPathMapper mapper(project(), env.path(QStringLiteral("wine")));
    // The mapper gives canonical paths for files that exist, so the expected path must be
    // canonical too, in case the test folder is itself reached through a link.
    const QString main = QFileInfo(project() + QStringLiteral("/src/main.c")).canonicalFilePath();
    // Letter case is ignored as on Windows, so /SRC/Main.C still finds src/main.c, and a bare
    // main.c is found in src although it is not in the project's top folder. In the "z:/" row,
    // mid(1) drops the leading slash that the drive already brings. An empty result means that
    // there is no local path.
    const struct {
        QString written;
        QString expected;
    } cases[] = {
        {windows(main), main},
        {windows(QString(main).replace(QStringLiteral("/src/main.c"), QStringLiteral("/SRC/Main.C"))), main},
        {QStringLiteral("z:/") + main.mid(1), main},
        {QStringLiteral("C:\\Cybiko\\inc\\cywin.h"),
         QFileInfo(env.path(QStringLiteral("wine/drive_c/Cybiko/inc/cywin.h"))).canonicalFilePath()},
        {main, main},
        {QStringLiteral("main.c"), main},
        {QStringLiteral("src\\main.c"), main},
        {QStringLiteral("SRC\\Main.c"), main},
        {QStringLiteral("top.c"), QFileInfo(project() + QStringLiteral("/top.c")).canonicalFilePath()},
        {QStringLiteral("gone.c"), project() + QStringLiteral("/gone.c")}, // missing: named where it would be
        {QStringLiteral("D:\\kit\\x.c"), QString()},                       // no such drive in the prefix
        {QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapper.localPath(c.written), c.expected) << c.written.toStdString();
}

TEST_F(BuildPathMapperTest, APrefixNotMadeYetStillHasTheRootAsZ)
{
    // The folder named here does not exist, so there are no drive links to read. Z: still leads to
    // the root, while C: has nowhere to lead and gives an empty path.
    const BuildPathMapper mapper(project(), env.path(QStringLiteral("no-prefix")));
    const QString main = QFileInfo(project() + QStringLiteral("/src/main.c")).canonicalFilePath();
    EXPECT_EQ(mapper.localPath(windows(main)), main);
    EXPECT_EQ(mapper.localPath(QStringLiteral("C:\\x.c")), QString());
}

} // namespace
