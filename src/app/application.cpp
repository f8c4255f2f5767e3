#include "application.h"

#include "window_set.h"

#include "platform/program_style.h"

#include <QApplication>

namespace vantrel {

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setWindowIcon(programIcon());
    useProgramStyle();
    // The run ends when the main window closes, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace vantrel
