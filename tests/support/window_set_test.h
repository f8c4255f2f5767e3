#pragma once

#include "app/window_set.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantrel::test {

// A whole window set in a fresh home folder, with scripted dialogs and a recording shell.
template <class Script = ScriptedDialogs>
class WindowSetTestWith : public ::testing::Test {
protected:
    TestEnvironment env;
    Script dialogs;
    RecordingShell shell;
    std::unique_ptr<WindowSet> windows = std::make_unique<WindowSet>(dialogs, shell);

    template <class T = QWidget>
    T *control(const char *formName, const char *name) const
    {
        return windows->control<T>(QString::fromLatin1(formName), QString::fromLatin1(name));
    }
    QWidget *form(const char *name) const { return windows->form(QString::fromLatin1(name)); }
};

using WindowSetTest = WindowSetTestWith<>;

// The same with its members public, for tables whose rows drive the windows from outside the fixture.
class TableDrivenWindowSetTest : public WindowSetTest {
public:
    using WindowSetTest::control;
    using WindowSetTest::dialogs;
    using WindowSetTest::env;
    using WindowSetTest::form;
    using WindowSetTest::windows;
};

} // namespace vantrel::test
