#pragma once

#include "scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vantrel {
class WindowSet;
}

namespace vantrel::test {

// A fresh temporary folder that is the working folder ("home", where the coding library lives),
// with a configuration folder and a data folder (where the desktop's trash is) of its own; all are
// put back when the test ends.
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

private:
    QTemporaryDir dir_;
    QString home_;
    QString config_;
    QString data_;
    QString previousFolder_;
    QByteArray previousConfig_;
    QByteArray previousData_;
    bool hadConfig_;
    bool hadData_;
};

// Reads and writes whole files for assertions and fixtures.
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
QString fixturePath(const QString &name);

} // namespace vantrel::test
