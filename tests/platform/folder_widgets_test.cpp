/*
 * Checks three folder widgets against a temporary home folder: a file list filtered by a mask, a
 * drive box that remembers a folder for a drive, and an edit with a browse button. Signal spies
 * separate choices made by the user, which are reported, from a folder set by the program on the
 * drive box, which isn't. Dialog answers are queued before the button is triggered, because the
 * dialog takes its answer while it runs.
 */
#include "platform/directory_edit.h"
#include "platform/drive_combo_box.h"
#include "platform/file_list_box.h"
#include "support/test_environment.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Collects the shown texts in row order, so comparisons check the order as well as the contents.
QStringList entries(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

TEST(FileListBox, ShowsTheFilesMatchingItsMaskWhateverTheirCase)
{
    TestEnvironment env;
    // This folder and "make.bat.bak" only begin with the mask. Neither may be listed, since a mask
    // has to match the whole name.
    QDir(env.home()).mkpath(QStringLiteral("make.bat.d"));
    for (const char *name : {"Make.BAT", "make.bat.bak", "main.c", "main.h", "notes.txt"})
        writeFile(env.path(QStringLiteral("home/") + QLatin1String(name)), "x");

    FileListBox list;
    EXPECT_EQ(list.directory(), env.home());
    list.setMask(QStringLiteral("make.bat"));
    EXPECT_EQ(entries(list), QStringList{QStringLiteral("Make.BAT")});
    // A semicolon separates patterns, and a file is shown when one of them matches.
    list.setMask(QStringLiteral("*.c;*.h"));
    EXPECT_EQ(entries(list), (QStringList{QStringLiteral("main.c"), QStringLiteral("main.h")}));

    // A missing folder empties the list instead of throwing.
    list.setDirectory(env.path(QStringLiteral("missing")));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(QDir::currentPath(), env.home()); // listing moves no working folder
}

TEST(FileListBox, AClickOrAKeyChoosesAnEntry)
{
    TestEnvironment env;
    writeFile(env.path(QStringLiteral("home/a.bat")), "x");
    writeFile(env.path(QStringLiteral("home/b.bat")), "x");
    FileListBox list;
    list.setMask(QStringLiteral("*.bat"));
    list.show();
    QSignalSpy clicked(&list, &FileListBox::fileClicked);
    EXPECT_TRUE(list.fileName().isEmpty());

    // The click goes to the viewport, which receives a list's mouse events, at the middle of the
    // second row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list.fileName(), env.home() + QStringLiteral("/b.bat"));
    // Moving to another row by key counts as a choice just as a click does, so the signal comes a
    // second time.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(list.fileName(), env.home() + QStringLiteral("/a.bat"));
    QTest::keyClick(&list, Qt::Key_Up); // already at the top: nothing chosen anew
    EXPECT_EQ(clicked.count(), 2);
}

TEST(DriveComboBox, FollowsTheFolderAndOffersTheFolderLastUsedOnADrive)
{
    TestEnvironment env;
    DriveComboBox drives;
    // The expected drive is the root of the file system that holds the home folder, which need not
    // be "/".
    const QString root = QStorageInfo(env.home()).rootPath();
    EXPECT_EQ(drives.drive(), root);
    EXPECT_GE(drives.findData(QStringLiteral("/")), 0) << "the root file system is listed";

    QSignalSpy changed(&drives, &DriveComboBox::driveChanged);
    QDir(env.home()).mkpath(QStringLiteral("a"));
    drives.setDirectory(env.home() + QStringLiteral("/a"));
    EXPECT_EQ(changed.count(), 0);

    // Stands for the user picking the drive already shown. The folder offered is the one last set
    // on it, not the drive's root.
    emit drives.activated(drives.currentIndex());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), env.home() + QStringLiteral("/a"));

    // Once the remembered folder is gone, the same pick falls back to the drive's root.
    QDir(env.home()).rmdir(QStringLiteral("a"));
    emit drives.activated(drives.currentIndex());
    EXPECT_EQ(changed.at(1).at(0).toString(), root);
}

TEST(DirectoryEdit, TheButtonFillsInAConfirmedFolderAndReportsEveryClose)
{
    TestEnvironment env;
    ScriptedDialogs dialogs;
    DirectoryEdit edit(dialogs);
    // The field starts with a prompt, not a path, so the first dialog gets no start folder from
    // it.
    edit.setText(QStringLiteral("Select your Projects Directory"));
    QSignalSpy after(&edit, &DirectoryEdit::afterDialog);

    // This dialog ends without a confirmed folder: the signal still comes, with false, and the
    // prompt stays in the field.
    dialogs.answerFolder(QString());
    edit.browseButton()->trigger();
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after.at(0), (QVariantList{QString(), false}));
    EXPECT_EQ(edit.text(), QStringLiteral("Select your Projects Directory"));
    EXPECT_EQ(dialogs.shown().back().text, QString()) << "a text that is no folder gives no start";

    dialogs.answerFolder(env.root());
    edit.browseButton()->trigger();
    EXPECT_EQ(after.at(1), (QVariantList{env.root(), true}));
    EXPECT_EQ(edit.text(), env.root());

    // The field now holds a real folder, so this dialog starts there, and leaving it unconfirmed
    // keeps that folder.
    dialogs.answerFolder(QString());
    edit.browseButton()->trigger();
    EXPECT_EQ(dialogs.shown().back().text, env.root()) << "the dialog starts in the field's folder";
    EXPECT_EQ(edit.text(), env.root());
}

} // namespace
