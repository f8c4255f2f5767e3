// The program's window set in a process of its own, as main() builds it, driven by lines on its
// standard input so that a test can end it as a user's session ends: killed, signalled, its X
// server gone. Each command answers on standard output and ends with "done":
//   add <type> <name>         Add Pre Coding: the name, no code, the type, Save
//   remove <type> <row>       Remove Pre Coding: the type, the row, Remove From List
//   delete <type> <row>       the same with Remove From List & Delete File
//   install <type> <package>  Install: load the package, Add, the type, Save
//   lists                     one line per type: "list <type>" and each name after a tab
//   open <C file>             the C file and its project, as the command line opens them
//   edit <file>               Edit a file: shown, File, Open, the file
//   type <box> <text>         types at the end of a box: "editor" (the C editor) or "file-editor"
//   text <box>                "text <box>" and the box's text with "\n" for its breaks; for the
//                             editor also "document <path> <saved 0/1>"
//   save                      File, Save
//   answer <yes|no>           the button the next question box is answered with (else its default)
//   offer                     the offer of the recovery copies that ended runs left
//   ping                      nothing: the answer shows that the window answers
//   exit                      File, Exit
// A message box is real; the driver reads it as a user would, prints "box <text>" and presses its
// default button.
#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/recovery_offer.h"
#include "app/session_end.h"
#include "app/window_set.h"
#include "editor/document.h"
#include "library/coding_catalog.h"
#include "platform/code_box.h"
#include "platform/dialogs.h"
#include "platform/name_list.h"
#include "platform/name_list_model.h"
#include "platform/shell.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

namespace {

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class DriverDialogs : public QtDialogs {
public:
    QString nextOpen;
    QMessageBox::StandardButton nextButton = QMessageBox::NoButton;

    Answer message(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                   MessageIcon icon, const QString &detail) override
    {
        // Read off the screen once the box is up: a box that never runs its loop is never seen.
        QTimer::singleShot(50, [button = std::exchange(nextButton, QMessageBox::NoButton)] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                say(QStringLiteral("box ") + box->text());
                box->done(button == QMessageBox::NoButton ? QMessageBox::Ok : button);
            }
        });
        return QtDialogs::message(parent, text, caption, buttons, icon, detail);
    }
    FileDialogResult openFile(const FileDialogRequest &) override { return {std::exchange(nextOpen, {}), {}}; }
};

class NoShell : public Shell {
public:
    bool open(const QString &, ShowCommand, const std::function<void()> &) override { return true; }
};

class Driver {
public:
    Driver(WindowSet &windows, DriverDialogs &dialogs) : windows_(windows), dialogs_(dialogs) {}

    void run(const QString &line)
    {
        const QStringList words = line.split(u' ');
        const QString command = words.value(0);
        const int type = words.value(1).toInt();
        if (command == QLatin1String("add")) {
            save(type, words.mid(2).join(u' '));
        } else if (command == QLatin1String("install")) {
            dialogs_.nextOpen = words.mid(2).join(u' ');
            windows_.form(QStringLiteral("LoadPackageWindow"))->show();
            button("LoadPackageWindow", "loadButton")->click();
            button("LoadPackageWindow", "addButton")->click();
            save(type, {});
        } else if (command == QLatin1String("remove") || command == QLatin1String("delete")) {
            windows_.form(QStringLiteral("RemoveCodingWindow"))->show();
            auto *types = windows_.control<QComboBox>(QStringLiteral("RemoveCodingWindow"), QStringLiteral("typeBox"));
            types->setCurrentIndex(-1);
            types->setCurrentIndex(type);
            windows_.control<NameList>(QStringLiteral("RemoveCodingWindow"), QStringLiteral("nameList"))
                ->setCurrentRow(words.value(2).toInt());
            button("RemoveCodingWindow", command == QLatin1String("remove") ? "removeButton" : "removeAndDeleteButton")
                ->click();
        } else if (command == QLatin1String("lists")) {
            for (int position = 0; position < 7; ++position)
                say(QStringLiteral("list %1\t").arg(position) +
                    windows_.mainWindow()->catalog().list(position).items().join(u'\t'));
        } else if (command == QLatin1String("open")) {
            const QString path = words.mid(1).join(u' ');
            openFromCommandLine(readCommandLine({QStringLiteral("vantrel"), path}), windows_, *windows_.mainWindow());
        } else if (command == QLatin1String("edit")) {
            dialogs_.nextOpen = words.mid(1).join(u' ');
            windows_.form(QStringLiteral("EditFileWindow"))->show();
            windows_.control<QAction>(QStringLiteral("EditFileWindow"), QStringLiteral("openItem"))->trigger();
        } else if (command == QLatin1String("type")) {
            const QByteArray text = words.mid(2).join(u' ').toUtf8();
            CodeBox *box = codeBox(words.value(1));
            box->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
            box->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()),
                               text.constData());
        } else if (command == QLatin1String("text")) {
            say(QStringLiteral("text ") +
                codeBox(words.value(1))->heldText().replace(QStringLiteral("\r\n"), u"\\n"_s));
            const Document &document = windows_.mainWindow()->document();
            if (words.value(1) == QLatin1String("editor"))
                say(QStringLiteral("document %1 %2").arg(document.path()).arg(int(document.isSaved())));
        } else if (command == QLatin1String("save")) {
            windows_.control<QAction>(QStringLiteral("MainWindow"), QStringLiteral("saveItem"))->trigger();
        } else if (command == QLatin1String("answer")) {
            dialogs_.nextButton = words.value(1) == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No;
        } else if (command == QLatin1String("offer")) {
            offerRecoveredChanges(windows_);
        } else if (command == QLatin1String("exit")) {
            say(QStringLiteral("done"));
            windows_.control<QAction>(QStringLiteral("MainWindow"), QStringLiteral("exitItem"))->trigger();
            return;
        }
        say(QStringLiteral("done"));
    }

private:
    CodeBox *codeBox(const QString &name) const
    {
        return name == QLatin1String("editor")
                   ? windows_.control<CodeBox>(QStringLiteral("MainWindow"), QStringLiteral("editor"))
                   : windows_.control<CodeBox>(QStringLiteral("EditFileWindow"), QStringLiteral("textBox"));
    }
    QPushButton *button(const char *form, const char *name) const
    {
        return windows_.control<QPushButton>(QString::fromLatin1(form), QString::fromLatin1(name));
    }
    // Add Pre Coding's Save under a type; a name, when given, replaces the one in the field.
    void save(int type, const QString &name)
    {
        windows_.form(QStringLiteral("AddCodingWindow"))->show();
        if (!name.isEmpty())
            windows_.control<QLineEdit>(QStringLiteral("AddCodingWindow"), QStringLiteral("nameField"))->setText(name);
        windows_.control<QComboBox>(QStringLiteral("AddCodingWindow"), QStringLiteral("typeBox"))
            ->setCurrentIndex(type);
        button("AddCodingWindow", "saveButton")->click();
    }

    WindowSet &windows_;
    DriverDialogs &dialogs_;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    setUpApplication();
    DriverDialogs dialogs;
    NoShell shell;
    SessionEndWatcher sessionEnd;
    {
        WindowSet windows(dialogs, shell);
        MainWindow *mainWindow = windows.mainWindow();
        sessionEnd.setSave([mainWindow] { mainWindow->saveForUnaskedEnd(); });
        mainWindow->show();
        Driver driver(windows, dialogs);
        QByteArray pending;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char bytes[4096];
            const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (got <= 0) {
                input.setEnabled(false);
                return;
            }
            pending.append(bytes, got);
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                driver.run(line);
            }
        });
        say(QStringLiteral("ready"));
        QApplication::exec();
        sessionEnd.setSave({});
    }
    say(QStringLiteral("ended"));
    return 0;
}
