#include "form_storage.h"

#include "file_io.h"
#include "ini_file.h"
#include "text_codec.h"
#include "text_holder.h"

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
#include <QStringEncoder>
#include <QWidget>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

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

QStringList linesOf(QObject *control)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return TextBox(box, TextBoxKind::RichPlain).lines();
    throw Error(QStringLiteral("%1 holds no lines").arg(control->objectName()));
}

void setLinesOf(QObject *control, const QStringList &lines)
{
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        TextBox(box, TextBoxKind::RichPlain).assignLines(lines);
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

// About how many bytes a list's items take: a first size of the writer's buffer.
template <typename List>
qsizetype bytesGuess(const List &items)
{
    qsizetype length = 0;
    for (const auto &item : items)
        length += item.size();
    return length;
}

// How the list writer sizes and copies an item: text is encoded as it goes, UTF-8 is copied.
qsizetype encodedSpace(QStringEncoder &utf8, const QString &item) { return utf8.requiredSpace(item.size()); }
qsizetype encodedSpace(QStringEncoder &, QByteArrayView item) { return item.size(); }
char *appendItem(QStringEncoder &utf8, char *out, const QString &item) { return utf8.appendToBuffer(out, item); }
char *appendItem(QStringEncoder &, char *out, QByteArrayView item)
{
    std::memcpy(out, item.data(), size_t(item.size()));
    return out + item.size();
}

// A list is a section of its own: "Count" and the items "Item0" upward, written straight into the
// bytes of the file. An empty list leaves no section at all. The items are texts (a list box's
// items as it holds them) or the lines of a code box as UTF-8.
template <typename Items>
void writeList(IniFile &file, const QString &section, const Items &items)
{
    const qsizetype count = qsizetype(items.size());
    if (count == 0) {
        file.eraseSection(section);
        return;
    }
    // Encoded straight into one buffer through a cursor: no text of the whole list, no allocation
    // and no bounds-checked append per item.
    QByteArray lines(64 + bytesGuess(items) + count * 24, Qt::Uninitialized);
    char *out = lines.data();
    const auto reserve = [&](qsizetype needed) {
        const qsizetype used = out - lines.constData();
        if (lines.size() - used < needed) {
            lines.resize(std::max(lines.size() * 2, used + needed));
            out = lines.data() + used;
        }
    };
    const auto put = [&](QByteArrayView bytes) {
        std::memcpy(out, bytes.data(), size_t(bytes.size()));
        out += bytes.size();
    };
    QStringEncoder utf8(QStringEncoder::Utf8);
    put("Count=");
    out = std::to_chars(out, out + 24, count).ptr;
    put("\r\n");
    qsizetype number = 0;
    for (const auto &item : items) {
        reserve(encodedSpace(utf8, item) + 40);
        put("Item");
        out = std::to_chars(out, out + 24, number++).ptr;
        *out++ = '=';
        const bool quoted = needsQuotes(item);
        if (quoted)
            *out++ = '"';
        out = appendItem(utf8, out, item);
        if (quoted)
            *out++ = '"';
        put("\r\n");
    }
    lines.resize(out - lines.constData());
    file.replaceSectionLines(section, std::move(lines));
}

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether a key is an ASCII word in any letter case; asked of every line of a list section.
bool equalsIgnoringCase(QByteArrayView text, QByteArrayView ascii)
{
    if (text.size() != ascii.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (asciiLower(text[i]) != asciiLower(ascii[i]))
            return false;
    return true;
}

// The number of an "Item<n>" key written as the writer writes it (no sign, no leading zero), or -1.
qsizetype itemNumber(QByteArrayView key)
{
    if (key.size() < 5 || key.size() > 22 || !equalsIgnoringCase(key.first(4), "Item"))
        return -1;
    const QByteArrayView digits = key.sliced(4);
    if (digits.size() > 1 && digits.front() == '0')
        return -1;
    qsizetype number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9' || number > (std::numeric_limits<qsizetype>::max() - 9) / 10)
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The raw values of the items a list section holds, read in one pass; nothing when its "Count" is
// missing, not a number or not above 0. No number in the file sizes the list: it holds Item0 up to
// the last item present below "Count", an item missing among them reading as empty, and never more
// items than the section has lines, so a hostile number costs no more than the file's own size.
std::optional<std::vector<QByteArrayView>> readListValues(const IniFile &file, const QString &section)
{
    std::optional<QByteArray> countText;
    // Items in the order the program writes them (Item0, Item1, ...) go straight into place; from
    // the first item out of that order on, items wait in `others` until the count is known.
    std::vector<QByteArrayView> values;
    std::vector<std::pair<qsizetype, QByteArrayView>> others; // item number, value
    qsizetype keyLines = 0;
    file.forEachEntry(section, [&](QByteArrayView key, QByteArrayView value) {
        ++keyLines;
        if (const qsizetype number = itemNumber(key); number >= 0) {
            if (others.empty() && number == qsizetype(values.size()))
                values.push_back(value);
            else
                others.emplace_back(number, value);
        } else if (equalsIgnoringCase(key, "Count")) {
            if (!countText)
                countText = value.toByteArray();
        }
    });
    const int count = numberValue(countText ? std::optional<QString>(decodeText(*countText)) : std::nullopt, 0);
    if (count <= 0)
        return std::nullopt;
    qsizetype length = std::min(qsizetype(values.size()), qsizetype(count));
    for (const auto &entry : others)
        if (entry.first < count)
            length = std::max(length, entry.first + 1);
    length = std::min(length, keyLines);
    // Each item in place is the first of its number: every numbered key before it was in order.
    const size_t inPlace = std::min(values.size(), size_t(length));
    values.resize(size_t(length));
    if (!others.empty()) {
        std::vector<bool> found(size_t(length), false);
        std::fill_n(found.begin(), inPlace, true);
        for (const auto &[number, value] : others) {
            if (number < length && !found[size_t(number)]) { // the first of two equal keys counts
                values[size_t(number)] = value;
                found[size_t(number)] = true;
            }
        }
    }
    return values;
}

std::optional<QStringList> readList(const IniFile &file, const QString &section)
{
    const std::optional<std::vector<QByteArrayView>> values = readListValues(file, section);
    if (!values)
        return std::nullopt;
    QStringList items;
    items.reserve(qsizetype(values->size()));
    for (QByteArrayView value : *values)
        items.append(decodeText(unquoteValue(value))); // the quotes are ASCII in any encoding
    return items;
}

// A list's items for a list box, as UTF-8: the bytes of the file where they are UTF-8, decoded by
// the text rules and encoded again where not. `converted` keeps the bytes the views point to;
// `readAsWindows1252`, when given, receives the UTF-8 form of each item that was not UTF-8.
std::vector<QByteArrayView> listAsUtf8Items(std::vector<QByteArrayView> values, std::vector<QByteArray> &converted,
                                            QSet<QByteArray> *readAsWindows1252 = nullptr)
{
    for (QByteArrayView &value : values) {
        value = unquoteValue(value); // the quotes are ASCII in any encoding
        if (!isUtf8Text(value)) {
            converted.push_back(encodeText(decodeText(value)));
            value = converted.back();
            if (readAsWindows1252)
                readAsWindows1252->insert(converted.back());
        }
    }
    return values;
}

// A list box's UTF-8 items as the file is to hold them: a name that was read as Windows-1252 goes
// back in it, every other name as UTF-8. `converted` keeps the bytes the views point to.
std::vector<QByteArrayView> itemsAsRead(std::vector<QByteArrayView> items, const QSet<QByteArray> &readAsWindows1252,
                                        std::vector<QByteArray> &converted)
{
    for (QByteArrayView &item : items) {
        if (!readAsWindows1252.contains(item.toByteArray()))
            continue;
        if (std::optional<QByteArray> bytes = encodeText(decodeText(item), TextEncoding::Windows1252)) {
            converted.push_back(std::move(*bytes));
            item = converted.back();
        }
    }
    return items;
}

// A list's items as the UTF-8 text of a code box, each followed by CR LF.
QByteArray listAsUtf8Text(std::vector<QByteArrayView> values)
{
    std::vector<QByteArray> converted;
    const std::vector<QByteArrayView> items = listAsUtf8Items(std::move(values), converted);
    qsizetype length = 0;
    for (QByteArrayView item : items)
        length += item.size() + 2;
    QByteArray text;
    text.reserve(length);
    for (QByteArrayView item : items) {
        text += item;
        text += "\r\n";
    }
    return text;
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
        const QString section = main + u'.' + entry.keyName();
        // A code box's lines go from its UTF-8 text to the file without becoming texts.
        if (auto *code = qobject_cast<CodeBox *>(entry.control)) {
            const QByteArray held = code->heldUtf8();
            writeList(file, section, splitUtf8Lines(held));
        } else if (auto *list = qobject_cast<NameList *>(entry.control)) {
            std::vector<QByteArray> converted;
            writeList(file, section,
                      readAsWindows1252_.isEmpty() ? list->utf8Items()
                                                   : itemsAsRead(list->utf8Items(), readAsWindows1252_, converted));
        } else {
            writeList(file, section, linesOf(entry.control));
        }
    }

    // A folder that cannot be made shows as the write's own reason.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString reason;
    if (!writeWholeFile(path, file.toBytes(), &reason))
        throw unableToWriteTo(IniFileName, reason);
    saved_ = true;
}

void TFormStorage::RestoreStoredState()
{
    saved_ = false;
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
            const QString section = main + u'.' + entry.keyName();
            if (auto *code = qobject_cast<CodeBox *>(entry.control)) {
                if (auto values = readListValues(file, section))
                    code->replaceUtf8(listAsUtf8Text(std::move(*values)));
            } else if (auto *list = qobject_cast<NameList *>(entry.control)) {
                if (auto values = readListValues(file, section)) {
                    std::vector<QByteArray> converted; // what views of names not in UTF-8 point to
                    list->setUtf8Items(listAsUtf8Items(std::move(*values), converted, &readAsWindows1252_));
                }
            } else if (const std::optional<QStringList> items = readList(file, section)) {
                setLinesOf(entry.control, *items);
            }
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
    if (event->type() == QEvent::Close) {
        // The window's own close query decides first; the state is saved only when it may close.
        if (windowAcceptsClose(form_, event)) {
            runGuarded(dialogs_, [this] { save(false); });
            saved_ = true; // a failed save is reported once, not again when the window goes
        }
        return true;
    }
    return false;
}

} // namespace vantrel
