#pragma once

#include "app/main_window.h"
#include "platform/code_box.h"
#include "storage/project.h"
#include "storage/text_holder.h"
#include "support/window_set_test.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace vantrel::test {

// The window set with the main window shown and the folder for new C files pointing at a
// project's src folder.
class EditorTest : public WindowSetTest {
protected:
    EditorTest()
    {
        QDir(env.root()).mkpath(QStringLiteral("proj/src"));
        openProject().setSaveFolder(projectSrc());
        windows->mainWindow()->show();
    }

    QString projectSrc() const { return env.path(QStringLiteral("proj/src")); }

    QWidget *mainWindow() const { return windows->mainWindow(); }
    CodeBox *editor() const { return control<CodeBox>("MainWindow", "editor"); }
    QAction *item(const char *name) const { return control<QAction>("MainWindow", name); }
    QString editorText() const { return TextBox(editor(), TextBoxKind::Code).heldText(); }
    QDialog *saveFileDialog() const { return qobject_cast<QDialog *>(form("SaveFileWindow")); }
    // The open project's folders, as the project windows set them.
    Project &openProject() const { return windows->mainWindow()->project(); }
    // "Open a C File" on a file, the item enabled as by an open project.
    void openCFile(const QString &path)
    {
        item("openCFileItem")->setEnabled(true);
        dialogs.answerOpenFile(path);
        item("openCFileItem")->trigger();
    }
    // The edited document's path and state, which the caption and "Make" show.
    Document &document() const { return windows->mainWindow()->document(); }

    // Modal answers for the Save File dialog: type a name and click Save, or click Cancel.
    static std::function<void(QDialog *)> typeAndSave(const QString &name)
    {
        return [name](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("nameField"))->setText(name);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
        };
    }
    static std::function<void(QDialog *)> clickCancel()
    {
        return [](QDialog *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        };
    }
};

} // namespace vantrel::test
