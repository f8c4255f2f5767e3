/*
 * Plays the user's part in tests: answers are queued beforehand, and each dialog the program asks
 * for takes the next one. The five overrides first record what was shown and then call next(),
 * which hands out the front step if its kind matches. Recording comes first so that an unexpected
 * dialog is listed too. The queue is shared by all kinds, so answers have to be queued in the
 * order in which the dialogs will appear.
 */
#include "scripted_dialogs.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace vantrel::test {

namespace {
const char *kindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message box";
    case DialogKind::OpenFile: return "open-file dialog";
    case DialogKind::SaveFile: return "save-file dialog";
    case DialogKind::Folder: return "folder dialog";
    case DialogKind::Modal: return "modal window";
    }
    return "dialog";
}
} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    for (const Step &step : script_)
        ADD_FAILURE() << "a scripted " << kindName(step.kind) << " was never shown";
}

ScriptedDialogs &ScriptedDialogs::answerMessage(Answer answer)
{
    script_.push_back({DialogKind::Message, answer, {}, {}, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerOpenFile(const QString &path, const QString &selectedFilter)
{
    script_.push_back({DialogKind::OpenFile, Answer::Ok, path, selectedFilter, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerSaveFile(const QString &path, const QString &selectedFilter)
{
    script_.push_back({DialogKind::SaveFile, Answer::Ok, path, selectedFilter, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFolder(const QString &folder)
{
    script_.push_back({DialogKind::Folder, Answer::Ok, folder, {}, {}});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerModal(std::function<void(QDialog *)> action)
{
    script_.push_back({DialogKind::Modal, Answer::Ok, {}, {}, std::move(action)});
    return *this;
}

ScriptedDialogs::Step ScriptedDialogs::next(DialogKind kind, const QString &what)
{
    // Only the front is compared. With a message and then an open-file answer queued, an open-file
    // call fails the test and returns a cancel with an empty path; both answers stay queued, so a
    // message box can still take the first.
    if (script_.empty() || script_.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": " << what.toStdString();
        return {kind, Answer::Cancel, {}, {}, {}};
    }
    Step step = std::move(script_.front());
    script_.pop_front();
    return step;
}

Answer ScriptedDialogs::message(QWidget *, const QString &text, const QString &caption, MessageButtons buttons,
                                MessageIcon icon, const QString &detail)
{
    shown_.push_back({DialogKind::Message, text, caption, buttons, icon, {}, detail});
    Step step = next(DialogKind::Message, text);
    // The step is used up all the same, but a box with nothing but OK cannot give another answer.
    if (buttons == MessageButtons::Ok)
        return Answer::Ok;
    return step.answer;
}

FileDialogResult ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    shown_.push_back({DialogKind::OpenFile, {}, request.title, MessageButtons::Ok, MessageIcon::None, request, {}});
    Step step = next(DialogKind::OpenFile, request.filter);
    // A path without a scripted filter returns the filter the request had preselected, as when the
    // user leaves it alone. Without a path, the scripted filter is returned as it is, normally
    // empty.
    return {step.path, step.filter.isEmpty() && !step.path.isEmpty() ? request.selectedFilter : step.filter};
}

FileDialogResult ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    shown_.push_back({DialogKind::SaveFile, {}, request.title, MessageButtons::Ok, MessageIcon::None, request, {}});
    Step step = next(DialogKind::SaveFile, request.filter);
    return {step.path, step.filter.isEmpty() && !step.path.isEmpty() ? request.selectedFilter : step.filter};
}

QString ScriptedDialogs::chooseFolder(QWidget *, const QString &startFolder)
{
    shown_.push_back({DialogKind::Folder, startFolder, {}, MessageButtons::Ok, MessageIcon::None, {}, {}});
    return next(DialogKind::Folder, startFolder).path;
}

int ScriptedDialogs::execModal(QDialog *dialog)
{
    shown_.push_back({DialogKind::Modal,
                      dialog->objectName(),
                      dialog->windowTitle(),
                      MessageButtons::Ok,
                      MessageIcon::None,
                      {},
                      {}});
    Step step = next(DialogKind::Modal, dialog->objectName());
    // No action means an unexpected window, or an empty function in the script; the window is then
    // not shown.
    if (!step.modal)
        return QDialog::Rejected;
    // Set beforehand, so that an action which neither accepts nor rejects counts as closing the
    // window. No nested event loop runs: show() returns at once and the action is called directly.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    step.modal(dialog);
    dialog->hide();
    return dialog->result();
}

QStringList ScriptedDialogs::messages() const
{
    QStringList texts;
    for (const ShownDialog &dialog : shown_)
        if (dialog.kind == DialogKind::Message)
            texts.append(dialog.text);
    return texts;
}

} // namespace vantrel::test
