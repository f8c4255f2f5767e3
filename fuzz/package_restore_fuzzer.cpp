// "Load" in the load window on any file: the package is read, shown in the window's real boxes and
// places the window. A file is either refused as no package or loaded;
// no other error shows, a list never has more lines than the file has bytes, the name field holds
// no blanks at its ends, and the window stays wholly on the screen's available area.
#include "fuzz_support.h"

#include "library/load_package_window.h"
#include "platform/code_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/shell.h"
#include "storage/ini_file.h"
#include "storage/text_holder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

using namespace vantrel;

// Answers every open dialog with the package file and stops the run on any report but the refusal
// of a file that holds no package.
class PackageDialogs : public Dialogs {
public:
    QString package;

    Answer message(QWidget *, const QString &text, const QString &, MessageButtons, MessageIcon,
                   const QString &) override
    {
        const QString refusal = QStringLiteral("\"%1\" is not a coding package.").arg(package);
        if (text != refusal)
            fuzz::fail("an unexpected message:", text);
        return Answer::Ok;
    }
    FileDialogResult openFile(const FileDialogRequest &) override { return {package, {}}; }
    FileDialogResult saveFile(const FileDialogRequest &) override { return {}; }
    QString chooseFolder(QWidget *, const QString &) override { return {}; }
    int execModal(QDialog *) override { return 0; }
};

class NoShell : public Shell {
public:
    bool open(const QString &, ShowCommand, const std::function<void()> & = {}) override
    {
        fuzz::fail("the shell was asked to open something");
        return false;
    }
};

struct LoadWindow {
    PackageDialogs dialogs;
    NoShell shell;
    Forms forms{dialogs, shell};
    LoadPackageWindow window{forms};
    LoadWindow()
    {
        dialogs.package = fuzz::scratchPath(QStringLiteral("package.pcp"));
        forms.add(&window);
    }
};

LoadWindow &loadWindow()
{
    fuzz::ensureApplication();
    static LoadWindow *made = new LoadWindow;
    return *made;
}

template <class Box>
qsizetype lineCount(Box *box, TextBoxKind kind)
{
    return TextBox(box, kind).lines().size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LoadWindow &load = loadWindow();
    LoadPackageWindow &window = load.window;
    auto *code = window.findChild<CodeBox *>(QStringLiteral("codeBox"));
    auto *description = window.findChild<QPlainTextEdit *>(QStringLiteral("descriptionBox"));
    auto *name = window.findChild<QLineEdit *>(QStringLiteral("nameField"));
    fuzz::check(code && description && name, "the load window lost a box");
    // Each input starts from the same window: centred, normal, at its own size, its boxes empty
    // (a refused package leaves them as they were, and what they held came from another input).
    window.setWindowState(Qt::WindowNoState);
    window.setCentresOnShow(true);
    window.move(0, 0);
    TextBox(code, TextBoxKind::Code).clear();
    TextBox(description, TextBoxKind::RtfDescription).clear();
    name->clear();

    fuzz::putFile(load.dialogs.package, fuzz::bytesOf(data, size));
    runGuarded(load.dialogs, [&] { window.onLoadClicked(); });

    fuzz::check(lineCount(code, TextBoxKind::Code) <= qsizetype(size) + 1 &&
                    lineCount(description, TextBoxKind::RtfDescription) <= qsizetype(size) + 1,
                "a list holds more lines than the file has bytes");
    fuzz::check(name->text() == trimControls(name->text()), "the name field kept blanks at its ends");
    const QRect outer(window.pos(), window.size() + WindowFrame);
    fuzz::check(window.screen()->availableGeometry().contains(outer), "a package put the window off the screen");
    return 0;
}
