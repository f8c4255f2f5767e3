#include "project_build.h"

#include "build_command_dialog.h"
#include "build_output_window.h"
#include "build_path_mapper.h"
#include "document_commands.h"
#include "editor_host.h"
#include "folder_opener.h"

#include "platform/code_box.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace vantrel {

namespace {

const QString MakeBat = QStringLiteral("make.bat");
const QString ChangeTheCommand = QStringLiteral("Change the command in Build, \"Build Command...\".");

QString counted(int count, const char *singular, const char *plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

// The program to run, found as the system would find it: a path against the project folder, a
// bare name on the PATH. Empty when there is none that can be run.
QString findProgram(const QString &program, const QString &folder)
{
    if (program.contains(u'/')) {
        const QFileInfo file(QDir(folder).filePath(program));
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

bool isWine(const QString &program)
{
    const QString name = QFileInfo(program).fileName();
    return name == QLatin1String("wine") || name == QLatin1String("wine64");
}

// A file of the folder by its name in any letter case, as Windows finds it.
bool folderHolds(const QString &folder, const QString &name)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

ProjectBuild::ProjectBuild(Forms &forms, EditorHost &host, DocumentCommands &documents, const QString &settingsFile)
    : forms_(forms), host_(host), documents_(documents), settings_(settingsFile)
{
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] { showStatus(); });
    connect(&runner_, &BuildRunner::linesRead, this, &ProjectBuild::takeLines);
    connectGuarded(forms.dialogs(), &runner_, &BuildRunner::finished, this,
                   [this](int exitCode, bool crashed, bool stopped) { whenFinished(exitCode, crashed, stopped); });
    connectGuarded(forms.dialogs(), &runner_, &BuildRunner::failedToStart, this, [this](const QString &reason) {
        ticker_.stop();
        showStatus(QStringLiteral("could not be started"));
        if (window_)
            window_->setRunning(false);
        emit runningChanged(false);
        throw Error(QStringLiteral("The build command %1 could not be started").arg(command_), reason);
    });
}

ProjectBuild::~ProjectBuild()
{
    if (window_ && window_->isVisible())
        runGuarded(forms_.dialogs(), [this] { settings_.setOutputPlacement(window_->geometry()); });
}

void ProjectBuild::build()
{
    if (running()) {
        const Answer answer =
            forms_.dialogs().message(window_ ? static_cast<QWidget *>(window_) : host_.mainWindow(),
                                     QStringLiteral("A build is still running. Stop it and build again?"),
                                     confirmationCaption(), MessageButtons::YesNo, MessageIcon::Question);
        if (answer != Answer::Yes)
            return;
        runner_.stopAndWait();
    }
    const QString folder = host_.folderOpener().command;
    if (folder.isEmpty())
        throw Error(QStringLiteral("No project is open to build"),
                    QStringLiteral("Open a project or set up a new one first."));
    documents_.saveBeforeBuild();

    const QString command = settings_.command();
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        throw Error(QStringLiteral("The build command is empty"), ChangeTheCommand);
    const QString named = arguments.takeFirst();
    const QString program = findProgram(named, folder);
    if (program.isEmpty()) {
        if (isWine(named))
            throw Error(
                QStringLiteral("Building runs make.bat through Wine, which is not installed: sudo apt install wine"),
                QStringLiteral("Or change the command in Build, \"Build Command...\", to run dosbox or a script "
                               "of your own."));
        throw Error(QStringLiteral("The build command's program %1 was not found").arg(named), ChangeTheCommand);
    }
    for (const QString &argument : std::as_const(arguments))
        if (argument.compare(MakeBat, Qt::CaseInsensitive) == 0 && !folderHolds(folder, MakeBat))
            throw Error(QStringLiteral("The project folder %1 has no make.bat").arg(folder),
                        QStringLiteral("\"New Project\" writes one; \"Open a Project\" opens a project by its "
                                       "make.bat."));
    start(folder, command, program, arguments);
}

void ProjectBuild::start(const QString &folder, const QString &command, const QString &program,
                         const QStringList &arguments)
{
    folder_ = folder;
    command_ = command;
    outputLines_ = 0;
    found_.clear();
    current_ = -1;
    errors_ = warnings_ = 0;
    wine32Missing_ = false;
    host_.editor()->clearLineMarks();
    emit foundChanged(false);

    BuildOutputWindow &window = showOutputWindow();
    window.clear();
    window.setRunning(true);
    elapsed_.start();
    showStatus();
    ticker_.start();
    emit runningChanged(true);
    runner_.start(program, arguments, folder);
}

BuildOutputWindow &ProjectBuild::showOutputWindow()
{
    if (!window_) {
        window_ = new BuildOutputWindow(host_.mainWindow());
        if (const std::optional<QRect> placement = settings_.outputPlacement())
            window_->setGeometry(*placement);
        else
            window_->move(host_.mainWindow()->geometry().bottomLeft() - QPoint(0, window_->height()));
        Dialogs &dialogs = forms_.dialogs();
        connectGuarded(dialogs, window_.data(), &BuildOutputWindow::lineActivated, this,
                       [this](int line) { goToOutputLine(line); });
        connectGuarded(dialogs, window_.data(), &BuildOutputWindow::stopClicked, this, [this] { stop(); });
        connectGuarded(dialogs, window_.data(), &BuildOutputWindow::placementChanged, this,
                       [this](const QRect &geometry) { settings_.setOutputPlacement(geometry); });
    }
    Forms::showNonModal(window_);
    return *window_;
}

void ProjectBuild::stop() { runner_.stop(); }

void ProjectBuild::takeLines(const QStringList &lines)
{
    bool foundMore = false;
    for (const QString &line : lines) {
        if (line.contains(QLatin1String("wine32 is missing")))
            wine32Missing_ = true;
        if (const std::optional<BuildMessage> message = parseBuildMessage(line)) {
            found_.push_back({outputLines_, *message});
            errors_ += message->severity == BuildSeverity::Error;
            warnings_ += message->severity == BuildSeverity::Warning;
            foundMore = foundMore || message->severity != BuildSeverity::Note;
        }
        ++outputLines_;
    }
    if (!window_)
        return;
    const int first = outputLines_ - int(lines.size());
    window_->appendLines(lines);
    for (auto place = found_.rbegin(); place != found_.rend() && place->outputLine >= first; ++place)
        window_->markLine(place->outputLine, place->message.severity);
    if (foundMore)
        emit foundChanged(true);
}

void ProjectBuild::whenFinished(int exitCode, bool crashed, bool stopped)
{
    ticker_.stop();
    QString outcome = stopped   ? QStringLiteral("stopped")
                      : crashed ? QStringLiteral("ended by a signal")
                                : QStringLiteral("exit status %1").arg(exitCode);
    showStatus(outcome);
    if (window_)
        window_->setRunning(false);
    emit runningChanged(false);
    if (wine32Missing_)
        throw Error(QStringLiteral("Wine cannot run the kit's tools: its 32-bit part, wine32, is not installed"),
                    QStringLiteral("Add it with: sudo dpkg --add-architecture i386 && sudo apt update && "
                                   "sudo apt install wine32:i386"));
}

void ProjectBuild::showStatus(const QString &outcome)
{
    if (!window_)
        return;
    const QString seconds = QStringLiteral("%1 s").arg(elapsed_.elapsed() / 1000);
    const QString what = QStringLiteral("%1 in %2").arg(command_, QDir::toNativeSeparators(folder_));
    if (outcome.isEmpty()) {
        window_->setStatus(QStringLiteral("Running %1: %2").arg(what, seconds));
        return;
    }
    window_->setStatus(QStringLiteral("%1: %2 after %3; %4, %5")
                           .arg(what, outcome, seconds, counted(errors_, "error", "errors"),
                                counted(warnings_, "warning", "warnings")));
}

void ProjectBuild::goToOutputLine(int line)
{
    for (size_t index = 0; index < found_.size(); ++index)
        if (found_[index].outputLine == line) {
            current_ = int(index);
            goTo(found_[index]);
            return;
        }
}

void ProjectBuild::nextError() { walk(+1); }

void ProjectBuild::previousError() { walk(-1); }

void ProjectBuild::walk(int step)
{
    const int count = int(found_.size());
    for (int tried = 1; tried <= count; ++tried) {
        // From before the first (or after the last) when nothing was shown yet.
        const int start = current_ >= 0 ? current_ : (step > 0 ? -1 : count);
        const int index = ((start + step * tried) % count + count) % count;
        if (found_[index].message.severity != BuildSeverity::Note) {
            current_ = index;
            goTo(found_[index]);
            return;
        }
    }
}

void ProjectBuild::goTo(const Found &found)
{
    if (window_)
        window_->showLine(found.outputLine);
    const QString path = BuildPathMapper(folder_, BuildPathMapper::userWinePrefix()).localPath(found.message.file);
    if (path.isEmpty())
        throw Error(QStringLiteral("The build names %1, on a drive that Wine's prefix %2 does not have")
                        .arg(found.message.file, BuildPathMapper::userWinePrefix()));
    if (!documents_.isDocumentFile(path))
        documents_.openDocument(path);
    CodeBox *editor = host_.editor();
    const int line = std::min(found.message.line, editor->lines()) - 1;
    editor->clearLineMarks();
    if (found.message.severity != BuildSeverity::Note)
        editor->markLine(line, found.message.severity == BuildSeverity::Error ? LineMark::Error : LineMark::Warning);
    editor->goToLine(line);
    Forms::showNonModal(host_.mainWindow());
    editor->setFocus();
}

void ProjectBuild::editCommand()
{
    BuildCommandDialog dialog(settings_.command(), host_.mainWindow());
    if (forms_.dialogs().execModal(&dialog) != QDialog::Accepted)
        return;
    settings_.setCommand(dialog.command());
}

} // namespace vantrel
