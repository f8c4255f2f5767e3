#pragma once

#include "platform/dialogs.h"
#include "platform/shell.h"

#include <utility>

namespace vantrel::bench {

// The dialog service of the benchmarks: every message is answered OK, every open dialog with one
// file (none unless given), and nothing else is ever chosen.
class QuietDialogs : public Dialogs {
public:
    explicit QuietDialogs(QString openPath = {}) : openPath_(std::move(openPath)) {}
    Answer message(QWidget *, const QString &, const QString &, MessageButtons, MessageIcon, const QString &) override
    {
        return Answer::Ok;
    }
    FileDialogResult openFile(const FileDialogRequest &) override { return {openPath_, {}}; }
    FileDialogResult saveFile(const FileDialogRequest &) override { return {}; }
    QString chooseFolder(QWidget *, const QString &) override { return {}; }
    int execModal(QDialog *) override { return 0; }

private:
    QString openPath_;
};

// The desktop's "open", which the benchmarks never need to reach.
class NoShell : public Shell {
public:
    bool open(const QString &, ShowCommand, const std::function<void()> & = {}) override { return true; }
};

} // namespace vantrel::bench
