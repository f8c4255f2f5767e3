#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace vantrel {

inline const QString &applicationTitle()
{
    static const QString title = QStringLiteral("Cybiko SDK");
    return title;
}

// The caption of the program's questions, spelt exactly as the program shows it.
inline const QString &confirmationCaption()
{
    static const QString caption = QStringLiteral("Confimation");
    return caption;
}

// SetUpAgainNo: a "Set Up Again" button answering Yes, and No, the default.
enum class MessageButtons { Ok, YesNo, YesNoCancel, SetUpAgainNo };
enum class MessageIcon { None, Information, Question, Warning, Stop };
enum class Answer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    QWidget *parent = nullptr;
    QString title;          // empty: the dialog's own title
    QString filter;         // Qt form: "C Source (*.c)" entries separated by ";;"
    QString defaultSuffix;  // without the dot
    QString selectedFilter; // the entry to preselect; empty: the first
    QString directory;      // empty: the working folder
};

struct FileDialogResult {
    QString path;           // empty when the user cancelled
    QString selectedFilter; // the filter entry the user confirmed with
    bool accepted() const { return !path.isEmpty(); }
};

// Every message box and file dialog of the program goes through this service, so that tests can
// answer them from a script instead of opening real dialogs.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // detail, when not empty, is shown in smaller print under the text.
    virtual Answer message(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                           MessageIcon icon, const QString &detail = {}) = 0;
    virtual FileDialogResult openFile(const FileDialogRequest &request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest &request) = 0;
    // The folder the user confirmed, or an empty text when cancelled.
    virtual QString chooseFolder(QWidget *parent, const QString &startFolder) = 0;
    // Runs a dialog window modally and returns its result code.
    virtual int execModal(QDialog *dialog) = 0;

    // A plain message with an OK button, captioned with the application title.
    void information(QWidget *parent, const QString &text);
    // The standard exception report: stop icon, OK, the application title, the message and ".",
    // and the detail under it.
    void exceptionReport(const QString &message, const QString &detail = {});
};

// The real dialogs, for the running program.
class QtDialogs : public Dialogs {
public:
    Answer message(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                   MessageIcon icon, const QString &detail = {}) override;
    FileDialogResult openFile(const FileDialogRequest &request) override;
    FileDialogResult saveFile(const FileDialogRequest &request) override;
    QString chooseFolder(QWidget *parent, const QString &startFolder) override;
    int execModal(QDialog *dialog) override;
};

} // namespace vantrel
