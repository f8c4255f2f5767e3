#pragma once

#include "build_message.h"
#include "build_output_window.h"
#include "build_runner.h"
#include "build_settings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace vantrel {

class DocumentCommands;
class EditorHost;
class Forms;

// The Build menu's commands: runs the build command in the project folder (the folder "Make"
// opens), shows its output in "Build Output", finds the lines that name a place in a file and takes
// the user there. The command and the output window's placement are kept in the settings file.
class ProjectBuild : public QObject {
    Q_OBJECT
public:
    // A place the output named, with the output line (from 0) that named it.
    struct Found {
        int outputLine;
        BuildMessage message;
    };

    // settingsFile as the windows' state stores name it: a bare name lives in the configuration folder.
    ProjectBuild(Forms &forms, EditorHost &host, DocumentCommands &documents, const QString &settingsFile);
    ~ProjectBuild() override;

    // Saves the named, changed document, then runs the command; a build still running is stopped
    // first when the user agrees. Explains why it cannot run (no Wine or no 32-bit Wine with the
    // command that installs it, no program, no make.bat). When Wine's folder is not set up yet,
    // Wine sets it up first, and the output says so.
    void build();
    // Ends the build; during Wine's set-up, the build ends once the set-up has.
    void stop();
    // Asks whether to stop a running build before the program quits; true when none runs or the
    // user said Yes, and the build is then stopped (Wine's set-up goes on to its end on its own).
    bool stopForQuit();
    // Opens the file of the next (or previous) error or warning at its line, going round at the end.
    void nextError();
    void previousError();
    // Opens the place an output line (from 0) names; nothing for another line.
    void goToOutputLine(int line);
    // Lets the user change the command and stores it.
    void editCommand();

    bool running() const { return runner_.running(); }
    const std::vector<Found> &found() const { return found_; }
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    // Made by the first build; null before.
    BuildOutputWindow *outputWindow() const { return window_; }
    BuildSettings &settings() { return settings_; }

signals:
    void runningChanged(bool running);
    // Places were found in the output (or the list was emptied).
    void foundChanged(bool any);

private:
    BuildOutputWindow &showOutputWindow();
    void start(const QString &folder, const QString &command, const QString &program, const QStringList &arguments,
               bool setUpWineFirst);
    void placeOutputWindow(BuildOutputWindow &window);
    // Whether the output window stands where the user put it, not where the program did.
    bool userPlaced(const QRect &geometry) const;
    void takeLines(const QStringList &lines);
    // A line of the program's own under the output: counted as output, never taken for a place.
    void say(const QString &line);
    void whenWineSetUpEnded(int exitCode);
    void whenFinished(int exitCode, bool crashed, bool stopped);
    // Wine could not start in its folder (it cannot load kernel32.dll): offers to set it up again.
    void offerToSetUpWineAgain();
    void sayWhichToolsWineMissed();
    void showStatus(const QString &outcome = {});
    void walk(int step);
    void goTo(const Found &found);

    Forms &forms_;
    EditorHost &host_;
    DocumentCommands &documents_;
    BuildSettings settings_;
    BuildRunner runner_;
    QPointer<BuildOutputWindow> window_;
    QString folder_;
    QString command_;
    QElapsedTimer elapsed_;
    QTimer ticker_;
    int outputLines_ = 0;
    std::vector<Found> found_;
    int current_ = -1; // index into found_ of the place shown last
    int errors_ = 0;
    int warnings_ = 0;
    bool runsWine_ = false;
    bool stopAnnounced_ = false;
    // Whether anything but Wine's own "wine:" lines came out: a build whose Wine failed to start
    // prints nothing else.
    bool buildSpoke_ = false;
    // The kit's tools Wine's command interpreter did not find, in the order it said so.
    QStringList missingTools_;
    // Where the program put the output window; another place on hiding is the user's own.
    QRect automaticGeometry_;
};

} // namespace vantrel
