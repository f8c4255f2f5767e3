#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/recovery_offer.h"
#include "app/session_end.h"
#include "app/window_set.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/memory.h"
#include "platform/shell.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

#include <cstdio>

int main(int argc, char *argv[])
{
    vantrel::prepareHeap();
    // Read before anything needs a display: --help, --version and mistakes end the run here.
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QFile::decodeName(argv[index]);
    const vantrel::CommandLine commandLine = vantrel::readCommandLine(arguments);
    if (commandLine.endsRun) {
        std::fputs(commandLine.output.toLocal8Bit().constData(), commandLine.exitStatus == 0 ? stdout : stderr);
        return commandLine.exitStatus;
    }

    // The command line is the program's own: Qt is given only the program's name, so that no path
    // is taken for one of its options.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    vantrel::setUpApplication();

    // From here on a signal or a log-out ends the run without a question, start-up messages included.
    vantrel::SessionEndWatcher sessionEnd;
    vantrel::QtDialogs dialogs;
    vantrel::DesktopShell shell;
    try {
        vantrel::WindowSet windows(dialogs, shell);
        vantrel::MainWindow *mainWindow = windows.mainWindow();
        sessionEnd.setSave([window = QPointer(mainWindow)] {
            if (window)
                window->saveForUnaskedEnd();
        });
        vantrel::runGuarded(dialogs, [&] { vantrel::openFromCommandLine(commandLine, windows, *mainWindow); });
        mainWindow->show();
        vantrel::runGuarded(dialogs, [&] { vantrel::offerRecoveredChanges(windows); });
        QApplication::exec();
    } catch (const vantrel::Error &error) {
        dialogs.exceptionReport(error.message(), error.detail());
    }
    return 0;
}
