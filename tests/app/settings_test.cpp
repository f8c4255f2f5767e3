#include "app/main_window.h"
#include "app/window_set.h"
#include "library/coding_catalog.h"
#include "platform/errors.h"
#include "platform/name_list_model.h"
#include "storage/ini_file.h"
#include "storage/list_section.h"
#include "storage/text_holder.h"
#include "support/test_environment.h"

#include "platform/name_list.h"
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// A settings file deleted while the program runs is written again whole at the next change: every
// list, the projects folder and the build settings, as the program knew them.
TEST_F(SettingsTest, AFileDeletedWhileRunningIsWrittenAgainWhole)
{
    writeFile(env.settingsFile(), "[PreCodingLists.ListBox1_Items]\r\nCount=2\r\nItem0=first\r\nItem1=second\r\n"
                                  "[Projectdirectory]\r\nDirectoryEdit1_Text=/home/me/projects\r\n"
                                  "[Build]\r\nCommand=./build.sh\r\n");
    auto windows = start();
    ASSERT_TRUE(QFile::remove(env.settingsFile()));
    windows->mainWindow()->catalog().add(1, QStringLiteral("added"));

    const IniFile written = settings();
    EXPECT_EQ(readList(written, codingListSection(0)),
              QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(readList(written, codingListSection(1)), QStringList{QStringLiteral("added")});
    EXPECT_EQ(written.value(u"Projectdirectory", u"DirectoryEdit1_Text"), QStringLiteral("/home/me/projects"));
    EXPECT_EQ(written.value(u"Build", u"Command"), QStringLiteral("./build.sh"));
    // And the lists shown are what they were.
    EXPECT_EQ(list(*windows, 1)->count(), 2);
}

// A settings file that is there but cannot be read is never written over in the run: the start
// says so, every change says it is not written, and the file keeps its bytes. The file is
// unreadable for the user the run acts as: as root, a file of another user that only its owner
// may read, seen by an ordinary user.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    const QByteArray kept = "[PreCodingLists.ListBox1_Items]\r\nCount=1\r\nItem0=mine\r\n[Build]\r\nCommand=x\r\n";
    writeFile(env.settingsFile(), kept);
    ::chmod(QFile::encodeName(env.settingsFile()).constData(), 0200);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // Root reads anything: the run acts as an ordinary user who may use the folders but not read
        // the file.
        for (QString folder = env.configFolder(); folder.startsWith(env.root()); folder = QFileInfo(folder).path())
            ::chmod(QFile::encodeName(folder).constData(), 0777);
        ::chmod(QFile::encodeName(env.root()).constData(), 0755);
        ASSERT_EQ(::setegid(65534), 0);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    {
        // At the start, and once at the close.
        dialogs.answerMessage().answerMessage();
        auto windows = start();
        windows->mainWindow()->catalog().list(0); // the built-in lists are shown
        try {
            windows->mainWindow()->catalog().add(0, QStringLiteral("new"));
            ADD_FAILURE() << "the file was written";
        } catch (const Error &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Unable to write to Vantrel.ini"));
            EXPECT_TRUE(error.detail().contains(QStringLiteral("not written over"))) << error.detail().toStdString();
        }
        windows->mainWindow()->close();
    }
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
    }
    ASSERT_GE(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Cannot open file %1.").arg(env.settingsFile()));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Unable to write to Vantrel.ini."));
    ::chmod(QFile::encodeName(env.settingsFile()).constData(), 0600);
    EXPECT_EQ(readFile(env.settingsFile()), kept);
}

} // namespace

namespace {

// What a save that was killed left beside the settings file goes at the next start; files of the
// user's with like names stay.
TEST_F(SettingsTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart)
{
    writeFile(env.settingsFile(), "[Build]\r\nCommand=x\r\n");
    const QString leftover = env.settingsFile() + QStringLiteral(".saving-Ab3dZ9");
    writeFile(leftover, "[PreCodingLists.ListBox1_Items]\r\nCount=1\r\n");
    const QStringList kept = {QStringLiteral(".saving-toolong"), QStringLiteral(".backup"),
                              QStringLiteral(".saving-ab_dz9"), QStringLiteral(".old")};
    for (const QString &suffix : kept)
        writeFile(env.settingsFile() + suffix, "mine");
    auto windows = start();
    EXPECT_FALSE(QFile::exists(leftover));
    for (const QString &suffix : kept)
        EXPECT_TRUE(QFile::exists(env.settingsFile() + suffix)) << suffix.toStdString();
    EXPECT_EQ(readFile(env.settingsFile()), QByteArray("[Build]\r\nCommand=x\r\n"));
}

} // namespace
