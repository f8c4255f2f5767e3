#pragma once

#include "platform/dialogs.h"
#include "platform/shell.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

namespace vantrel::test {

enum class DialogKind { Message, OpenFile, SaveFile, Folder, Modal };

// What one dialog showed.
struct ShownDialog {
    DialogKind kind;
    QString text;    // message text, or the modal window's object name
    QString caption; // message caption, or the file dialog's title
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    FileDialogRequest request; // file dialogs only
    QString detail;            // message boxes only: the smaller print under the text
};

// Answers dialogs from a queue and records them. A dialog with no queued answer of its kind fails
// the test; so does an answer left unused when the script is destroyed.
class ScriptedDialogs : public Dialogs {
public:
    ~ScriptedDialogs() override;

    ScriptedDialogs &answerMessage(Answer answer = Answer::Ok);
    // An empty path cancels the dialog.
    ScriptedDialogs &answerOpenFile(const QString &path, const QString &selectedFilter = {});
    ScriptedDialogs &answerSaveFile(const QString &path, const QString &selectedFilter = {});
    ScriptedDialogs &answerFolder(const QString &folder);
    // Runs while the window is "modal"; the dialog's result code is what the action leaves.
    ScriptedDialogs &answerModal(std::function<void(QDialog *)> action);

    Answer message(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                   MessageIcon icon, const QString &detail = {}) override;
    FileDialogResult openFile(const FileDialogRequest &request) override;
    FileDialogResult saveFile(const FileDialogRequest &request) override;
    QString chooseFolder(QWidget *parent, const QString &startFolder) override;
    int execModal(QDialog *dialog) override;

    const std::vector<ShownDialog> &shown() const { return shown_; }
    // The texts of the message boxes shown so far.
    QStringList messages() const;
    bool finished() const { return script_.empty(); }
    void clearShown() { shown_.clear(); }

private:
    struct Step {
        DialogKind kind;
        Answer answer = Answer::Ok;
        QString path;
        QString filter;
        std::function<void(QDialog *)> modal;
    };
    Step next(DialogKind kind, const QString &what);

    std::deque<Step> script_;
    std::vector<ShownDialog> shown_;
};

// Records what the program asked the desktop to open; answers as a desktop that can, or cannot.
class RecordingShell : public Shell {
public:
    struct Opened {
        QString target;
        ShowCommand show;
        std::function<void()> failedLater; // what the program asked to hear when the opener fails
    };
    bool open(const QString &target, ShowCommand show, const std::function<void()> &failedLater = {}) override
    {
        opened.push_back({target, show, failedLater});
        return desktopCanOpen;
    }
    std::vector<Opened> opened;
    bool desktopCanOpen = true;
};

} // namespace vantrel::test
