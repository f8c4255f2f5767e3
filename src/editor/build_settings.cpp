#include "build_settings.h"

#include "platform/errors.h"
#include "storage/file_io.h"
#include "storage/ini_file.h"
#include "storage/window_state_store.h"
#include "storage/write_lock.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace vantrel {

namespace {

const QString Section = QStringLiteral("Build");
const QString CommandKey = QStringLiteral("Command");
const QString PlacementKey = QStringLiteral("OutputWindow");

} // namespace

BuildSettings::BuildSettings(QString fileName) : fileName_(std::move(fileName)) {}

const QString &BuildSettings::defaultCommand()
{
    static const QString command = QStringLiteral("wine cmd /c make.bat");
    return command;
}

QString BuildSettings::command() const
{
    const std::optional<QString> stored = IniFile::read(settingsFilePath(fileName_)).value(Section, CommandKey);
    const QString command = stored ? unquoteValue(stored->trimmed()) : QString();
    return command.trimmed().isEmpty() ? defaultCommand() : command.trimmed();
}

void BuildSettings::setCommand(const QString &command)
{
    const QString trimmed = command.trimmed();
    // A line break would end the value early; the command is one line.
    write(CommandKey, quoteValue(trimmed.isEmpty() ? defaultCommand() : QString(trimmed).replace(u'\n', u' ')));
}

std::optional<QRect> BuildSettings::outputPlacement() const
{
    const std::optional<QString> stored = IniFile::read(settingsFilePath(fileName_)).value(Section, PlacementKey);
    if (!stored)
        return std::nullopt;
    const QStringList numbers = stored->trimmed().split(u',');
    if (numbers.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect frame(values[0], values[1], values[2], values[3]);
    if (frame.width() <= 0 || frame.height() <= 0)
        return std::nullopt;
    return frame;
}

void BuildSettings::setOutputPlacement(const QRect &frame)
{
    write(PlacementKey,
          QStringLiteral("%1,%2,%3,%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
}

void BuildSettings::write(const QString &key, const QString &value)
{
    const QString path = settingsFilePath(fileName_);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Read and written again under the lock that the coding lists and other running copies share,
    // so that no list change written between the read and the write is lost.
    const WriteLock lock(path);
    if (lock.heldElsewhere())
        throw unableToWriteTo(fileName_, WriteLock::heldElsewhereReason());
    IniFile file = IniFile::read(path);
    if (file.value(Section, key) == value)
        return;
    file.setValue(Section, key, value);
    QString reason;
    if (!writeWholeFile(path, file.toBytes(), &reason))
        throw unableToWriteTo(fileName_, reason);
}

} // namespace vantrel
