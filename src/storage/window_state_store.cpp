#include "window_state_store.h"

#include "ini_file.h"
#include "settings_file.h"

#include "platform/errors.h"
#include "platform/form.h"
#include "platform/guard.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QWidget>

#include <functional>

namespace vantrel {

namespace {

QString keyOf(const WindowStateStore::StoredText &text) { return text.key + QStringLiteral("_Text"); }

// A text is the control's "text" property; a compound field exposes the text of its line edit.
QObject *textHolderOf(QObject *control)
{
    if (control->metaObject()->indexOfProperty("text") >= 0)
        return control;
    return control->findChild<QLineEdit *>();
}

QString textOf(QObject *control)
{
    QObject *holder = textHolderOf(control);
    return holder ? holder->property("text").toString() : QString();
}

void setTextOf(QObject *control, const QString &text)
{
    if (QObject *holder = textHolderOf(control))
        holder->setProperty("text", text);
}

} // namespace

WindowStateStore::WindowStateStore(QWidget *form, Dialogs &dialogs) : QObject(form), form_(form), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("stateStore"));
    form->installEventFilter(this);
}

QString settingsFilePath(const QString &fileName)
{
    if (fileName.contains(u'/'))
        return fileName;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + fileName;
}

QString WindowStateStore::filePath() const { return settingsFilePath(fileName); }

void WindowStateStore::saveOnClose(const std::function<void()> &before)
{
    runGuarded(dialogs_, [&] {
        if (before)
            before();
        save(false);
    });
    saved_ = true;
}

void WindowStateStore::saveState() { save(false); }

void WindowStateStore::saveAtEnd()
{
    if (active_ && !saved_)
        runGuarded(dialogs_, [this] { save(true); });
}

void WindowStateStore::save(bool destroying)
{
    if (active_ && !restored_)
        return;
    // The settings file is shared with the coding lists and with other running copies: the change
    // is one update of it, under their lock.
    SettingsFile::at(filePath(), fileName)->update([&](IniFile &file) {
        writePlacement(file, section, form_, version, destroying);
        for (const StoredText &text : storedTexts)
            file.setValue(section, keyOf(text), quoteValue(trimControls(textOf(text.field))));
    });
    saved_ = true;
}

void WindowStateStore::restoreState()
{
    saved_ = false;
    if (storedTexts.empty() && !placementOptions) { // nothing to read: the file is not read
        restored_ = true;
        return;
    }
    const IniFile file = IniFile::read(filePath());
    const QString &main = section;

    if (storedVersion(file, main) < version) {
        restored_ = true;
        return;
    }
    restorePlacement(file, main, form_, placementOptions);
    restored_ = true;

    for (const StoredText &text : storedTexts) {
        const std::optional<QString> stored = file.value(main, keyOf(text));
        setTextOf(text.field, trimControls(stored ? unquoteValue(*stored) : textOf(text.field)));
    }
}

bool WindowStateStore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != form_ || !active_)
        return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        runGuarded(dialogs_, [this] { restoreState(); });
        return false;
    }
    if (event->type() == QEvent::Close && savesOnClose) {
        // The window's own close query decides first; the state is saved only when it may close.
        if (windowAcceptsClose(form_, event))
            saveOnClose();
        return true;
    }
    return false;
}

} // namespace vantrel
