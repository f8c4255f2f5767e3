#include "app/main_window.h"
#include "app/window_set.h"
#include "library/coding_catalog.h"
#include "platform/name_list_model.h"
#include "storage/ini_file.h"
#include "storage/text_holder.h"
#include "support/test_environment.h"

#include "platform/name_list.h"
#include <QFile>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The coding lists travel through the settings file: read when the main window is first shown,
// written at each change and again when its close is accepted.
class SettingsTest : public ::testing::Test {
protected:
    TestEnvironment env;
    ScriptedDialogs dialogs;
    RecordingShell shell;

    std::unique_ptr<WindowSet> start()
    {
        auto windows = std::make_unique<WindowSet>(dialogs, shell);
        windows->mainWindow()->show();
        return windows;
    }
    static NameList *list(const WindowSet &windows, int number) { return windows.mainWindow()->codingList(number - 1); }
    IniFile settings() const { return IniFile::parse(QString::fromUtf8(readFile(env.settingsFile()))); }
};

TEST_F(SettingsTest, FirstRunShowsBuiltInListsAndClosingWritesThem)
{
    auto windows = start();
    EXPECT_EQ(list(*windows, 5)->count(), 34);
    EXPECT_TRUE(windows->mainWindow()->close());

    const IniFile ini = settings();
    const char *mainKeys[] = {"FormVersion", "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos", "Visible"};
    for (const char *key : mainKeys)
        EXPECT_TRUE(ini.value(u"PreCodingLists", QString::fromLatin1(key)).has_value()) << key;
    EXPECT_EQ(ini.value(u"PreCodingLists", u"Visible"), QStringLiteral("0"));
    EXPECT_EQ(ini.value(u"PreCodingLists.ListBox5_Items", u"Count"), QStringLiteral("34"));
    EXPECT_EQ(ini.value(u"PreCodingLists.ListBox5_Items", u"Item33"), QStringLiteral("vibrator"));
    EXPECT_FALSE(ini.hasSection(u"PreCodingLists.ListBox1_Items"));
    EXPECT_FALSE(ini.hasSection(u"Projectdirectory")); // that window was never shown
}

TEST_F(SettingsTest, TheExampleFileIsReadAndWrittenBack)
{
    QFile::copy(fixturePath(QStringLiteral("settings-example.ini")), env.settingsFile());
    {
        auto windows = start();
        EXPECT_EQ(list(*windows, 1)->items(), QStringList({QStringLiteral("hello"), QStringLiteral("beep")}));
        EXPECT_EQ(list(*windows, 5)->items(),
                  QStringList({QStringLiteral("appgen"), QStringLiteral("keybd"), QStringLiteral("timer")}));
        for (int other : {2, 3, 4, 6, 7})
            EXPECT_EQ(list(*windows, other)->count(), 0) << other;
        windows->mainWindow()->close();
    }
    const IniFile before =
        IniFile::parse(QString::fromUtf8(readFile(fixturePath(QStringLiteral("settings-example.ini")))));
    const IniFile after = settings();
    for (const char *section : {"PreCodingLists.ListBox1_Items", "PreCodingLists.ListBox5_Items"})
        for (const char *key : {"Count", "Item0", "Item1", "Item2"})
            EXPECT_EQ(after.value(QString::fromLatin1(section), QString::fromLatin1(key)),
                      before.value(QString::fromLatin1(section), QString::fromLatin1(key)))
                << section << " " << key;
    EXPECT_EQ(after.value(u"Projectdirectory", u"DirectoryEdit1_Text"), QStringLiteral("C:\\Projects"));
    EXPECT_EQ(after.value(u"Projectdirectory", u"NormPos"), QStringLiteral("373,310,651,457"));
}

TEST_F(SettingsTest, AnEmptiedListLeavesNoSectionAndComesBackBuiltIn)
{
    {
        auto windows = start();
        CodingCatalog &catalog = windows->mainWindow()->catalog();
        while (catalog.list(4).count() > 0)
            catalog.remove(4, 0);
        catalog.add(1, QStringLiteral("mine"));
        windows->mainWindow()->close();
    }
    EXPECT_FALSE(settings().hasSection(u"PreCodingLists.ListBox5_Items"));
    auto windows = start();
    EXPECT_EQ(list(*windows, 5)->count(), 34);
    EXPECT_EQ(list(*windows, 2)->items(), QStringList({QStringLiteral("mine")}));
}

TEST_F(SettingsTest, ListsAreKeptAtTheEndOfARunWithoutAClose)
{
    {
        auto windows = start();
        windows->mainWindow()->catalog().add(6, QStringLiteral("late"));
        EXPECT_EQ(settings().value(u"PreCodingLists.ListBox7_Items", u"Item0"), QStringLiteral("late"));
    }
    EXPECT_EQ(settings().value(u"PreCodingLists", u"Visible"), QStringLiteral("1"));
    EXPECT_EQ(settings().value(u"PreCodingLists.ListBox7_Items", u"Item0"), QStringLiteral("late"));
}

TEST_F(SettingsTest, AnUnwritableSettingsFileIsReportedAndTheRunStillEnds)
{
    writeFile(env.path(QStringLiteral("not-a-folder")), "x");
    qputenv("XDG_CONFIG_HOME", env.path(QStringLiteral("not-a-folder")).toUtf8());
    auto windows = start();
    dialogs.answerMessage();
    EXPECT_TRUE(windows->mainWindow()->close());
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Unable to write to Vantrel.ini.")}));
    EXPECT_EQ(dialogs.shown().back().detail, QStringLiteral("Not a directory"));
}

} // namespace
