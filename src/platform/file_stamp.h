#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vantrel {

// What tells one state of a file from another without reading it: the file itself (device and
// node, so a file replaced by a rename counts as new), its size, and its modification and change
// times to the nanosecond.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;

    bool operator==(const FileStamp &) const = default;
};

struct StampedFile {
    FileStamp stamp;
    QByteArray bytes;
};

// The stamp of a regular file, or nothing when there is no such file or it cannot be examined.
std::optional<FileStamp> fileStamp(const QString &path);

// A folder held open, so that the files in it are reached by their names alone: reading thousands of
// files of one folder then walks the folder's path once. A folder that cannot be opened holds no files.
class OpenFolder {
public:
    explicit OpenFolder(const QString &path);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    const QString &path() const { return path_; }

private:
    friend std::optional<FileStamp> fileStamp(const OpenFolder &, const QByteArray &);
    friend std::optional<StampedFile> readStampedFile(const OpenFolder &, const QByteArray &, QString *);
    QString path_;
    int descriptor_ = -1;
    int openError_ = 0;
};

// The largest file the program reads: far more than any C file, coding or list a user keeps, and far
// less than would use up the memory of the machine.
inline constexpr std::int64_t ReadLimit = std::int64_t(256) * 1024 * 1024;

// The whole content of a regular file with the stamp it had when opened: the one reader of every file
// a user can name. It opens without waiting, so a pipe or a device never holds the program up, and
// refuses anything but a regular file and files larger than ReadLimit. Nothing when the file is
// missing, cannot be read or is refused; reason, when given, then says why.
std::optional<StampedFile> readStampedFile(const QString &path, QString *reason = nullptr);

// The same for the files of an open folder, named as the file system names them.
std::optional<FileStamp> fileStamp(const OpenFolder &folder, const QByteArray &name);
std::optional<StampedFile> readStampedFile(const OpenFolder &folder, const QByteArray &name, QString *reason = nullptr);

// The system's words for an error number ("No space left on device").
QString systemReason(int error);

} // namespace vantrel
