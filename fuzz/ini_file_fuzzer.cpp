// The INI reader and writer on any bytes. Writing a file read unchanged gives its bytes back; a
// file after the writes a save makes reads back with the same sections, keys and values.
#include "fuzz_support.h"

#include "storage/ini_file.h"
#include "storage/text_codec.h"
#include "storage/text_holder.h"

#include <algorithm>

namespace {

using namespace vantrel;

// The names of the "[...]" lines of a text, as candidates to compare; a name the reader does not
// see is harmless, since both files are asked about it.
QStringList sectionNamesIn(const QString &text)
{
    QStringList names;
    for (const QString &line : splitLines(text)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(u'['))
            continue;
        const qsizetype close = trimmed.indexOf(u']');
        names.append(trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed());
    }
    return names;
}

void checkSameSections(const IniFile &written, const IniFile &reread, const QStringList &names)
{
    for (const QString &name : names) {
        if (written.hasSection(name) != reread.hasSection(name))
            fuzz::fail("a section came or went on writing:", name);
        // The order of keys carries no meaning: a key added to a repeated section may be listed in
        // another place than where it is written.
        std::vector<IniFile::Entry> before = written.entries(name);
        std::vector<IniFile::Entry> after = reread.entries(name);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        if (before != after)
            fuzz::fail("a section's keys changed on writing:", name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    IniFile file = IniFile::parseBytes(bytes);

    // Unchanged, the file is written as it was read, whatever its bytes.
    const QByteArray unchanged = file.toBytes();
    fuzz::check(unchanged == bytes, "an unchanged file was not written byte for byte");
    const QString text = decodeText(bytes);
    QStringList names = sectionNamesIn(text);
    checkSameSections(file, IniFile::parseBytes(unchanged), names);

    // The writes of a save: placement keys and a text into a main section, a list section
    // replaced key by key, another replaced as the lines the settings save writes, a third erased.
    // The main section is the file's first one when it has any, so the writes meet what it holds.
    const QString main = names.isEmpty() || names.front().isEmpty() ? QStringLiteral("PreCodingLists") : names.front();
    const QStringList lines = splitLines(text);
    const QString firstLine = lines.isEmpty() ? QString() : quoteValue(lines.front());
    file.setValue(main, QStringLiteral("FormVersion"), QStringLiteral("0"));
    file.setValue(main, QStringLiteral("NormPos"), QStringLiteral("100,95,924,673"));
    file.setValue(main, QStringLiteral("Edit1_Text"), firstLine);
    std::vector<IniFile::Entry> items;
    QByteArray itemLines;
    items.emplace_back(QStringLiteral("Count"), QString::number(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        items.emplace_back(QStringLiteral("Item") + QString::number(i), quoteValue(lines.at(i)));
    for (const IniFile::Entry &item : items)
        itemLines += encodeText(item.first + u'=' + item.second) + "\r\n";
    const QString list = main + QStringLiteral(".ListBox1_Items");
    const QString listLines = main + QStringLiteral(".ListBox2_Items");
    const QString erased = main + QStringLiteral(".ListBox3_Items");
    file.replaceSection(list, items);
    file.replaceSectionLines(listLines, itemLines);
    file.eraseSection(erased);

    const IniFile reread = IniFile::parseBytes(file.toBytes());
    fuzz::check(reread.value(main, u"Edit1_Text") == firstLine, "a written text did not read back");
    fuzz::check(reread.entries(list) == items, "a written list did not read back");
    fuzz::check(reread.entries(listLines) == items, "a list written as lines did not read back");
    fuzz::check(!reread.hasSection(erased), "an erased section came back");
    names << list << listLines;
    checkSameSections(file, reread, names);
    return 0;
}
