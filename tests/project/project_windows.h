#pragma once

#include "app/main_window.h"
#include "platform/directory_edit.h"
#include "storage/project.h"
#include "support/window_set_test.h"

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
class ProjectWindowsWith : public WindowSetTestWith<Script> {
protected:
    using Base = WindowSetTestWith<Script>;
    using Base::dialogs;
    using Base::env;
    using Base::form;
    using Base::shell;
    using Base::windows;

    template <class T = QWidget>
    T *control(const char *formName, const char *name) const
    {
        return Base::template control<T>(formName, name);
    }

    // The open project's folder, which "Make" opens and Build runs in.
    QString projectFolder() const { return windows->mainWindow()->project().folder(); }

    // "Setup a new project" through to Create: the folder dialog picks the projects directory. The
    // one way the tests make a project; the whole-program flows build on it.
    void createProject(const QString &projectsDirectory, const QString &name)
    {
        windows->showNonModal(QStringLiteral("NewProjectWindow"));
        dialogs.answerFolder(projectsDirectory);
        control<DirectoryEdit>("NewProjectWindow", "projectsFolderField")->browseButton()->trigger();
        control<QLineEdit>("NewProjectWindow", "projectNameField")->setText(name);
        control<QPushButton>("NewProjectWindow", "createButton")->click();
    }

    // A projects directory below the test's folder, made on demand, as a canonical path.
    QString projects() const
    {
        QDir().mkpath(env.path(QStringLiteral("projects")));
        return QDir(env.path(QStringLiteral("projects"))).canonicalPath();
    }
};

using ProjectWindows = ProjectWindowsWith<>;

} // namespace vantrel::test
