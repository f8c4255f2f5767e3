/*
 * Drives the program's windows through the controls a user has, and checks first that a control
 * can be used, so that a flow fails at the step a user could not take. Most helpers look a control
 * up by form and name, then send it mouse or key events; menu items are triggered and combo boxes
 * set directly. The steps build on one another: a project is created, its fields filled, compiled
 * and saved, and restart() replaces the window set while the files on disk stay for the next run.
 */
#include "user_flow.h"

#include "app/main_window.h"
#include "platform/code_box.h"
#include "platform/directory_edit.h"
#include "platform/directory_list.h"
#include "platform/file_list_box.h"
#include "storage/text_holder.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace vantrel::test {

FileDialogResult FlowDialogs::openFile(const FileDialogRequest &request)
{
    // An empty request stands for the working folder at this moment, so it is resolved now; a
    // later change of folder would give another answer.
    openFileFolders << (request.directory.isEmpty() ? QDir::currentPath() : request.directory);
    return ScriptedDialogs::openFile(request);
}

UserFlow::UserFlow() { windows->mainWindow()->show(); }

void UserFlow::menu(const char *item)
{
    QAction *action = control<QAction>("MainWindow", item);
    // A failed ASSERT returns from this helper only: the calling flow runs on, with the failure
    // recorded.
    ASSERT_TRUE(action->isEnabled()) << item << " is greyed";
    action->trigger();
}

bool UserFlow::enabled(const char *item) const { return control<QAction>("MainWindow", item)->isEnabled(); }

void UserFlow::click(const char *formName, const char *button)
{
    auto *push = control<QPushButton>(formName, button);
    ASSERT_TRUE(push->isVisible()) << formName << " " << button << " is not on the screen";
    ASSERT_TRUE(push->isEnabled()) << formName << " " << button << " is greyed";
    QTest::mouseClick(push, Qt::LeftButton);
}

void UserFlow::typeInto(const char *formName, const char *field, const QString &text)
{
    auto *edit = control<QLineEdit>(formName, field);
    ASSERT_TRUE(edit->isVisible()) << formName << " " << field << " is not on the screen";
    edit->setFocus();
    // Clearing the field first makes an empty text leave it empty, since keyClicks() then types
    // nothing.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

CodeBox *UserFlow::editor() const { return control<CodeBox>("MainWindow", "editor"); }

QString UserFlow::editorText() const { return TextBox(editor(), TextBoxKind::Code).heldText(); }

QString UserFlow::caption() const { return windows->mainWindow()->windowTitle(); }

std::function<void(QDialog *)> UserFlow::saveFileAs(const QString &name)
{
    // The name is captured by value because the answer runs later, when the dialog is up and the
    // caller's string may be gone.
    return [name](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("nameField"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
    };
}

QStringList UserFlow::make()
{
    // Folders opened by earlier commands are dropped, so the result holds this run's alone. The
    // answer is queued before the menu item because the message comes up while the command runs.
    shell.opened.clear();
    dialogs.answerMessage();
    menu("makeItem");
    QStringList opened;
    for (const RecordingShell::Opened &o : shell.opened) {
        EXPECT_EQ(o.show, ShowNormal);
        opened << o.target;
    }
    return opened;
}

QString UserFlow::setUpProject(const QString &name)
{
    menu("newProjectItem");
    createProject(projects(), name);

    control<QComboBox>("ProgramInfoWindow", "programTypeBox")->setCurrentIndex(1); // "application"
    typeInto("ProgramInfoWindow", "desktopNameField", QStringLiteral("Demo Game"));
    typeInto("ProgramInfoWindow", "programNameField", QStringLiteral("demo"));
    typeInto("ProgramInfoWindow", "versionField", QStringLiteral("1.0.0"));
    typeInto("ProgramInfoWindow", "systemVersionField", QStringLiteral("1.2.53"));
    typeInto("ProgramInfoWindow", "copyrightField", QStringLiteral("(c) me"));
    click("ProgramInfoWindow", "compileButton");
    // The second compile starts from a changed version, so it has to replace what the first one
    // produced.
    typeInto("ProgramInfoWindow", "versionField", QStringLiteral("1.0.1"));
    click("ProgramInfoWindow", "compileButton");
    click("ProgramInfoWindow", "saveButton");
    return projects() + u'/' + name;
}

void UserFlow::openFolderInList(const QString &folder)
{
    auto *list = control<DirectoryList>("OpenProjectWindow", "folderList");
    ASSERT_TRUE(list->isVisible());
    const QStringList there = folder.split(u'/', Qt::SkipEmptyParts);
    // The loop ends on equal strings, so the folder must be spelled as directory() gives it. The
    // limit stops a double-click that leads nowhere from looping forever.
    for (int step = 0; list->directory() != folder; ++step) {
        ASSERT_LT(step, 64) << "cannot reach " << folder.toStdString();
        const QStringList here = list->directory().split(u'/', Qt::SkipEmptyParts);
        qsizetype common = 0;
        while (common < here.size() && common < there.size() && here[common] == there[common])
            ++common;
        // The list shows the root, each ancestor on its own row, then the subfolders.
        QListWidgetItem *entry = nullptr;
        // Off the path, go up to the deepest shared ancestor: from /tmp/a to /tmp/b/c one part is
        // shared, and row 1 is "tmp", as row 0 is the root.
        if (common < here.size()) {
            entry = list->item(int(common));
        } else {
            // On the path, go down one level: at /tmp the subfolders start at row 2, after the
            // root and "tmp", and "b" is looked for there.
            for (int row = int(here.size()) + 1; row < list->count() && !entry; ++row)
                if (list->item(row)->text().trimmed() == there[common])
                    entry = list->item(row);
        }
        ASSERT_NE(entry, nullptr) << "no entry on the way to " << folder.toStdString();
        // A row scrolled out of view has its rectangle outside the viewport, where the
        // double-click would miss it.
        list->scrollToItem(entry);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(entry).center());
    }
}

void UserFlow::clickMakeBat()
{
    auto *files = control<FileListBox>("OpenProjectWindow", "fileList");
    ASSERT_EQ(files->count(), 1);
    ASSERT_EQ(files->item(0)->text(), QStringLiteral("make.bat"));
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
}

void UserFlow::restart()
{
    // The old windows go before the new ones are built; assigning alone would have both sets alive
    // at once.
    windows.reset();
    dialogs.clearShown();
    dialogs.openFileFolders.clear();
    QDir::setCurrent(env.home());
    windows = std::make_unique<WindowSet>(dialogs, shell);
    windows->mainWindow()->show();
}

} // namespace vantrel::test
