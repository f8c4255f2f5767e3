#pragma once

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace vantrel {

class SettingsFile;

// The build's settings, kept in the settings file: the command that builds a project, in a section
// of its own, and where the Build Output window was last, in the placement keys every window keeps
// (a section of the window's own). Each change rewrites only its keys; every other byte of the file
// stays as it was.
class BuildSettings {
public:
    // fileName as the windows' state stores take it: a bare name lives in the user's configuration
    // folder.
    explicit BuildSettings(QString fileName);
    ~BuildSettings();

    // "wine cmd /c make.bat": the project's make.bat run by Wine's command interpreter.
    static const QString &defaultCommand();

    // The stored command; the default when none is stored or it is blank.
    QString command() const;
    // Stores the command; a blank command or the default one is stored as the default. Raises
    // "Unable to write to %s" when the file cannot be written.
    void setCommand(const QString &command);

    // Puts the Build Output window where it was last, kept wholly on the screen as every window's
    // stored place is; false, the window untouched, when no place is stored. A settings file that
    // holds only the place written before the window had placement keys ("OutputWindow" of the
    // build's section, the window's inner rectangle) is read too.
    bool restoreOutputPlacement(QWidget *window) const;
    // Stores where the window stands now. Raises "Unable to write to %s" when the file cannot be
    // written.
    void storeOutputPlacement(const QWidget *window);

private:
    std::optional<QString> stored(const QString &key) const;
    void write(const QString &key, const QString &value);

    QString fileName_;
    std::shared_ptr<SettingsFile> settings_;
};

} // namespace vantrel
