/*
 * Turns the argument list into a checked request and later carries that request out.
 * readCommandLine returns at the first thing that settles the matter: a parse error, help,
 * version, a wrong path, or a usable folder or file. Results that stop the program are built by
 * ending and mistake; otherwise the full paths are filled in for openFromCommandLine, which needs
 * the windows to exist. A C file fills in both paths, its project's and its own.
 */
#include "command_line.h"

#include "main_window.h"

#include "project/project_opening.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace vantrel {

namespace {

// The parser's own option descriptions are left blank, so a new option has to be described here as
// well as registered in readCommandLine.
const QString HelpText =
    QStringLiteral("Usage: vantrel [PROJECT_FOLDER | FILE.c]\n"
                   "Keeps a library of C codings and sets up projects for the Cybiko C kit.\n"
                   "\n"
                   "Arguments:\n"
                   "  PROJECT_FOLDER  open the project in this folder (it holds make.bat and src),\n"
                   "                  as File, Open a Project does\n"
                   "  FILE.c          open the project the C file is in, then the file,\n"
                   "                  as File, Open a C File does\n"
                   "\n"
                   "Options:\n"
                   "  -h, --help      show this help and end\n"
                   "  -v, --version   show the version and end\n");

CommandLine ending(int status, const QString &output)
{
    CommandLine ended;
    ended.endsRun = true;
    ended.exitStatus = status;
    ended.output = output;
    return ended;
}

CommandLine mistake(const QString &message)
{
    return ending(2, QStringLiteral("vantrel: %1\nTry 'vantrel --help' for more information.\n").arg(message));
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOptions({help, version});
    // parse() only reports an error, where process() would print it and exit by itself. As this
    // check comes first, "--help --bogus" is a mistake with status 2, not a request for help.
    if (!parser.parse(arguments))
        return mistake(parser.errorText());
    if (parser.isSet(help))
        return ending(0, HelpText);
    if (parser.isSet(version))
        return ending(0, QStringLiteral("Vantrel %1\n").arg(QStringLiteral(VANTREL_VERSION)));

    const QStringList paths = parser.positionalArguments();
    CommandLine opening;
    if (paths.isEmpty())
        return opening;
    if (paths.size() > 1)
        return mistake(QStringLiteral("give one project folder or one C file, not %1 paths").arg(paths.size()));
    const QString given = paths.front();
    const QFileInfo info(given);
    // Tested before exists(), which is false for an empty path too and would lead to a message
    // with no name in it.
    if (given.isEmpty())
        return mistake(QStringLiteral("an empty argument is not a path"));
    if (!info.exists())
        return mistake(QStringLiteral("%1 does not exist").arg(given));
    // With /work/game as the working folder, src/../src/a.c becomes /work/game/src/a.c. Messages
    // still quote the path as it was typed.
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    if (info.isDir()) {
        if (!isProjectFolder(path))
            return mistake(
                QStringLiteral("%1 is not a project folder: it needs a make.bat and a src folder").arg(given));
        opening.projectFolder = path;
        return opening;
    }
    // The ending is compared with its case, so main.C is refused.
    if (!info.isFile() || !given.endsWith(QLatin1String(".c")))
        return mistake(QStringLiteral("%1 is not a C file (FILE.c)").arg(given));
    opening.projectFolder = projectFolderAbove(path);
    if (opening.projectFolder.isEmpty())
        return mistake(
            QStringLiteral("%1 is not inside a project (a folder with make.bat and src above it)").arg(given));
    opening.cFile = path;
    return opening;
}

void openFromCommandLine(const CommandLine &commandLine, Forms &forms, MainWindow &mainWindow)
{
    // The project comes first; if opening it raises an error, the file is not opened either.
    if (!commandLine.projectFolder.isEmpty())
        openProject(forms, mainWindow, existingProjectOpening(commandLine.projectFolder));
    if (!commandLine.cFile.isEmpty())
        mainWindow.documents().openDocument(commandLine.cFile);
}

} // namespace vantrel
