/*
 * Lists the folders from the root down to the open one, followed by the open folder's subfolders.
 * Setting a folder and activating an entry both go through open, which changes the process's
 * working folder, refills the list and then emits directoryChanged. They differ on failure:
 * setDirectory throws, while an activated entry only causes a refill.
 */
#include "directory_list.h"

#include "errors.h"

#include <QDir>
#include <QFileInfo>

namespace vantrel {

namespace {
constexpr int PathRole = Qt::UserRole;
}

DirectoryList::DirectoryList(QWidget *parent) : QListWidget(parent), directory_(QDir::currentPath())
{
    fill();
    // Runs inside Qt's event loop, where nothing may be thrown: a folder that went away meanwhile,
    // or that may not be entered, only refreshes the list.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // Either branch refills the list and so deletes item; it must not be used after this.
        if (!open(item->data(PathRole).toString()))
            fill();
    });
}

void DirectoryList::setDirectory(const QString &path)
{
    if (!open(path))
        throw folderNotFound(path);
}

bool makeWorkingFolder(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && QDir::setCurrent(QDir::cleanPath(info.absoluteFilePath()));
}

bool DirectoryList::open(const QString &path)
{
    if (!makeWorkingFolder(path))
        return false;
    // Read back from the process, so a relative path is stored in absolute form.
    directory_ = QDir::currentPath();
    fill();
    emit directoryChanged(directory_);
    return true;
}

void DirectoryList::fill()
{
    clear();
    QStringList ancestors;
    for (QDir dir(directory_);;) {
        ancestors.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    // Two spaces per level: for /usr/lib, "/" gets 0, "usr" 2, "lib" 4 and the subfolders 6.
    int depth = 0;
    for (const QString &ancestor : std::as_const(ancestors)) {
        const QString name = QDir(ancestor).isRoot() ? ancestor : QFileInfo(ancestor).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(PathRole, ancestor);
        ++depth;
    }
    // Must run before the subfolders are added, while the open folder is still the last row.
    if (count() > 0)
        setCurrentRow(count() - 1);
    const QDir current(directory_);
    const QStringList children = current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + child, this);
        item->setData(PathRole, current.absoluteFilePath(child));
    }
}

} // namespace vantrel
