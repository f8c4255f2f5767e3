#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

class Forms;
class MainWindow;

// What the program was asked for on its command line. It is read before the application object is
// made, so that --help, --version and mistakes are answered without a display.
struct CommandLine {
    // True when the run ends at once with exitStatus: 0 with the text for standard output (help,
    // version), 2 with the message for standard error (a mistake in the arguments).
    bool endsRun = false;
    int exitStatus = 0;
    QString output;

    // The project to open, as a full path; empty for none.
    QString projectFolder;
    // The C file to open in it, as a full path; empty for none.
    QString cFile;
};

// Reads the program's arguments, the program's name first: --help, --version, and at most one
// project folder (a folder with make.bat and src) or one C file inside such a project. Relative
// paths count from the working folder. The paths are checked here, so that a mistake is told at
// once and nothing opens.
CommandLine readCommandLine(const QStringList &arguments);

// Opens what the command line names through the main window's own commands: the project as "Open
// a Project" does, then the file as "Open a C File" does. An error raises as those commands do.
void openFromCommandLine(const CommandLine &commandLine, Forms &forms, MainWindow &mainWindow);

} // namespace vantrel
