/*
 * Recognises project folders and applies an opening to the project and the main window. An opening
 * is a set of optional parts: empty folders, false flags and an unset callback are skipped, so a
 * caller fills in only what should change.
 */
#include "project_opening.h"

#include "project_host.h"

#include "storage/project.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

// Both are needed: a make.bat without a src folder beside it does not count.
bool isProjectFolder(const QString &folder)
{
    return QFileInfo(folder + QStringLiteral("/make.bat")).isFile() &&
           QFileInfo(folder + QStringLiteral("/src")).isDir();
}

QString projectFolderAbove(const QString &file)
{
    // For demo/src/main.c it tests demo/src, then demo, and so on upwards. The nearest match wins;
    // an empty string means there was none.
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

void openProject(Forms &, ProjectHost &host, const ProjectOpening &opening)
{
    Project &project = host.project();
    if (!opening.workingFolder.isEmpty())
        project.setWorkingFolder(opening.workingFolder);
    // Runs right after the working folder is set, so that relative paths count from there.
    if (opening.inWorkingFolder)
        opening.inWorkingFolder();
    if (opening.enableOpenCFile)
        host.setOpenCFileEnabled(true);
    if (!opening.saveFolder.isEmpty())
        project.setSaveFolder(opening.saveFolder);
    if (!opening.makeFolder.isEmpty())
        project.setFolder(opening.makeFolder);
    if (opening.enableEditor)
        host.setEditorEnabled(true);
    // Last, so that an opening that raises earlier is not reported as opened.
    if (!opening.projectFolder.isEmpty())
        host.projectOpened(opening.projectFolder);
}

} // namespace vantrel
