#include "project_opening.h"

#include "new_project_window.h"
#include "project_host.h"

#include "platform/forms.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

bool isProjectFolder(const QString &folder)
{
    return QFileInfo(folder + QStringLiteral("/make.bat")).isFile() &&
           QFileInfo(folder + QStringLiteral("/src")).isDir();
}

QString projectFolderAbove(const QString &file)
{
    for (QDir folder = QFileInfo(file).dir();;) {
        if (isProjectFolder(folder.path()))
            return folder.path();
        if (!folder.cdUp())
            return {};
    }
}

ProjectOpening existingProjectOpening(const QString &projectFolder)
{
    ProjectOpening opening;
    opening.projectFolder = projectFolder;
    opening.workingFolder = projectFolder + QStringLiteral("/src");
    opening.saveFolder = projectFolder;
    opening.makeFolder = projectFolder;
    opening.enableOpenCFile = true;
    return opening;
}

void openProject(Forms &forms, ProjectHost &host, const ProjectOpening &opening)
{
    if (!opening.workingFolder.isEmpty())
        host.setWorkingFolder(opening.workingFolder);
    if (opening.inWorkingFolder)
        opening.inWorkingFolder();
    if (opening.enableOpenCFile)
        host.setOpenCFileEnabled(true);
    if (!opening.saveFolder.isEmpty())
        forms.window<NewProjectWindow>().setSaveFolder(opening.saveFolder);
    if (!opening.makeFolder.isEmpty())
        host.setMakeFolder(opening.makeFolder);
    if (opening.enableEditor)
        host.setEditorEnabled(true);
    if (!opening.projectFolder.isEmpty())
        host.projectOpened(opening.projectFolder);
}

} // namespace vantrel
