#pragma once

#include "app/window_set.h"
#include "platform/directory_edit.h"
#include "support/test_environment.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {

// A whole window set in a fresh working folder, with the project windows' controls at hand.
template <class Script = ScriptedDialogs>
class ProjectWindowsWith : public ::testing::Test {
protected:
    TestEnvironment env;
    Script dialogs;
    RecordingShell shell;
    std::unique_ptr<WindowSet> windows = std::make_unique<WindowSet>(dialogs, shell);

    template <class T = QWidget>
    T *control(const char *form, const char *name) const
    {
        return windows->control<T>(QString::fromLatin1(form), QString::fromLatin1(name));
    }
    QWidget *form(const char *name) const { return windows->form(QString::fromLatin1(name)); }

    QString command() const { return control<QObject>("TForm1", "Commander1")->property("Command").toString(); }

    // "New Project" through to Create: the folder dialog picks the projects directory.
    void createProject(const QString &projectsDirectory, const QString &name)
    {
        windows->showNonModal(QStringLiteral("TForm5"));
        dialogs.answerFolder(projectsDirectory);
        control<DirectoryEdit>("TForm5", "DirectoryEdit1")->browseButton()->trigger();
        control<QLineEdit>("TForm5", "Edit1")->setText(name);
        control<QPushButton>("TForm5", "Button1")->click();
    }

    // A projects directory below the test's folder, made on demand.
    QString projects() const
    {
        QDir().mkpath(env.path(QStringLiteral("projects")));
        return env.path(QStringLiteral("projects"));
    }
};

using ProjectWindows = ProjectWindowsWith<>;

} // namespace vantrel::test
