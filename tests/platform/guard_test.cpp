#include "platform/guard.h"

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantrel;
using namespace vantrel::test;

TEST(HandlerGuard, ReportsErrorsAndSwallowsTheSilentAbort)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessage().answerMessage();
    bool after = false;
    runGuarded(dialogs, [] { throw cannotCreateFile(QStringLiteral("/x/a.c")); });
    runGuarded(dialogs, [] { throw std::runtime_error("bad"); });
    runGuarded(dialogs, [&] {
        abortSilently();
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const ShownDialog &report = dialogs.shown().front();
    EXPECT_EQ(report.text, QStringLiteral("Cannot create file /x/a.c."));
    EXPECT_EQ(report.caption, QStringLiteral("Cybiko SDK"));
    EXPECT_EQ(report.icon, MessageIcon::Stop);
    EXPECT_EQ(report.buttons, MessageButtons::Ok);
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("bad."));
}
