// Saves a picture of every window of the program, filled with sample content, into the folder
// named on the command line: vantrel_screenshots <folder>. Run it under a virtual display
// (xvfb-run) to look at the layouts. It works in a throw-away home and configuration folder, so
// the user's settings and coding library are never touched.

#include "app/application.h"
#include "app/main_window.h"
#include "app/window_set.h"
#include "editor/build_output_window.h"
#include "editor/project_build.h"
#include "library/coding_catalog.h"
#include "library/coding_types.h"
#include "platform/code_box.h"
#include "platform/code_completion.h"
#include "platform/dialogs.h"
#include "platform/directory_list.h"
#include "platform/search_bar.h"
#include "platform/shell.h"
#include "project/project_opening.h"
#include "storage/file_io.h"
#include "storage/project.h"
#include "storage/text_holder.h"

#include "platform/name_list.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace vantrel;

namespace {

// Makes the parent folders first, so callers can name a file in a folder that does not exist yet.
void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    writeWholeFile(path, text);
}

// A small coding library and one project, so that the windows have something to show.
void prepareHome(const QString &home)
{
    for (const QString &type : codingTypeNames())
        QDir().mkpath(home + QStringLiteral("/Source/") + type);
    // A coding is a pair of files with the same base name: .SrcCde holds the code and .SrcCdei the
    // description.
    writeText(home + QStringLiteral("/Source/Cybiko/HelloWorld.SrcCde"),
              "struct module_t main_module;\r\n\r\nlong main(int argc, char *argv[], bool start)\r\n{\r\n"
              "  init_module(&main_module);\r\n  return 0L;\r\n}\r\n");
    writeText(home + QStringLiteral("/Source/Cybiko/HelloWorld.SrcCdei"),
              "The smallest program: sets up the main module and returns.\r\n");
    writeText(home + QStringLiteral("/Source/Cybiko/Beep.SrcCde"), "play_tone(60);\r\n");
    writeText(home + QStringLiteral("/Source/Cybiko/Beep.SrcCdei"), "One short tone.\r\n");
    writeText(home + QStringLiteral("/Projects/Demo/make.bat"), "@echo off\r\nvmake new -p2 %1\r\n");
    QDir().mkpath(home + QStringLiteral("/Projects/Demo/src"));
    QDir().mkpath(home + QStringLiteral("/Projects/Demo/res"));
    QDir().mkpath(home + QStringLiteral("/Projects/Demo/tmp"));
}

// Finds controls by the object names of their form and of themselves. It keeps a reference to the
// window set, so it must not outlive it.
class Filler {
public:
    explicit Filler(const WindowSet &windows) : windows_(windows) {}

    template <class T>
    T *get(const char *formName, const char *name) const
    {
        return windows_.control<T>(QString::fromLatin1(formName), QString::fromLatin1(name));
    }
    // Picks the setter by the control's real type: findChild() returns null when the named child
    // is not of the type asked for, so a line edit is tried first, then a code box, and what is
    // left must be a plain text edit. The form itself has to exist, as it is used without a test.
    void text(const char *formName, const char *name, const char *value) const
    {
        if (auto *edit =
                windows_.form(QString::fromLatin1(formName))->findChild<QLineEdit *>(QString::fromLatin1(name)))
            edit->setText(QString::fromUtf8(value));
        else if (auto *code =
                     windows_.form(QString::fromLatin1(formName))->findChild<CodeBox *>(QString::fromLatin1(name)))
            TextBox(code, TextBoxKind::PlainText).setText(QString::fromUtf8(value));
        else
            get<QPlainTextEdit>(formName, name)->setPlainText(QString::fromUtf8(value));
    }

private:
    const WindowSet &windows_;
};

void fillWindows(const WindowSet &windows, const QString &home)
{
    const Filler fill(windows);

    // Main window: a coding chosen in the panel, a document open in the editor.
    auto *cybiko = fill.get<NameList>("MainWindow", "cybikoList");
    // Filled directly, not through the catalog: the entries are there for the picture.
    cybiko->addItems({QStringLiteral("HelloWorld"), QStringLiteral("Beep")});
    cybiko->setCurrentRow(0);
    fill.text("MainWindow", "aboutBox", "The smallest program: sets up the main module and returns.");
    // No document is opened through the program, so the editor is switched on by hand and the
    // title set below. The src/main.c it names is never written.
    fill.get<CodeBox>("MainWindow", "editor")->setEnabled(true);
    fill.text("MainWindow", "editor",
              "#include <cybiko.h>\n\nstruct module_t main_module;\n\n"
              "long main(int argc, char *argv[], bool start)\n{\n  return 0L;\n}\n");
    windows.mainWindow()->setWindowTitle(home + QStringLiteral("/Projects/Demo/src/main.c"));

    fill.text("AddCodingWindow", "nameField", "Circle");
    fill.text("AddCodingWindow", "codeBox", "void circle(int x, int y, int r)\n{\n  /* draw */\n}");
    fill.text("AddCodingWindow", "descriptionBox", "Draws a circle of radius r around (x, y).");
    fill.get<QComboBox>("AddCodingWindow", "typeBox")->setCurrentIndex(3);

    // Signals between widgets of one thread normally run at once, so whatever the change of type
    // does to the name list is done before row 0 is chosen.
    fill.get<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(2);
    fill.get<NameList>("RemoveCodingWindow", "nameList")->setCurrentRow(0);

    fill.get<QComboBox>("ProgramInfoWindow", "programTypeBox")->setCurrentIndex(1);
    fill.text("ProgramInfoWindow", "desktopNameField", "Demo");
    fill.text("ProgramInfoWindow", "programNameField", "Demo");
    fill.text("ProgramInfoWindow", "versionField", "1.1.23");
    fill.text("ProgramInfoWindow", "systemVersionField", "1.2.53");
    fill.text("ProgramInfoWindow", "copyrightField", "(c) 2003 Somebody");
    // click() runs the button's handlers as a press by the user would.
    fill.get<QAbstractButton>("ProgramInfoWindow", "compileButton")->click();

    fill.text("SaveFileWindow", "nameField", "main");

    fill.get<CodeBox>("EditFileWindow", "textBox")->setLanguage(CodeLanguage::Makefile);
    fill.text("EditFileWindow", "textBox", "NAME = Demo\nOBJ = src/main.o\nRES = res/root.inf\n\nall : $(NAME).app\n");

    fill.get<DirectoryList>("OpenProjectWindow", "folderList")->setDirectory(home + QStringLiteral("/Projects/Demo"));

    // Both windows use the same object names for these three fields, so one loop fills them.
    for (const char *formName : {"LoadPackageWindow", "MakePackageWindow"}) {
        fill.text(formName, "nameField", "HelloWorld");
        fill.text(formName, "codeBox", "struct module_t main_module;\n\nlong main(int argc, char *argv[], bool start)");
        fill.text(formName, "descriptionBox", "The smallest program: sets up the main module and returns.");
    }
}

// A build of the sample project whose compiler finds a warning and an error: a script standing in
// for the kit's tools run through Wine.
bool saveBuildOutput(const WindowSet &windows, const QString &home, const QString &path)
{
    const QString project = home + QStringLiteral("/Projects/Demo");
    // Wine shows the Unix root as drive Z:, so a home of /tmp/x/home gives
    // Z:\tmp\x\home\Projects\Demo\src\main.c, the form in which a compiler under Wine would name
    // the file.
    const QString source = QStringLiteral("Z:") + QString(project + QStringLiteral("/src/main.c")).replace(u'/', u'\\');
    // The kit's tools as Wine would run them: a "wine" first on the PATH.
    const QString script = home + QStringLiteral("/bin/wine");
    // The shell's printf repeats its format for each argument, so this prints two lines. The text
    // goes through %s and not into the format, where the backslashes of the paths would be read as
    // escapes. The doubled backslashes are for C++: the script itself holds src\main.c.
    QByteArray text = "#!/bin/sh\nprintf '%s\\n' 'vmake new -p2' 'vcpp src\\main.c'\n";
    text += "printf '%s\\n' '" + source.toUtf8() + ":12: warning: implicit declaration of function play_tone'\n";
    text += "printf '%s\\n' '" + source.toUtf8() + ":17: undeclared identifier counter'\n";
    // The exit code 1 makes the script end as a failed make does.
    text += "printf '%s\\n' 'vmake: *** [tmp\\main.o] Error 1'\nexit 1\n";
    writeText(script, text);
    // Without the execute permission the PATH search would not run the script.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    MainWindow *main = windows.mainWindow();
    main->project().setFolder(project);
    ProjectBuild &build = main->build();
    // Must come before the build starts, so that "wine" is looked up in the sample's bin folder
    // first. The old PATH stays behind it, because the rest of the system's programs are still
    // needed. The change lasts until the process ends.
    qputenv("PATH", QFile::encodeName(home + QStringLiteral("/bin:")) + qgetenv("PATH"));
    build.build();
    // The build goes on while events are handled, so the loop keeps them flowing until it is no
    // longer running.
    while (build.running())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    BuildOutputWindow *output = build.outputWindow();
    output->resize(720, 220);
    // Lets the new size and the last output reach the window before it is drawn.
    QApplication::processEvents();
    const bool saved = output->grab().save(path);
    std::printf("%s %dx%d%s\n", qPrintable(path), output->width(), output->height(), saved ? "" : " (not saved)");
    output->hide();
    return saved;
}

// The main window with what shows above it (the completion list), as the screen shows them.
bool saveWithPopups(QWidget *window, const QString &path)
{
    QApplication::processEvents();
    // grab() draws a widget and its children only. A completion list is a window of its own, so it
    // has to be painted into the picture afterwards.
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    // Takes the other visible top-level windows, dialogs excepted. Each lands at its offset from
    // the main window: with the window at (100, 50) and a list at (180, 210), the list is drawn at
    // (80, 160). What reaches past the window's edge is cut off, since the picture keeps the
    // window's size.
    for (QWidget *shown : QApplication::topLevelWidgets())
        if (shown != window && shown->isVisible() && shown->isWindow() && shown->windowType() != Qt::Dialog)
            painter.drawPixmap(shown->mapToGlobal(QPoint(0, 0)) - origin, shown->grab());
    // Painting has to be finished before the pixmap is saved.
    painter.end();
    const bool saved = picture.save(path);
    std::printf("%s %dx%d%s\n", qPrintable(path), picture.width(), picture.height(), saved ? "" : " (not saved)");
    return saved;
}

// A coding with fields: highlighted in the preview, then inserted at the cursor in field mode; and
// the completion list that Ctrl+Space shows for the start of a coding's name.
bool saveFieldsAndCompletion(const WindowSet &windows, const QString &home, const QString &target)
{
    const QString basic = home + QStringLiteral("/Source/Basic/");
    // Field 1 stands in three places here, once with its default text i and twice as $1, so the
    // picture shows a repeated field.
    writeText(basic + QStringLiteral("ForLoop.SrcCde"), "for (${1:i} = 0; $1 < ${2:count}; $1++) {\r\n    $0\r\n}\r\n");
    writeText(basic + QStringLiteral("ForLoop.SrcCdei"),
              "A counting loop, with fields: type the variable's name once.\r\n");
    writeText(basic + QStringLiteral("FunctionSkeleton.SrcCde"),
              "${1:int} ${2:name}(${3:void})\r\n{\r\n    $0\r\n}\r\n");
    writeText(basic + QStringLiteral("FunctionSkeleton.SrcCdei"), "A function to fill in, with fields.\r\n");
    writeText(home + QStringLiteral("/Source/Custom/Format.SrcCde"), "/* format */\r\n");
    writeText(home + QStringLiteral("/Source/Custom/Format.SrcCdei"), "A comment that says what a format is.\r\n");
    MainWindow *main = windows.mainWindow();
    // The window set read its lists when it was first shown, so files written now are also added
    // to the catalog by hand. The numbers go with the folders used above: 0 with Basic, 1 with
    // Custom.
    main->catalog().add(0, QStringLiteral("ForLoop"));
    main->catalog().add(0, QStringLiteral("FunctionSkeleton"));
    main->catalog().add(1, QStringLiteral("Format"));
    windows.control<QTabWidget>(QStringLiteral("MainWindow"), QStringLiteral("typeTabs"))->setCurrentIndex(0);
    auto *list = windows.control<NameList>(QStringLiteral("MainWindow"), QStringLiteral("basicList"));
    // The last row but one; in a list of two this is row 0.
    list->setCurrentRow(list->count() - 2);
    auto *editor = windows.control<CodeBox>(QStringLiteral("MainWindow"), QStringLiteral("editor"));
    TextBox(editor, TextBoxKind::PlainText)
        .setText(QStringLiteral(
            "#include <cybiko.h>\n\nlong main(int argc, char *argv[], bool start)\n{\n  \n  return 0L;\n}\n"));
    // The window is shown before the editor is given the focus, as a hidden window cannot hold it.
    main->show();
    editor->setFocus();
    editor->setCursorPosition(4, 2);
    windows.control<QAction>(QStringLiteral("MainWindow"), QStringLiteral("insertAtCursorItem"))->trigger();
    bool saved = saveWithPopups(main, target + QStringLiteral("/MainWindow-fields.png"));

    TextBox(editor, TextBoxKind::PlainText)
        .setText(QStringLiteral(
            "#include <cybiko.h>\n\nlong main(int argc, char *argv[], bool start)\n{\n  fo\n  return 0L;\n}\n"));
    editor->setCursorPosition(4, 4);
    main->findChild<CodeCompletion *>(QStringLiteral("completion"))->show();
    saved &= saveWithPopups(main, target + QStringLiteral("/MainWindow-completion.png"));
    // Closes the list, which is a separate window, before the main window is hidden.
    editor->cancelList();
    main->hide();
    return saved;
}

// Shows a window just long enough to picture it. Events are handled before the grab, so that the
// layout has settled, and again after hiding, so that the next picture starts with this window
// gone. The line printed gives the size and says when the file could not be written.
bool save(QWidget *window, const QString &path)
{
    window->show();
    window->raise();
    QApplication::processEvents();
    const bool saved = window->grab().save(path);
    std::printf("%s %dx%d%s\n", qPrintable(path), window->width(), window->height(), saved ? "" : " (not saved)");
    window->hide();
    QApplication::processEvents();
    return saved;
}

// The main window's editor with the find and replace bar, after a Replace All.
bool saveSearchBar(const WindowSet &windows, const QString &path)
{
    CodeBox *editor = windows.control<CodeBox>(QStringLiteral("MainWindow"), QStringLiteral("editor"));
    windows.mainWindow()->show();
    editor->setFocus();
    // Goes through the menu action, so the bar opens in the way a user would open it.
    windows.control<QAction>(QStringLiteral("MainWindow"), QStringLiteral("replaceItem"))->trigger();
    editor->findField()->setText(QStringLiteral("main_module"));
    editor->searchBar()->replaceField()->setText(QStringLiteral("demo_module"));
    // Both fields must be filled by now. The sample text from fillWindows() contains main_module
    // once, so a single place changes.
    editor->searchBar()->findChild<QPushButton *>(QStringLiteral("ReplaceAllButton"))->click();
    const bool saved = save(windows.mainWindow(), path);
    // Takes the replacement back and hides the bar, because the pictures of fields and completion
    // use the same editor.
    editor->undo();
    editor->searchBar()->hide();
    return saved;
}

// The main window at a later start, with File's Recent Projects open: the menus are windows of
// their own, so the picture is taken from the screen.
bool saveRecentProjects(const QString &home, const QString &path)
{
    QtDialogs dialogs;
    DesktopShell shell;
    {
        // This first window set opens the projects and is destroyed at the end of the block,
        // before the second is made, as if the program had been closed and started again. Both use
        // the same configuration folder, through which the second learns of the projects.
        WindowSet windows(dialogs, shell);
        windows.mainWindow()->show();
        for (const char *name : {"Clock", "Snake", "Demo"}) {
            const QString project = home + QStringLiteral("/Projects/") + QLatin1String(name);
            // Demo exists already from prepareHome(): mkpath() accepts that, and its make.bat is
            // written again with the same text.
            QDir().mkpath(project + QStringLiteral("/src"));
            writeText(project + QStringLiteral("/make.bat"), "@echo off\r\nvmake new -p2 %1\r\n");
            openProject(windows, *windows.mainWindow(), existingProjectOpening(project));
        }
        windows.mainWindow()->hide();
    }
    WindowSet windows(dialogs, shell);
    MainWindow *main = windows.mainWindow();
    main->show();
    // In the corner of the screen the menus have room to open downwards and to the right.
    main->move(0, 0);
    QApplication::processEvents();
    auto *file = windows.control<QMenu>(QStringLiteral("MainWindow"), QStringLiteral("fileMenu"));
    auto *recent = windows.control<QMenu>(QStringLiteral("MainWindow"), QStringLiteral("recentProjectsMenu"));
    QMenuBar *bar = main->findChild<QMenuBar *>();
    // popup() returns at once, where exec() would wait for a choice. The geometry of File's title
    // is relative to the menu bar, so its lower left corner is mapped to the screen, and the menu
    // opens right below it.
    file->popup(bar->mapToGlobal(bar->actionGeometry(file->menuAction()).bottomLeft()));
    QApplication::processEvents();
    // Marks the entry as chosen, then opens its submenu at the entry's upper right corner, as
    // hovering would.
    file->setActiveAction(recent->menuAction());
    recent->popup(file->mapToGlobal(file->actionGeometry(recent->menuAction()).topRight()));
    // Showing and painting the menus can post further events, so several rounds are run before the
    // screen is read.
    for (int turn = 0; turn < 10; ++turn)
        QApplication::processEvents();
    const QRect frame = main->frameGeometry();
    // Window 0 means the screen itself, so whatever lies within the main window's frame is in the
    // picture, the menus and any title bar included. A menu that reached past the frame would be
    // cut off there.
    const bool saved =
        QGuiApplication::primaryScreen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path);
    std::printf("%s %dx%d%s\n", qPrintable(path), frame.width(), frame.height(), saved ? "" : " (not saved)");
    recent->hide();
    file->hide();
    main->hide();
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder for the pictures>\n", argv[0]);
        return 2;
    }
    // Made absolute before the working folder changes below: "pictures" given in /work must remain
    // /work/pictures and not land in the temporary folder, which is deleted at the end.
    const QString target = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QTemporaryDir sandbox;
    if (!sandbox.isValid() || !QDir().mkpath(target)) {
        std::fprintf(stderr, "cannot prepare the folders\n");
        return 1;
    }
    const QString home = sandbox.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    QDir().mkpath(sandbox.path() + QStringLiteral("/config"));
    // The environment is set and the samples are written before the application object and the
    // windows exist, so that nothing reads the user's own settings first.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(sandbox.path() + QStringLiteral("/config")));
    // The recent projects show below it as "~/Projects/...".
    qputenv("HOME", QFile::encodeName(home));
    QDir::setCurrent(home);
    prepareHome(home);

    QApplication application(argc, argv);
    setUpApplication();
    QtDialogs dialogs;
    DesktopShell shell;
    bool allSaved = true;
    {
        // The block destroys this window set before saveRecentProjects() makes its own.
        WindowSet windows(dialogs, shell);
        // The first show reads the stored lists; the samples go in after it.
        windows.mainWindow()->show();
        QApplication::processEvents();
        // The main window as it first opens: an empty editor that says where to begin.
        allSaved &= save(windows.mainWindow(), target + QStringLiteral("/MainWindow-start.png"));
        fillWindows(windows, home);
        for (const char *window :
             {"MainWindow", "AddCodingWindow", "RemoveCodingWindow", "ProgramInfoWindow", "NewProjectWindow",
              "SaveFileWindow", "EditFileWindow", "OpenProjectWindow", "LoadPackageWindow", "MakePackageWindow"}) {
            const QString name = QString::fromLatin1(window);
            // &= still evaluates the right side after a failure, so one picture that cannot be
            // saved does not stop the others. The exit code is 1 if any failed.
            allSaved &= save(windows.form(name), target + u'/' + name + QStringLiteral(".png"));
        }
        // The two sizeable windows, made larger: their boxes must follow the edges.
        for (const char *name : {"ProgramInfoWindow", "EditFileWindow"}) {
            QWidget *window = windows.form(QString::fromLatin1(name));
            window->resize(window->size() + QSize(160, 120));
            allSaved &= save(window, target + u'/' + QLatin1String(name) + QStringLiteral("-larger.png"));
        }
        // Comes before saveFieldsAndCompletion(), which replaces the editor's text with one that
        // has no main_module left to find.
        allSaved &= saveSearchBar(windows, target + QStringLiteral("/MainWindow-search.png"));
        allSaved &= saveBuildOutput(windows, home, target + QStringLiteral("/BuildOutput.png"));
        allSaved &= saveFieldsAndCompletion(windows, home, target);
        QDir::setCurrent(sandbox.path());
    }
    allSaved &= saveRecentProjects(home, target + QStringLiteral("/MainWindow-recent.png"));
    QDir::setCurrent(sandbox.path());
    return allSaved ? 0 : 1;
}
