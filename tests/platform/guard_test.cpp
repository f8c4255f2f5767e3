/*
 * Checks that exceptions thrown in guarded handlers end as message dialogs instead of reaching the
 * caller. Scripted dialogs supply the answers and record what was shown. The silent abort leaves a
 * handler in the same way but shows nothing. Guards made by connectGuarded wrap a handler each, so
 * one that fails doesn't stop the next one on the same signal.
 */
#include "platform/guard.h"

#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantrel;
using namespace vantrel::test;

TEST(HandlerGuard, ReportsErrorsAndSwallowsTheSilentAbort)
{
    ScriptedDialogs dialogs;
    // Two answers serve three guarded calls, because the third, the silent abort, must open no
    // dialog.
    dialogs.answerMessage().answerMessage();
    bool after = false;
    runGuarded(dialogs,
               [] { throw cannotCreateFile(QStringLiteral("/x/a.c"), QStringLiteral("Read-only file system")); });
    runGuarded(dialogs, [] { throw std::runtime_error("bad"); });
    runGuarded(dialogs, [&] {
        // Leaves the handler at once, so the assignment behind it never runs.
        abortSilently();
        after = true;
    });
    EXPECT_FALSE(after);
    // The size is asserted first because front() and back() need a dialog to refer to.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const ShownDialog &report = dialogs.shown().front();
    EXPECT_EQ(report.text, QStringLiteral("Cannot create file /x/a.c."));
    EXPECT_EQ(report.caption, QStringLiteral("Cybiko SDK"));
    EXPECT_EQ(report.icon, MessageIcon::Stop);
    EXPECT_EQ(report.buttons, MessageButtons::Ok);
    EXPECT_EQ(report.detail, QStringLiteral("Read-only file system")); // under the exact message
    // The guard ends the message with a full stop: "bad" is shown as "bad.".
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("bad."));
}

TEST(HandlerGuard, ConnectedHandlersTakeTheSignalsArgumentsOrNone)
{
    ScriptedDialogs dialogs;
    dialogs.answerMessage();
    QObject sender;
    QString received;
    int plainCalls = 0;
    // The name is stored before the throw, which proves that the argument arrived. Only this
    // handler fails, so one queued answer is enough.
    connectGuarded(dialogs, &sender, &QObject::objectNameChanged, &sender, [&](const QString &name) {
        received = name;
        throw Error(QStringLiteral("Refused %1").arg(name));
    });
    // Connected second and so called second. It takes no argument and still runs, since the first
    // handler's error is caught inside its own guard.
    connectGuarded(dialogs, &sender, &QObject::objectNameChanged, &sender, [&] { ++plainCalls; });
    sender.setObjectName(QStringLiteral("folderList"));
    EXPECT_EQ(received, QStringLiteral("folderList"));
    EXPECT_EQ(plainCalls, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("Refused folderList."));
}
