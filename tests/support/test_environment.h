#pragma once

#include "scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vantrel {
class WindowSet;
}

namespace vantrel::test {

// A fresh temporary folder that is the working folder ("home", where the coding library lives),
// with a configuration folder and a data folder (where the desktop's trash is) of its own. HOME,
// WINEPREFIX and the other XDG folders point into it too, so that nothing a test runs (a build
// through Wine included) touches the real user's files; all are put back when the test ends.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString root() const { return dir_.path(); }
    QString home() const { return home_; }
    QString configFolder() const { return config_; }
    QString settingsFile() const { return config_ + QStringLiteral("/Vantrel.ini"); }
    // Where the desktop's trash keeps the files moved to it from the home folder's file system.
    QString trashFiles() const { return data_ + QStringLiteral("/Trash/files"); }
    // A path below the temporary folder.
    QString path(const QString &relative) const { return dir_.filePath(relative); }
    // Wine's folder for the test (WINEPREFIX); not made.
    QString winePrefix() const { return path(QStringLiteral("wine")); }

private:
    QTemporaryDir dir_;
    QString home_;
    QString config_;
    QString data_;
    QString previousFolder_;
    struct Variable {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Variable> previous_;
};

// Reads and writes whole files for assertions and fixtures.
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
QString fixturePath(const QString &name);

} // namespace vantrel::test
