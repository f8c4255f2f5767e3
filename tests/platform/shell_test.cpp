/*
 * Runs the shell's folder opening against a scripted xdg-open, then checks the argument the script
 * received and whether the failure callback ran. Each exit status gets its own script, shell and
 * flag, but the file of recorded arguments is shared, so it is removed after each round.
 */
#include "platform/shell.h"
#include "support/fake_programs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The desktop's opener is waited for: its exit status says whether the folder opened.
TEST(DesktopShell, AnOpenerThatEndsWithAFailureIsHeardOf)
{
    TestEnvironment env;
    const QString folder = env.path(QStringLiteral("my proj"));
    QDir().mkpath(folder);
    for (int status : {0, 1, 4}) {
        SCOPED_TRACE(status);
        FakePrograms programs;
        programs.add(
            QStringLiteral("xdg-open"),
            QStringLiteral("printf '%s\\n' \"$@\" > '%1/opened'\nexit %2\n").arg(env.root()).arg(status).toUtf8());
        bool failed = false;
        DesktopShell shell;
        ASSERT_TRUE(shell.open(folder, ShowNormal, [&] { failed = true; }));
        // The opener's end arrives through the event loop; a success says nothing.
        if (status != 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return failed; }, 5000));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(env.path(QStringLiteral("opened"))); }, 5000));
            // A call that must not come cannot be waited for, so a late one gets 300 ms to show
            // up.
            QTest::qWait(300);
            EXPECT_FALSE(failed);
        }
        // The blank must arrive encoded: "my proj" ends as my%20proj.
        EXPECT_EQ(readFile(env.path(QStringLiteral("opened"))),
                  QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded).toUtf8() + '\n');
        QFile::remove(env.path(QStringLiteral("opened")));
    }
}

} // namespace
