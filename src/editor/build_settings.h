#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <optional>

namespace vantrel {

class SettingsFile;

// The build's settings, kept in the settings file in a section of their own: the command that
// builds a project and where the Build Output window was last. Each change rewrites only its key;
// every other byte of the file stays as it was.
class BuildSettings {
public:
    // fileName as the stored-properties component takes it: a bare name lives in the user's
    // configuration folder.
    explicit BuildSettings(QString fileName);
    ~BuildSettings();

    // "wine cmd /c make.bat": the project's make.bat run by Wine's command interpreter.
    static const QString &defaultCommand();

    // The stored command; the default when none is stored or it is blank.
    QString command() const;
    // Stores the command; a blank command or the default one is stored as the default. Raises
    // "Unable to write to %s" when the file cannot be written.
    void setCommand(const QString &command);

    // The window's last frame on the screen; nothing when none is stored or it is not one.
    std::optional<QRect> outputPlacement() const;
    void setOutputPlacement(const QRect &frame);

private:
    std::optional<QString> stored(const QString &key) const;
    void write(const QString &key, const QString &value);

    QString fileName_;
    std::shared_ptr<SettingsFile> settings_;
};

} // namespace vantrel
