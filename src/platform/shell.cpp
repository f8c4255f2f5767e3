#include "shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vantrel {

bool DesktopShell::open(const QString &target, ShowCommand)
{
    // File managers take no show state; a relative target is resolved against the working folder
    // as the shell would.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}

} // namespace vantrel
