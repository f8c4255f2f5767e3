#pragma once

#include "app/main_window.h"
#include "project/project_windows.h"

#include <QAction>
#include <QDialog>
#include <QStringList>

#include <functional>

class QPlainTextEdit;

namespace vantrel::test {

// Notes the working folder whenever a file dialog comes up: the program gives "Open a C File" no
// starting folder, so the working folder is where the user finds the project's files.
class FlowDialogs : public ScriptedDialogs {
public:
    QStringList openFileFolders;
    FileDialogResult openFile(const FileDialogRequest &request) override;
};

// The whole program, driven only as a user drives it: menu items, buttons, typing, and the
// answers to the dialogs that come up.
class UserFlow : public ProjectWindowsWith<FlowDialogs> {
protected:
    UserFlow();

    // A click on a menu item of the main window; a greyed item cannot be clicked.
    void menu(const char *item);
    bool enabled(const char *item) const;
    // A click on a button of a visible window.
    void click(const char *formName, const char *button);
    // Replaces a text field's text by typing.
    void typeInto(const char *formName, const char *field, const QString &text);
    QPlainTextEdit *editor() const;
    QString editorText() const;
    QString caption() const;

    // The answer to the modal "Save File" window: type a name, click "Save".
    static std::function<void(QDialog *)> saveFileAs(const QString &name);
    // "Make", its message answered; the folders the desktop was asked to open.
    QStringList make();

    // New Project, the folder dialog, Create, a program type, Compile twice, Save: the project
    // "projects/<name>" below the test's folder, returned.
    QString setUpProject(const QString &name);
    // Opens a folder in "OpenFile"'s folder list by double-clicking its way there.
    void openFolderInList(const QString &folder);
    // A click on the make.bat entry of "OpenFile"'s file list.
    void clickMakeBat();

    // Ends the run and starts a new one from the user's home folder.
    void restart();
};

} // namespace vantrel::test
