#include "list_section.h"

#include "ini_file.h"
#include "text_codec.h"

#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace vantrel {

namespace {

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
    // An empty name may have no bytes at all, and memcpy must not be given none.
    if (!item.isEmpty())
        std::memcpy(out, item.data(), size_t(item.size()));
    return out + item.size();
}

// The keys of a list section: names of the settings file's and a package's format, kept byte for
// byte as files already written hold them (read in any letter case).
constexpr QByteArrayView CountKey("Count");
constexpr QByteArrayView ItemKey("Item"); // followed by the item's number from 0

// A list is a section of its own: "Count" and the items "Item0" upward, written straight into the
// bytes of the file. An empty list leaves no section at all. The items are texts (a list box's
// items as it holds them) or the lines of a code box as UTF-8.
template <typename Items>
void writeItems(IniFile &file, const QString &section, const Items &items)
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
    put(CountKey);
    *out++ = '=';
    out = std::to_chars(out, out + 24, count).ptr;
    put(CrLfBytes);
    qsizetype number = 0;
    for (const auto &item : items) {
        reserve(encodedSpace(utf8, item) + 40);
        put(ItemKey);
        out = std::to_chars(out, out + 24, number++).ptr;
        *out++ = '=';
        const bool quoted = needsQuotes(item);
        if (quoted)
            *out++ = '"';
        out = appendItem(utf8, out, item);
        if (quoted)
            *out++ = '"';
        put(CrLfBytes);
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
    const qsizetype prefix = ItemKey.size();
    if (key.size() < prefix + 1 || key.size() > prefix + 18 || !equalsIgnoringCase(key.first(prefix), ItemKey))
        return -1;
    const QByteArrayView digits = key.sliced(prefix);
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

} // namespace

void writeList(IniFile &file, const QString &section, const QStringList &items) { writeItems(file, section, items); }

void writeList(IniFile &file, const QString &section, const std::vector<QByteArrayView> &utf8Items)
{
    writeItems(file, section, utf8Items);
}

// The raw values of the items a list section holds, read in one pass; nothing when its "Count" is
// missing, not a number or not above 0. The list holds "Count" entries, an item missing below it
// reading as empty, as lists have always been read. No number in the file sizes it beyond the
// section's own bytes: an entry takes at least MinimumEntryBytes as written ("Item7=" and a line
// break), so a section of B bytes holds no more than B / MinimumEntryBytes entries, however large
// its "Count" (a Count of 2^31-1 with two items costs what a handful of items cost).
std::optional<std::vector<QByteArrayView>> readListValues(const IniFile &file, const QString &section)
{
    constexpr qsizetype MinimumEntryBytes = 8;
    std::optional<QByteArray> countText;
    // Items in the order the program writes them (Item0, Item1, ...) go straight into place; from
    // the first item out of that order on, items wait in `others` until the count is known.
    std::vector<QByteArrayView> values;
    std::vector<std::pair<qsizetype, QByteArrayView>> others; // item number, value
    qsizetype sectionBytes = section.size() + 4;              // "[", "]" and the line break
    file.forEachEntry(section, [&](QByteArrayView key, QByteArrayView value) {
        sectionBytes += key.size() + value.size() + 3; // "=" and the line break
        if (const qsizetype number = itemNumber(key); number >= 0) {
            if (others.empty() && number == qsizetype(values.size()))
                values.push_back(value);
            else
                others.emplace_back(number, value);
        } else if (equalsIgnoringCase(key, CountKey)) {
            if (!countText)
                countText = value.toByteArray();
        }
    });
    const int count = numberValue(countText ? std::optional<QString>(decodeText(*countText)) : std::nullopt, 0);
    if (count <= 0)
        return std::nullopt;
    const qsizetype length =
        std::min(qsizetype(count), std::max(qsizetype(values.size()), sectionBytes / MinimumEntryBytes));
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
// the text rules and encoded again where not. `converted` keeps the bytes the views point to.
std::vector<QByteArrayView> listAsUtf8Items(std::vector<QByteArrayView> values, std::vector<QByteArray> &converted,
                                            QSet<QByteArray> *readAsWindows1252)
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

std::vector<QByteArrayView> itemsAsRead(std::vector<QByteArrayView> items, const QSet<QByteArray> &readAsWindows1252,
                                        std::vector<QByteArray> &converted)
{
    if (readAsWindows1252.isEmpty())
        return items;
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
        text += CrLfBytes;
    }
    return text;
}

} // namespace vantrel
