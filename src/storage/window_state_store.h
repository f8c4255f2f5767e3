#pragma once

#include "window_placement.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace vantrel {

class Dialogs;

// The program's settings file in the user's configuration folder.
inline const QString &settingsFileName()
{
    static const QString name = QStringLiteral("Vantrel.ini");
    return name;
}

// Where a settings file lives: a bare name ("Vantrel.ini") in the user's configuration folder, a
// path as it stands.
QString settingsFilePath(const QString &fileName = settingsFileName());

// Keeps a window's placement and the texts of some of its fields in an INI file, as keys of one
// section. While active, it restores whenever the window is shown and saves when the window's close
// is accepted; the window set calls saveAtEnd at the end of the run.
class WindowStateStore : public QObject {
    Q_OBJECT
public:
    // Becomes the window's child "stateStore".
    WindowStateStore(QWidget *form, Dialogs &dialogs);

    // A bare file name ("Vantrel.ini") lives in the user's configuration folder; a path is used as
    // it stands. Messages name the file as held here.
    QString fileName;
    QString section;
    // A field whose text is kept under "<key>_Text" of the section. The key is a name of the
    // file's format, kept as files already written hold it, whatever the field is called.
    struct StoredText {
        QString key;
        QObject *field;
    };
    std::vector<StoredText> storedTexts;
    PlacementOptions placementOptions = PlacementOptions(PlacementState) | PlacementPosition;
    int version = 0;
    // Whether an active store saves by itself when its window's close is accepted; a window
    // that saves in its own close handler turns it off.
    bool savesOnClose = true;

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // Writes the state into fileName. Raises "Unable to write to %s" when the file cannot be
    // written; nothing is written when an active store has not restored yet.
    void saveState();
    // Reads the state back; a missing file, section or key leaves things as they are and reports
    // nothing.
    void restoreState();

    // The end of the run: saves once more unless saved since the last restore.
    void saveAtEnd();
    // The save of an accepted close, after what the window writes first: a failure of either is
    // reported, and only once, not again when the window goes.
    void saveOnClose(const std::function<void()> &before = {});

    bool restored() const { return restored_; }
    bool saved() const { return saved_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString filePath() const;
    void save(bool destroying);

    QWidget *form_;
    Dialogs &dialogs_;
    bool active_ = true;
    bool restored_ = false;
    bool saved_ = false;
};

} // namespace vantrel
