/*
 * Keeps the three folders of the open project and announces each change by a signal, sent after
 * the field holds the new value.
 */
#include "project.h"

#include "platform/directory_list.h"
#include "platform/errors.h"

#include <QDir>

namespace vantrel {

Project::Project(QObject *parent) : QObject(parent), workingFolder_(QDir::currentPath()) {}

void Project::setFolder(const QString &folder)
{
    if (folder == folder_)
        return;
    folder_ = folder;
    emit folderChanged(folder_);
}

void Project::setSaveFolder(const QString &folder)
{
    if (folder == saveFolder_)
        return;
    saveFolder_ = folder;
    emit saveFolderChanged(saveFolder_);
}

void Project::setWorkingFolder(const QString &folder)
{
    if (!makeWorkingFolder(folder))
        throw folderNotFound(folder);
    // Read back from the process, not copied from the argument, so a relative folder is stored as
    // an absolute path.
    workingFolder_ = QDir::currentPath();
    emit workingFolderChanged(workingFolder_);
}

} // namespace vantrel
