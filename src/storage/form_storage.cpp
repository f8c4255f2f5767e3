#include "form_storage.h"

#include "file_io.h"
#include "ini_file.h"
#include "list_section.h"
#include "text_codec.h"
#include "text_holder.h"
#include "write_lock.h"

#include "platform/code_box.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/guard.h"
#include "platform/name_list.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>

namespace vantrel {

namespace {

struct StoredProperty {
    QObject *control;
    QString controlName;
    QString property; // "Items", "Lines" or "Text"
    QString keyName() const { return controlName + u'_' + property; }
};

QScreen *screenOf(const QWidget *form)
{
    QScreen *screen = form->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QString screenSuffix(const QWidget *form)
{
    const QSize size = screenOf(form)->geometry().size();
    return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

// A stored place moved, and a stored size made smaller if need be, so that the whole window lies
// on the available area of its screen: a file from elsewhere cannot put it out of reach.
QRect keptOnScreen(qint64 left, qint64 top, QSize outer, const QRect &area)
{
    outer = outer.boundedTo(area.size());
    return QRect(int(std::clamp<qint64>(left, area.left(), area.left() + area.width() - outer.width())),
                 int(std::clamp<qint64>(top, area.top(), area.top() + area.height() - outer.height())), outer.width(),
                 outer.height());
}

int pixelsPerInch(const QWidget *form) { return qRound(screenOf(form)->logicalDotsPerInch()); }

QString fourNumbers(int a, int b, int c, int d) { return QStringLiteral("%1,%2,%3,%4").arg(a).arg(b).arg(c).arg(d); }

// Words 1 to 4 of a value split at blanks and commas; a missing or unreadable word is 0.
std::array<int, 4> readFour(const QString &value)
{
    static const QRegularExpression separators(QStringLiteral("[ ,]+"));
    const QStringList words = value.split(separators, Qt::SkipEmptyParts);
    std::array<int, 4> numbers{};
    for (int i = 0; i < 4 && i < words.size(); ++i)
        numbers[size_t(i)] = words.at(i).toInt();
    return numbers;
}

// How a control's lines go into a list section and back, decided once per kind of control: a code
// box's lines go between its UTF-8 text and the file without becoming texts, a name list's names
// as their UTF-8 bytes, a memo's lines as texts.
struct ListBinding {
    std::function<void(IniFile &file, const QString &section)> save;
    // Replaces the control's lines with the section's; a section without items leaves them.
    std::function<void(const IniFile &file, const QString &section)> restore;
};

// `readAsWindows1252` holds the names a list box read as Windows-1252 (in their UTF-8 form), which
// its save writes back so.
ListBinding listBinding(QObject *control, QSet<QByteArray> &readAsWindows1252)
{
    if (auto *code = qobject_cast<CodeBox *>(control))
        return {[code](IniFile &file, const QString &section) {
                    const QByteArray held = code->heldUtf8();
                    writeList(file, section, splitUtf8Lines(held));
                },
                [code](const IniFile &file, const QString &section) {
                    if (auto values = readListValues(file, section))
                        code->replaceUtf8(listAsUtf8Text(std::move(*values)));
                }};
    if (auto *list = qobject_cast<NameList *>(control))
        return {[list, &readAsWindows1252](IniFile &file, const QString &section) {
                    std::vector<QByteArray> converted;
                    writeList(file, section, itemsAsRead(list->utf8Items(), readAsWindows1252, converted));
                },
                [list, &readAsWindows1252](const IniFile &file, const QString &section) {
                    if (auto values = readListValues(file, section)) {
                        std::vector<QByteArray> converted; // what views of names not in UTF-8 point to
                        list->setUtf8Items(listAsUtf8Items(std::move(*values), converted, &readAsWindows1252));
                    }
                }};
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return {[box](IniFile &file, const QString &section) {
                    writeList(file, section, TextBox(box, TextBoxKind::RichPlain).lines());
                },
                [box](const IniFile &file, const QString &section) {
                    if (const std::optional<QStringList> items = readList(file, section))
                        TextBox(box, TextBoxKind::RichPlain).assignLines(*items);
                }};
    const QString name = control->objectName();
    return {[name](IniFile &, const QString &) { throw Error(QStringLiteral("%1 holds no lines").arg(name)); },
            [](const IniFile &, const QString &) {}};
}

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

bool isKnownProperty(const QString &property)
{
    return property == QLatin1String("Items") || property == QLatin1String("Lines") ||
           property == QLatin1String("Text");
}

bool isList(const StoredProperty &entry) { return entry.property != QLatin1String("Text"); }

// The entries bound to the window's controls; entries that name no control, or a property the
// program does not store, are left out.
std::vector<StoredProperty> bindEntries(const QStringList &entries, QWidget *form)
{
    std::vector<StoredProperty> bound;
    for (const QString &entry : entries) {
        const qsizetype dot = entry.indexOf(u'.');
        if (dot < 0)
            continue;
        const QString controlName = trimControls(entry.left(dot));
        const QString property = trimControls(entry.mid(dot + 1));
        if (controlName.isEmpty() || property.isEmpty() || !isKnownProperty(property))
            continue;
        if (QObject *control = form->findChild<QObject *>(controlName))
            bound.push_back({control, controlName, property});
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

    const QString &main = IniSection;
    const QRect frame(form_->pos(), form_->size() + WindowFrame);
    const int showCmd = form_->isMinimized() ? 2 : form_->isMaximized() ? 3 : 1;
    const QString minMax = fourNumbers(-1, -1, -1, -1);
    const QString normal =
        fourNumbers(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
    const QString suffix = screenSuffix(form_);
    file.setValue(main, QStringLiteral("FormVersion"), QString::number(Version));
    file.setValue(main, QStringLiteral("Flags"), QStringLiteral("0"));
    file.setValue(main, QStringLiteral("ShowCmd"), QString::number(showCmd));
    file.setValue(main, QStringLiteral("PixelsPerInch"), QString::number(pixelsPerInch(form_)));
    file.setValue(main, QStringLiteral("MinMaxPos") + suffix, minMax);
    file.setValue(main, QStringLiteral("MinMaxPos"), minMax);
    file.setValue(main, QStringLiteral("NormPos") + suffix, normal);
    file.setValue(main, QStringLiteral("NormPos"), normal);
    file.setValue(main, QStringLiteral("Visible"), destroying ? QStringLiteral("1") : QStringLiteral("0"));

    for (const StoredProperty &entry : bindEntries(StoredProps, form_)) {
        if (!isList(entry)) {
            file.setValue(main, entry.keyName(), quoteValue(trimControls(textOf(entry.control))));
            continue;
        }
        listBinding(entry.control, readAsWindows1252_).save(file, main + u'.' + entry.keyName());
    }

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

    if (numberValue(file.value(main, u"FormVersion"), 0) < Version) {
        restored_ = true;
        return;
    }
    if (Options)
        restorePlacement(file);
    restored_ = true;

    try {
        for (const StoredProperty &entry : bindEntries(StoredProps, form_)) {
            if (!isList(entry)) {
                const std::optional<QString> stored = file.value(main, entry.keyName());
                setTextOf(entry.control, trimControls(stored ? unquoteValue(*stored) : textOf(entry.control)));
                continue;
            }
            listBinding(entry.control, readAsWindows1252_).restore(file, main + u'.' + entry.keyName());
        }
    } catch (...) {
        // A restore reports nothing; what was restored before the error stays.
    }
}

void TFormStorage::restorePlacement(const IniFile &file)
{
    const QString &main = IniSection;
    if (Options.testFlag(fpPosition)) {
        const QString suffix = screenSuffix(form_);
        auto positionValue = [&](const QString &key) {
            std::optional<QString> value = file.value(main, QString(key + suffix));
            if (!value || value->isEmpty())
                value = file.value(main, key);
            return value && !value->isEmpty() ? value : std::nullopt;
        };
        const std::optional<QString> minMax = positionValue(QStringLiteral("MinMaxPos"));
        const std::optional<QString> normal = positionValue(QStringLiteral("NormPos"));
        const int storedPpi = numberValue(file.value(main, u"PixelsPerInch"), pixelsPerInch(form_));
        if ((minMax || normal) && storedPpi == pixelsPerInch(form_)) {
            const QPoint at = form_->pos();
            const QSize outer = form_->size() + WindowFrame;
            std::array<int, 4> rect = {at.x(), at.y(), at.x() + outer.width(), at.y() + outer.height()};
            if (normal)
                rect = readFour(*normal);
            const bool sizeable = form_->minimumSize() != form_->maximumSize();
            if (rect[2] > rect[0]) {
                if (auto *centring = qobject_cast<Form *>(form_))
                    centring->setCentresOnShow(false);
                QSize stored = outer;
                if (sizeable)
                    stored = QSize(int(std::min<qint64>(qint64(rect[2]) - rect[0], QWIDGETSIZE_MAX)),
                                   int(std::clamp<qint64>(qint64(rect[3]) - rect[1], 0, QWIDGETSIZE_MAX)));
                const QRect placed = keptOnScreen(rect[0], rect[1], stored, screenOf(form_)->availableGeometry());
                form_->move(placed.topLeft());
                if (sizeable)
                    form_->resize(placed.size() - WindowFrame);
            }
        }
    }
    if (Options.testFlag(fpState)) {
        const int showCmd = numberValue(file.value(main, u"ShowCmd"), 0);
        Qt::WindowStates state = Qt::WindowNoState;
        if (showCmd == 2 || showCmd == 6 || showCmd == 7)
            state = Qt::WindowMinimized;
        else if (showCmd == 3)
            state = Qt::WindowMaximized;
        form_->setWindowState(state);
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
