/*
 * Runs TCommander against a recording shell, so that a test can see which target and show mode
 * would have reached the desktop. The first test sets the handlers, the state and the command
 * before it calls Open, then compares the order of the events and the recorded opening. The second
 * reuses one commander for several command lengths and empties the record before each Open.
 */
#include "editor/commander.h"
#include "support/scripted_dialogs.h"

#include <optional>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

TEST(Commander, OpenRaisesOnOpenFirstAndTheStateEventOnlyWhenSomethingOpens)
{
    const struct {
        const char *name;
        int state;
        QString command;
        QString events;
        std::optional<ShowCommand> opened;
    } cases[] = {
        {"normal", opNormal, QStringLiteral("/proj"), QStringLiteral("Open,Normal"), ShowNormal},
        {"maximized", opMaximized, QStringLiteral("/proj"), QStringLiteral("Open,Maximized"), ShowMaximized},
        {"minimized", opMinimized, QStringLiteral("/proj"), QStringLiteral("Open,Minimized"), ShowMinimized},
        {"unknown state", 7, QStringLiteral("/proj"), QStringLiteral("Open"), std::nullopt},
        {"empty command", opNormal, QString(), QStringLiteral("Open"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingShell shell;
        TCommander commander(shell);
        QStringList events;
        // The handler keeps only the pointer to its name, so the name has to outlive it; a string
        // literal does.
        auto record = [&](const char *event) {
            return [&events, &commander, event](QObject *sender) {
                EXPECT_EQ(sender, &commander);
                events << QLatin1String(event);
            };
        };
        commander.OnOpen = record("Open");
        commander.OnShowNormal = record("Normal");
        commander.OnShowMaximized = record("Maximized");
        commander.OnShowMinimized = record("Minimized");
        commander.WindowState = static_cast<TWindowStatement>(c.state);
        commander.Command = c.command;
        commander.Open();
        EXPECT_EQ(events.join(u','), c.events);
        // Stops here on a wrong count, so that opened[0] is not read from an empty list.
        ASSERT_EQ(shell.opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(shell.opened[0].target, c.command);
            EXPECT_EQ(shell.opened[0].show, *c.opened);
        }
    }
}

TEST(Commander, ALongCommandReachesTheDesktopWhole)
{
    RecordingShell shell;
    TCommander commander(shell);
    // The slash counts towards the length: 255 is the slash and 254 letters.
    for (int length : {255, 256, 277, 4000}) {
        shell.opened.clear();
        commander.Command = QStringLiteral("/") + QString(length - 1, u'd');
        commander.Open();
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened[0].target, commander.Command) << length;
    }
}

} // namespace
