#include "build_settings.h"

#include "platform/form.h"
#include "storage/ini_file.h"
#include "storage/settings_file.h"
#include "storage/window_placement.h"
#include "storage/window_state_store.h"

#include <QRect>
#include <QWidget>

#include <utility>

namespace vantrel {

namespace {

// Sections and keys of the settings file's format.
const QString Section = QStringLiteral("Build");
const QString CommandKey = QStringLiteral("Command");
const QString OutputWindowSection = QStringLiteral("BuildOutput");
// The window's inner rectangle "left,top,width,height", as files written before the window had a
// section of its own hold it; read, never written.
const QString OlderPlacementKey = QStringLiteral("OutputWindow");

// The inner rectangle of an older settings file; nothing when it is not one.
std::optional<QRect> olderPlacement(const QString &value)
{
    const QStringList numbers = value.trimmed().split(u',');
    if (numbers.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect inner(values[0], values[1], values[2], values[3]);
    if (inner.width() <= 0 || inner.height() <= 0)
        return std::nullopt;
    return inner;
}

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

bool BuildSettings::restoreOutputPlacement(QWidget *window) const
{
    settings_->refresh();
    const IniFile &file = settings_->content();
    if (restorePlacement(file, OutputWindowSection, window, PlacementPosition))
        return true;
    const std::optional<QString> older = file.value(Section, OlderPlacementKey);
    const std::optional<QRect> inner = older ? olderPlacement(*older) : std::nullopt;
    if (!inner)
        return false;
    // The frame around the inner rectangle: left, right and lower borders alike, the title bar the rest.
    const int border = WindowFrame.width() / 2;
    const QRect frame = keptOnScreen(inner->adjusted(-border, border - WindowFrame.height(), border, border), window);
    window->move(frame.topLeft());
    window->resize(frame.size() - WindowFrame);
    return true;
}

void BuildSettings::storeOutputPlacement(const QWidget *window)
{
    settings_->update(
        [&](IniFile &file) { writePlacement(file, OutputWindowSection, window, 0, window->isVisible()); });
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
