#include "app/application.h"
#include "app/main_window.h"
#include "app/session_end.h"
#include "app/window_set.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/font_preload.h"
#include "platform/memory.h"
#include "platform/shell.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    vantrel::prepareHeap();
    vantrel::FontConfigurationPreload fonts;
    QApplication application(argc, argv);
    vantrel::setUpApplication();
    fonts.finish();

    vantrel::QtDialogs dialogs;
    vantrel::DesktopShell shell;
    try {
        vantrel::WindowSet windows(dialogs, shell);
        vantrel::TForm1 *mainWindow = windows.mainWindow();
        const vantrel::SessionEndWatcher sessionEnd([mainWindow] { mainWindow->saveUnsavedLists(); });
        mainWindow->show();
        QApplication::exec();
    } catch (const vantrel::Error &error) {
        dialogs.exceptionReport(error.message(), error.detail());
    }
    return 0;
}
