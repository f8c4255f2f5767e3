/*
 * Offers the mounted volumes as drives and remembers the last folder set on each, keyed by the
 * volume's root path, so that picking a drive can lead back there. Picking one only emits
 * driveChanged; the remembered folder and the selection follow from setDirectory.
 */
#include "drive_combo_box.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace vantrel {

namespace {
constexpr int RootRole = Qt::UserRole;
}

DriveComboBox::DriveComboBox(QWidget *parent) : QComboBox(parent)
{
    refresh();
    setDirectory(QDir::currentPath());
    connect(this, &QComboBox::activated, this, [this](int index) {
        const QString root = itemData(index, RootRole).toString();
        // A drive with no remembered folder yields its own root.
        const QString folder = currentFolders_.value(root, root);
        // A remembered folder that went away falls back to the root, as a drive does.
        emit driveChanged(QFileInfo(folder).isDir() ? folder : root);
    });
}

QString DriveComboBox::drive() const { return currentIndex() < 0 ? QString() : currentData(RootRole).toString(); }

void DriveComboBox::setDirectory(const QString &folder)
{
    const QString root = QStorageInfo(folder).rootPath();
    if (root.isEmpty())
        return;
    currentFolders_.insert(root, folder);
    int index = findData(root, RootRole);
    // The volume may have been mounted since the last refresh. If it is still not listed
    // afterwards, index stays -1 and nothing is selected.
    if (index < 0) {
        refresh();
        index = findData(root, RootRole);
    }
    setCurrentIndex(index);
}

void DriveComboBox::refresh()
{
    const QString chosen = drive();
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo &a, const QStorageInfo &b) { return a.rootPath() < b.rootPath(); });
    // Keeps the box from emitting index changes while its rows are replaced and the choice is
    // restored.
    QSignalBlocker quiet(this);
    clear();
    for (const QStorageInfo &volume : std::as_const(volumes)) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString name = volume.displayName();
        const QString label = name == volume.rootPath() ? name : volume.rootPath() + QStringLiteral(" [") + name + u']';
        addItem(label, volume.rootPath());
    }
    // Rows may have shifted, so the choice is found again by root path; a volume that is gone
    // gives -1.
    setCurrentIndex(findData(chosen, RootRole));
}

void DriveComboBox::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

} // namespace vantrel
