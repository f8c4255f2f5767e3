#include "editor/folder_opener.h"
#include "support/scripted_dialogs.h"

#include <optional>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

TEST(FolderOpener, OpenRaisesOnOpenFirstAndTheStateEventOnlyWhenSomethingOpens)
{
    const struct {
        const char *name;
        int state;
        QString command;
        QString events;
        std::optional<ShowCommand> opened;
    } cases[] = {
        {"normal", StateNormal, QStringLiteral("/proj"), QStringLiteral("Open,Normal"), ShowNormal},
        {"maximized", StateMaximized, QStringLiteral("/proj"), QStringLiteral("Open,Maximized"), ShowMaximized},
        {"minimized", StateMinimized, QStringLiteral("/proj"), QStringLiteral("Open,Minimized"), ShowMinimized},
        {"unknown state", 7, QStringLiteral("/proj"), QStringLiteral("Open"), std::nullopt},
        {"empty command", StateNormal, QString(), QStringLiteral("Open"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingShell shell;
        FolderOpener opener(shell);
        QStringList events;
        auto record = [&](const char *event) {
            return [&events, &opener, event](QObject *sender) {
                EXPECT_EQ(sender, &opener);
                events << QLatin1String(event);
            };
        };
        opener.onOpen = record("Open");
        opener.onShowNormal = record("Normal");
        opener.onShowMaximized = record("Maximized");
        opener.onShowMinimized = record("Minimized");
        opener.showState = static_cast<ShowState>(c.state);
        opener.command = c.command;
        opener.open();
        EXPECT_EQ(events.join(u','), c.events);
        ASSERT_EQ(shell.opened.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(shell.opened[0].target, c.command);
            EXPECT_EQ(shell.opened[0].show, *c.opened);
        }
    }
}

TEST(FolderOpener, ALongCommandReachesTheDesktopWhole)
{
    RecordingShell shell;
    FolderOpener opener(shell);
    for (int length : {255, 256, 277, 4000}) {
        shell.opened.clear();
        opener.command = QStringLiteral("/") + QString(length - 1, u'd');
        opener.open();
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened[0].target, opener.command) << length;
    }
}

} // namespace
