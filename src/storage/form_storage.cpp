#include "form_storage.h"

#include "file_io.h"
#include "ini_file.h"
#include "write_lock.h"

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

struct StoredText {
    QObject *control;
    QString controlName;
    QString keyName() const { return controlName + QStringLiteral("_Text"); }
};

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

// The "Control.Text" entries bound to the window's controls; entries that name no control, or
// another property, are left out.
std::vector<StoredText> bindEntries(const QStringList &entries, QWidget *form)
{
    std::vector<StoredText> bound;
    for (const QString &entry : entries) {
        const qsizetype dot = entry.indexOf(u'.');
        if (dot < 0)
            continue;
        const QString controlName = trimControls(entry.left(dot));
        if (controlName.isEmpty() || trimControls(entry.mid(dot + 1)) != QLatin1String("Text"))
            continue;
        if (QObject *control = form->findChild<QObject *>(controlName))
            bound.push_back({control, controlName});
    }
    return bound;
}

} // namespace

TFormStorage::TFormStorage(QWidget *form, Dialogs &dialogs) : QObject(form), form_(form), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FormStorage1"));
    form->installEventFilter(this);
}

QString settingsFilePath(const QString &fileName)
{
    if (fileName.contains(u'/'))
        return fileName;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + fileName;
}

QString TFormStorage::filePath() const { return settingsFilePath(IniFileName); }

void TFormStorage::saveOnClose(const std::function<void()> &before)
{
    runGuarded(dialogs_, [&] {
        if (before)
            before();
        save(false);
    });
    saved_ = true;
}

void TFormStorage::SaveStoredState() { save(false); }

void TFormStorage::FormDestroy()
{
    if (active_ && !saved_)
        runGuarded(dialogs_, [this] { save(true); });
}

void TFormStorage::save(bool destroying)
{
    if (active_ && !restored_)
        return;
    const QString path = filePath();
    // A folder that cannot be made shows as the write's own reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The settings file is shared with the coding lists and with other running copies: it is read
    // and written again under their lock.
    std::optional<WriteLock> lock;
    if (active_) {
        lock.emplace(path);
        if (lock->heldElsewhere())
            throw unableToWriteTo(IniFileName, WriteLock::heldElsewhereReason());
    }
    IniFile file = IniFile::read(path);

    writePlacement(file, IniSection, form_, Version, destroying);
    for (const StoredText &entry : bindEntries(StoredProps, form_))
        file.setValue(IniSection, entry.keyName(), quoteValue(trimControls(textOf(entry.control))));

    QString reason;
    if (!writeWholeFile(path, file.toBytes(), &reason))
        throw unableToWriteTo(IniFileName, reason);
    saved_ = true;
}

void TFormStorage::RestoreStoredState()
{
    saved_ = false;
    if (StoredProps.isEmpty() && !Options) { // nothing to read: the file is not read
        restored_ = true;
        return;
    }
    const IniFile file = IniFile::read(filePath());
    const QString &main = IniSection;

    if (storedVersion(file, main) < Version) {
        restored_ = true;
        return;
    }
    restorePlacement(file, main, form_, Options);
    restored_ = true;

    for (const StoredText &entry : bindEntries(StoredProps, form_)) {
        const std::optional<QString> stored = file.value(main, entry.keyName());
        setTextOf(entry.control, trimControls(stored ? unquoteValue(*stored) : textOf(entry.control)));
    }
}

bool TFormStorage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != form_ || !active_)
        return false;
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        runGuarded(dialogs_, [this] { RestoreStoredState(); });
        return false;
    }
    if (event->type() == QEvent::Close && SavesOnClose) {
        // The window's own close query decides first; the state is saved only when it may close.
        if (windowAcceptsClose(form_, event))
            saveOnClose();
        return true;
    }
    return false;
}

} // namespace vantrel
