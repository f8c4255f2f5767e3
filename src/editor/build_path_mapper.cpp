/*
 * Finds the local file behind a name in a build's output. localPath() turns backslashes into
 * slashes and then splits three ways: drive letter, absolute path, or a name relative to the
 * project. Each way asks existingIgnoringCase() for a real file and falls back to a cleaned path
 * when there is none. The disk is read on each call and nothing is cached.
 */
#include "build_path_mapper.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace vantrel {

namespace {

bool hasDriveLetter(const QString &path)
{
    // The separator is required, so "C:main.c", relative to a drive's current folder, does not
    // count. Only ASCII letters can name a drive.
    return path.size() >= 3 && path[0].isLetter() && path[0].unicode() < 128 && path[1] == u':' &&
           (path[2] == u'\\' || path[2] == u'/');
}

// The file's canonical path, found also when the name's letter case differs from the one on disk;
// empty when it does not exist.
QString existingIgnoringCase(const QString &path)
{
    if (QFileInfo::exists(path))
        return QFileInfo(path).canonicalFilePath();
    // Walks down one part at a time, since any folder may differ in case as well. For
    // "/home/SRC/Main.c" with "/home/src/main.c" on disk, "home" matches exactly, then "SRC" and
    // "Main.c" are each found by listing the folder reached so far.
    const QStringList parts = QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts);
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString &part : parts) {
        const QString exact = QDir(found).filePath(part);
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QStringList entries =
            QDir(found).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const QString &entry) { return entry.compare(part, Qt::CaseInsensitive) == 0; });
        // One part without a match ends the search, as nothing below it can exist.
        if (same == entries.end())
            return {};
        found = QDir(found).filePath(*same);
    }
    return QFileInfo(found).canonicalFilePath();
}

} // namespace

BuildPathMapper::BuildPathMapper(QString projectFolder, QString winePrefix)
    : projectFolder_(std::move(projectFolder)), winePrefix_(std::move(winePrefix))
{}

QString BuildPathMapper::driveFolder(QChar letter) const
{
    // Wine names these links in lower case with the colon, such as "c:", so the letter is lowered
    // first.
    const QString device = winePrefix_ + QStringLiteral("/dosdevices/") + letter.toLower() + u':';
    if (QFileInfo(device).isDir())
        return device;
    // A prefix not made yet still has the root as Z:, as every new prefix does.
    if (letter.toLower() == u'z')
        return QStringLiteral("/");
    return {};
}

QString BuildPathMapper::localPath(const QString &written) const
{
    if (written.isEmpty())
        return {};
    QString path = written;
    path.replace(u'\\', u'/');
    if (hasDriveLetter(written)) {
        const QString drive = driveFolder(written[0]);
        if (drive.isEmpty())
            return {};
        // Dropping two characters keeps the slash: "C:\src\a.c" becomes the drive folder followed
        // by "/src/a.c". If the file exists, its canonical path no longer goes through the link.
        const QString local = QDir::cleanPath(drive + path.mid(2));
        const QString found = existingIgnoringCase(local);
        return found.isEmpty() ? local : found;
    }
    if (path.startsWith(u'/')) {
        const QString found = existingIgnoringCase(path);
        return found.isEmpty() ? QDir::cleanPath(path) : found;
    }
    // The order matters: a file in the project folder wins over one of the same name in "src".
    for (const QString &folder : {projectFolder_, QString(projectFolder_ + QStringLiteral("/src"))}) {
        const QString found = existingIgnoringCase(QDir::cleanPath(folder + u'/' + path));
        if (!found.isEmpty())
            return found;
    }
    return QDir::cleanPath(projectFolder_ + u'/' + path);
}

} // namespace vantrel
