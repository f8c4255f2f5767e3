/*
 * Mounts a 256 KiB tmpfs over a folder, to be filled up or turned read-only, and detaches it on
 * destruction. A failed mount is only recorded, so a test checks mounted() before it calls fill(),
 * which would otherwise write to the disk underneath.
 */
#include "full_disk.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace vantrel::test {

FullDisk::FullDisk(const QString &folder) : folder_(folder)
{
    if (::geteuid() != 0) {
        reason_ = QStringLiteral("a full disk is made by mounting a small tmpfs, which needs root");
        return;
    }
    const QByteArray target = QFile::encodeName(folder);
    if (::mount("vantrel-test", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
        reason_ = QStringLiteral("mounting a tmpfs failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

FullDisk::~FullDisk()
{
    // MNT_DETACH succeeds even while a file in the folder is still open, where a plain unmount
    // fails as busy.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void FullDisk::makeReadOnly()
{
    ::mount("vantrel-test", QFile::encodeName(folder_).constData(), "tmpfs",
            MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr);
}

void FullDisk::fill()
{
    const QByteArray path = QFile::encodeName(folder_ + QStringLiteral("/.filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'f');
    // Ends at the first write that takes nothing, normally for want of space.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // The last partial page too, one byte at a time.
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

} // namespace vantrel::test
