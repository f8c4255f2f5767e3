/*
 * Runs the configured command in the project folder and turns its output into places the user can
 * step through. build() makes its checks before start() resets the per-build state and hands the
 * command to runner_; after that the runner's signals drive takeLines(), whenWineSetUpEnded() and
 * whenFinished(). outputLines_ numbers the output, and the entries of found_ keep the number of
 * their line, so the window and the found places share one numbering. walk() and goToOutputLine()
 * both end in goTo(), which maps the named path to a local file and shows the line in the editor.
 */
#include "project_build.h"

#include "build_command_dialog.h"
#include "build_output_placement.h"
#include "build_output_window.h"
#include "build_path_mapper.h"
#include "document_commands.h"
#include "editor_host.h"
#include "folder_opener.h"
#include "wine_setup.h"

#include "platform/code_box.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/project.h"
#include "storage/window_placement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vantrel {

namespace {

const QString MakeBat = QStringLiteral("make.bat");
// The advice given with both errors about the command itself: an empty one and one whose program
// is not found.
const QString ChangeTheCommand = QStringLiteral("Change the command in Build, \"Build Command...\".");
// The exit status of a Wine that cannot load kernel32.dll in its folder (status c0000135).
constexpr int WineCannotStart = 53;
// The main window's library side, left of the editor, with the window's left frame.
constexpr int LibrarySideWidth = 233 + WindowFrame.width() / 2;

// Joins a count and its noun: 1 gives "1 error", while 0 and 2 give "0 errors" and "2 errors".
QString counted(int count, const char *singular, const char *plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? singular : plural));
}

// The program to run, found as the system would find it: a path against the project folder, a
// bare name on the PATH. Empty when there is none that can be run.
QString findProgram(const QString &program, const QString &folder)
{
    // A relative path such as "./build.sh" is resolved against the project folder, not this
    // program's working folder; an absolute path passes through filePath() unchanged.
    if (program.contains(u'/')) {
        const QFileInfo file(QDir(folder).filePath(program));
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

// A file of the folder by its name in any letter case, as Windows finds it.
bool folderHolds(const QString &folder, const QString &name)
{
    // QDir leaves out hidden and system entries unless asked for them. The comparison ignores
    // case, so MAKE.BAT counts as make.bat on a case-sensitive file system too.
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString &entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

ProjectBuild::ProjectBuild(Forms &forms, EditorHost &host, DocumentCommands &documents, const QString &settingsFile)
    : forms_(forms), host_(host), documents_(documents), settings_(settingsFile)
{
    // One tick a second matches the whole seconds that showStatus() displays.
    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] { showStatus(); });
    connect(&runner_, &BuildRunner::linesRead, this, &ProjectBuild::takeLines);
    connectGuarded(forms.dialogs(), &runner_, &BuildRunner::wineSetUpEnded, this,
                   [this](int exitCode) { whenWineSetUpEnded(exitCode); });
    connectGuarded(forms.dialogs(), &runner_, &BuildRunner::finished, this,
                   [this](int exitCode, bool crashed, bool stopped) { whenFinished(exitCode, crashed, stopped); });
    // The window and the listeners leave the running state before the throw, because nothing after
    // it would run.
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
    // window_ is a QPointer and reads as null if the window was deleted first. The store runs
    // under runGuarded because an exception leaving a destructor would end the program.
    if (window_ && window_->isVisible() && userPlaced(window_->geometry()))
        runGuarded(forms_.dialogs(), [this] { settings_.storeOutputPlacement(window_); });
}

void ProjectBuild::build()
{
    // Asked before anything is saved or checked, so a No leaves all as it was. After a Yes the old
    // build is ended even if a check below then refuses the new one.
    if (running()) {
        const Answer answer =
            forms_.dialogs().message(window_ ? static_cast<QWidget *>(window_) : host_.mainWindow(),
                                     QStringLiteral("A build is still running. Stop it and build again?"),
                                     confirmationCaption(), MessageButtons::YesNo, MessageIcon::Question);
        if (answer != Answer::Yes)
            return;
        runner_.stopAndWait();
    }
    const QString folder = host_.project().folder();
    if (folder.isEmpty())
        throw Error(QStringLiteral("No project is open to build"),
                    QStringLiteral("Open a project or set up a new one first."));
    // Comes ahead of the checks of the command, so a changed document that has a name is written
    // even when the build is then refused.
    documents_.saveBeforeBuild();

    const QString command = settings_.command();
    // splitCommand() breaks at spaces outside double quotes: "wine cmd /c make.bat" gives the
    // program wine and three arguments, and a command of spaces alone gives an empty list.
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        throw Error(QStringLiteral("The build command is empty"), ChangeTheCommand);
    const QString named = arguments.takeFirst();
    const QString program = findProgram(named, folder);
    if (program.isEmpty()) {
        // The name as typed is tested, since the found path is empty here.
        if (isWine(named))
            throw Error(
                QStringLiteral("Building runs make.bat through Wine, which is not installed: ") +
                    wineInstallCommand(PackageArchitectures::ofThisMachine()),
                QStringLiteral("Or change the command in Build, \"Build Command...\", to run dosbox or a script "
                               "of your own."));
        throw Error(QStringLiteral("The build command's program %1 was not found").arg(named), ChangeTheCommand);
    }
    // Only an argument that is make.bat and nothing more, in any letter case, needs the file. One
    // such as "sub/make.bat" is passed on unchecked.
    for (const QString &argument : std::as_const(arguments))
        if (argument.compare(MakeBat, Qt::CaseInsensitive) == 0 && !folderHolds(folder, MakeBat))
            throw Error(QStringLiteral("The project folder %1 has no make.bat").arg(folder),
                        QStringLiteral("\"New Project\" writes one; \"Open a Project\" opens a project by its "
                                       "make.bat."));
    const bool wine = isWine(named);
    // Needs the path found above, not the name in the command, so it can come only after the
    // search for the program.
    if (wine && !missing32BitLoader(program).isEmpty())
        throw Error(QStringLiteral("Wine cannot run the kit's tools: its 32-bit part, wine32, is not installed"),
                    QStringLiteral("Add it with: ") + wine32InstallCommand(PackageArchitectures::ofThisMachine()));
    // Kept for whenFinished(), where exit status 53 has its special meaning only when Wine ran the
    // build.
    runsWine_ = wine;
    start(folder, command, program, arguments, wine && !wineFolderSetUp(winePrefix()));
}

void ProjectBuild::start(const QString &folder, const QString &command, const QString &program,
                         const QStringList &arguments, bool setUpWineFirst)
{
    // Kept until the next start(): showStatus() and goTo() read these, so a project or command
    // changed in the meantime does not alter how this build's output is shown or its paths are
    // mapped.
    folder_ = folder;
    command_ = command;
    // These are reset together: found_ holds numbers counted by outputLines_, and current_ is an
    // index into found_, so a leftover value in one would point to the wrong place in another.
    outputLines_ = 0;
    found_.clear();
    current_ = -1;
    errors_ = warnings_ = 0;
    stopAnnounced_ = false;
    buildSpoke_ = false;
    missingTools_.clear();
    host_.editor()->clearLineMarks();
    emit foundChanged(false);

    BuildOutputWindow &window = showOutputWindow();
    // Emptied in step with outputLines_, since lines are marked and shown in the window by that
    // count.
    window.clear();
    window.setRunning(true);
    // Must start before showStatus(), which reads it. That call shows "0 s" at once, as the ticker
    // first fires a second later.
    elapsed_.start();
    showStatus();
    ticker_.start();
    emit runningChanged(true);
    if (setUpWineFirst)
        say(QStringLiteral("Wine is setting up its folder %1 for the first time: this takes a minute and about "
                           "1 GB, once")
                .arg(shownPath(winePrefix())));
    // Started last, because the handlers of its signals use the counters, the window and the clock
    // set up above.
    runner_.start(program, arguments, folder, setUpWineFirst);
}

BuildOutputWindow &ProjectBuild::showOutputWindow()
{
    // Also makes a new window if the earlier one was deleted, as the QPointer is null then. The
    // connections are made here because they belong to that one window object.
    if (!window_) {
        window_ = new BuildOutputWindow(host_.mainWindow());
        Dialogs &dialogs = forms_.dialogs();
        connectGuarded(dialogs, window_.data(), &BuildOutputWindow::lineActivated, this,
                       [this](int line) { goToOutputLine(line); });
        connectGuarded(dialogs, window_.data(), &BuildOutputWindow::stopClicked, this, [this] { stop(); });
        connectGuarded(dialogs, window_.data(), &BuildOutputWindow::placementChanged, this,
                       [this](const QRect &geometry) {
                           // Only a place the user chose is kept; the program's own is worked out anew.
                           if (userPlaced(geometry))
                               settings_.storeOutputPlacement(window_);
                       });
    }
    // A window already in view stays where it is; a hidden one is placed before it is shown.
    if (!window_->isVisible())
        placeOutputWindow(*window_);
    Forms::showNonModal(window_);
    return *window_;
}

void ProjectBuild::placeOutputWindow(BuildOutputWindow &window)
{
    if (settings_.restoreOutputPlacement(&window)) {
        // A null rectangle marks the place as the user's own: userPlaced() then says true for
        // whatever geometry it is given, so later moves are stored as well.
        automaticGeometry_ = QRect();
        return;
    }
    QWidget *main = host_.mainWindow();
    const QScreen *screen = main->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(main->frameGeometry());
    const QRect frame = keptOnScreen(
        outputWindowFrame(main->frameGeometry(), LibrarySideWidth, area, window.size() + WindowFrame), main);
    // The frame's left, right and lower borders are alike; the title bar makes up the rest.
    const int border = WindowFrame.width() / 2;
    // Goes from the frame to the area inside it. With a WindowFrame 8 wide and 34 high, border is
    // 4: the left, right and lower edges come in by 4 and the top by 30.
    automaticGeometry_ = frame.adjusted(border, WindowFrame.height() - border, -border, -border);
    placeBeforeShowing(&window, automaticGeometry_);
}

bool ProjectBuild::userPlaced(const QRect &geometry) const
{
    // A window manager may shift a window by its border's width; a user moves it further.
    constexpr int Slack = 8;
    // All four edges are compared, so a resize counts as well as a move. With the right edge put
    // at 900, 908 still passes as the program's place and 909 is the user's.
    const QRect chosen = automaticGeometry_;
    return chosen.isNull() || std::abs(geometry.left() - chosen.left()) > Slack ||
           std::abs(geometry.top() - chosen.top()) > Slack || std::abs(geometry.right() - chosen.right()) > Slack ||
           std::abs(geometry.bottom() - chosen.bottom()) > Slack;
}

void ProjectBuild::stop()
{
    // Another Stop during the set-up reaches the runner again but does not repeat the line;
    // start() clears the flag for the next build.
    if (runner_.settingUpWine() && !stopAnnounced_) {
        stopAnnounced_ = true;
        say(QStringLiteral("The build stops once Wine has set up its folder: a set-up cut short leaves a folder "
                           "Wine cannot use."));
    }
    runner_.stop();
}

bool ProjectBuild::stopForQuit()
{
    if (!running())
        return true;
    const Answer answer =
        forms_.dialogs().message(host_.mainWindow(), QStringLiteral("A build is still running. Stop it and quit?"),
                                 confirmationCaption(), MessageButtons::YesNo, MessageIcon::Question);
    if (answer != Answer::Yes)
        return false;
    runner_.stopAndWait();
    return true;
}

void ProjectBuild::say(const QString &line)
{
    // Counted like a line of the build. Without this, places found later would be marked one line
    // too high in the window.
    ++outputLines_;
    if (window_)
        window_->appendLines({line});
}

void ProjectBuild::takeLines(const QStringList &lines)
{
    // The lines are first parsed and counted, then shown, and only then marked, since a mark needs
    // its line to be in the window.
    bool foundMore = false;
    // Captures the first word between the quotes: "Can't recognize 'tool -c a.c' as an internal or
    // external command" gives "tool". Static, so the pattern is built once.
    static const QRegularExpression unknownCommand(
        QStringLiteral("Can't recognize '\\s*([^\\s']+)[^']*' as an internal or external command"));
    for (const QString &line : lines) {
        // One other line, even an empty one, is enough to rule out the offer to set up Wine's
        // folder again. Lines added by say() do not pass through here and so do not count.
        if (!line.startsWith(QLatin1String("wine:")))
            buildSpoke_ = true;
        if (const QRegularExpressionMatch unknown = unknownCommand.match(line);
            unknown.hasMatch() && !missingTools_.contains(unknown.captured(1), Qt::CaseInsensitive))
            missingTools_.append(unknown.captured(1));
        if (const std::optional<BuildMessage> message = parseBuildMessage(line)) {
            // outputLines_ goes up only at the end of the loop body, so here it is still this
            // line's own number, counted from 0.
            found_.push_back({outputLines_, *message});
            // Each comparison adds 0 or 1. A note adds to neither count but stays in found_, so
            // its output line can still be activated.
            errors_ += message->severity == BuildSeverity::Error;
            warnings_ += message->severity == BuildSeverity::Warning;
            foundMore = foundMore || message->severity != BuildSeverity::Note;
        }
        ++outputLines_;
    }
    if (!window_)
        return;
    // The number of the batch's first line: when a batch of 5 brings the count to 40, it is 35.
    const int first = outputLines_ - int(lines.size());
    window_->appendLines(lines);
    // found_ is in rising order of lines, so the walk from its end can stop at the first place
    // from an earlier batch.
    for (auto place = found_.rbegin(); place != found_.rend() && place->outputLine >= first; ++place)
        window_->markLine(place->outputLine, place->message.severity);
    // A batch with notes alone is not announced, because walk() passes over notes.
    if (foundMore)
        emit foundChanged(true);
}

void ProjectBuild::whenWineSetUpEnded(int exitCode)
{
    const QString folder = shownPath(winePrefix());
    // Exit status 0 is not enough by itself: the folder is looked at again, so the failure line
    // may well name exit status 0.
    if (exitCode == 0 && wineFolderSetUp(winePrefix()))
        say(QStringLiteral("Wine has set up its folder %1.").arg(folder));
    else
        say(QStringLiteral("Wine could not set up its folder %1 (exit status %2).").arg(folder).arg(exitCode));
}

void ProjectBuild::whenFinished(int exitCode, bool crashed, bool stopped)
{
    ticker_.stop();
    // When both flags are set, stopped wins, so a build the user ended is not reported as ended by
    // a signal.
    QString outcome = stopped   ? QStringLiteral("stopped")
                      : crashed ? QStringLiteral("ended by a signal")
                                : QStringLiteral("exit status %1").arg(exitCode);
    sayWhichToolsWineMissed();
    showStatus(outcome);
    if (window_)
        window_->setRunning(false);
    emit runningChanged(false);
    // Comes last because the offer may call build(), which needs this build's end to have been
    // shown and announced. A script that exits with 53 after printing something of its own does
    // not lead here.
    if (runsWine_ && !stopped && !crashed && exitCode == WineCannotStart && !buildSpoke_)
        offerToSetUpWineAgain();
}

void ProjectBuild::sayWhichToolsWineMissed()
{
    for (const QString &tool : std::as_const(missingTools_))
        say(QStringLiteral("Wine did not find the kit's tool %1: install the kit into Wine's folder %2, or put "
                           "the kit's folder on Wine's PATH (see \"Building on Linux\" in Help, User Guide).")
                .arg(tool, shownPath(winePrefix())));
}

void ProjectBuild::offerToSetUpWineAgain()
{
    const QString prefix = winePrefix();
    // Worked out before the question, as it depends on the time: the name the user reads is then
    // the name used for the move.
    const QString aside = brokenPrefixName(prefix, QDateTime::currentDateTime());
    const Answer answer = forms_.dialogs().message(
        window_ ? static_cast<QWidget *>(window_) : host_.mainWindow(),
        QStringLiteral("Wine cannot start Windows programs in its folder %1: the folder is damaged, or was made "
                       "before Wine's 32-bit part was installed.")
            .arg(shownPath(prefix)),
        confirmationCaption(), MessageButtons::SetUpAgainNo, MessageIcon::Warning,
        QStringLiteral("Set Up Again moves the folder aside to %1, deleting nothing in it (Windows programs you "
                       "installed stay there), and lets Wine set up a new one; then the build runs again.")
            .arg(shownPath(aside)));
    if (answer != Answer::Yes)
        return;
    const QString cannotMove = QStringLiteral("Cannot move Wine's folder %1 aside to %2").arg(prefix, aside);
    // Checked first because rename() replaces an empty folder of that name without an error.
    if (QFileInfo::exists(aside))
        throw Error(cannotMove, QStringLiteral("A file of that name is there already."));
    // Renamed, never deleted: the user's Windows programs may be in it.
    if (::rename(QFile::encodeName(prefix).constData(), QFile::encodeName(aside).constData()) != 0) {
        // Copied at once, since later library calls may change errno.
        const int error = errno;
        throw Error(cannotMove, QString::fromLocal8Bit(std::strerror(error)));
    }
    // Goes through all the checks again. With the old folder moved away, a command that still runs
    // Wine gets the first-time set-up before the build.
    build();
}

void ProjectBuild::showStatus(const QString &outcome)
{
    if (!window_)
        return;
    // Whole seconds, cut off and not rounded: 2999 ms reads "2 s".
    const QString seconds = QStringLiteral("%1 s").arg(elapsed_.elapsed() / 1000);
    // One arg() call with both values fills the text in a single pass, so a "%2" within the
    // command stays as typed and is not replaced by the folder.
    const QString what = QStringLiteral("%1 in %2").arg(command_, QDir::toNativeSeparators(folder_));
    // No outcome means the build is still running; the error and warning counts appear only in the
    // final status.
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
            // Next and previous go on from the place activated here, even when it is a note.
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
    // Tries each place at most once, so a list of notes alone ends with nothing shown. The last
    // try is the current place itself, so a lone error is shown again. An empty list skips the
    // loop and with it the division by count.
    for (int tried = 1; tried <= count; ++tried) {
        // From before the first (or after the last) when nothing was shown yet.
        const int start = current_ >= 0 ? current_ : (step > 0 ? -1 : count);
        // Adding count again turns a negative remainder into an index. With 5 places, going back
        // from 0 gives -1 % 5 = -1, then 4; going back with nothing shown yet starts at 5 and also
        // gives 4.
        const int index = ((start + step * tried) % count + count) % count;
        if (found_[index].message.severity != BuildSeverity::Note) {
            // Set before goTo(), which can throw, so the next call moves past a place that could
            // not be opened.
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
    const QString path = BuildPathMapper(folder_, winePrefix()).localPath(found.message.file);
    if (path.isEmpty())
        throw Error(QStringLiteral("The build names %1, on a drive that Wine's prefix %2 does not have")
                        .arg(found.message.file, winePrefix()));
    // A file that is already the open document is not opened again, which keeps edits made since
    // the build.
    if (!documents_.isDocumentFile(path))
        documents_.openDocument(path);
    CodeBox *editor = host_.editor();
    const int line = std::min(found.message.line, editor->lines()) - 1;
    // Leaves one mark at most: that of the place being shown. A note gets no mark, but the editor
    // still goes to its line.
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
    // Takes effect with the next build(); a build already running keeps the command it was started
    // with.
    settings_.setCommand(dialog.command());
}

} // namespace vantrel
