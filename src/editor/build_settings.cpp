#include "build_settings.h"

#include "storage/ini_file.h"
#include "storage/settings_file.h"
#include "storage/window_state_store.h"

#include <utility>

namespace vantrel {

namespace {

const QString Section = QStringLiteral("Build");
const QString CommandKey = QStringLiteral("Command");
const QString PlacementKey = QStringLiteral("OutputWindow");

} // namespace

BuildSettings::BuildSettings(QString fileName)
    : fileName_(std::move(fileName)), settings_(SettingsFile::at(settingsFilePath(fileName_), fileName_))
{}

BuildSettings::~BuildSettings() = default;

std::optional<QString> BuildSettings::stored(const QString &key) const
{
    // Read from the file when it changed; a file gone keeps what was known of it.
    settings_->refresh();
    return settings_->content().value(Section, key);
}

const QString &BuildSettings::defaultCommand()
{
    static const QString command = QStringLiteral("wine cmd /c make.bat");
    return command;
}

QString BuildSettings::command() const
{
    const std::optional<QString> value = stored(CommandKey);
    const QString command = value ? unquoteValue(value->trimmed()) : QString();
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
    const std::optional<QString> value = stored(PlacementKey);
    if (!value)
        return std::nullopt;
    const QStringList numbers = value->trimmed().split(u',');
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
    if (stored(key) == value)
        return;
    // Under the lock that the coding lists and other running copies share, so that no list change
    // written between the read and the write is lost.
    settings_->update([&](IniFile &file) { file.setValue(Section, key, value); });
}

} // namespace vantrel
