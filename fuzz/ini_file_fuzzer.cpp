// The INI reader and writer on any file. Writing a file read unchanged gives its bytes back; a
// file after the writes a save makes reads back with the same sections, keys and values.
#include "fuzz_support.h"

#include "storage/ini_file.h"
#include "storage/text_codec.h"
#include "storage/text_holder.h"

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
        fuzz::check(written.hasSection(name) == reread.hasSection(name), "a section came or went on writing");
        const std::vector<IniFile::Entry> before = written.entries(name);
        fuzz::check(before == reread.entries(name), "a section's keys changed on writing");
        for (const IniFile::Entry &entry : before)
            fuzz::check(written.value(name, entry.first) == reread.value(name, entry.first),
                        "a value changed on writing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = decodeText(bytes);
    IniFile file = IniFile::parse(text);

    // Unchanged, the file is written as it was read. Bytes that are not UTF-8 were read as
    // Windows-1252 and are written as UTF-8, so only UTF-8 input comes back byte for byte.
    const QString unchanged = file.toText();
    if (fuzz::isUtf8(bytes))
        fuzz::check(encodeText(unchanged) == bytes, "an unchanged file was not written byte for byte");
    checkSameSections(file, IniFile::parse(unchanged), sectionNamesIn(text));

    // The writes of a save: placement keys and a text into a main section, a list section
    // replaced, another erased. The main section is the file's first one when it has any, so the
    // writes meet what the file holds.
    QStringList names = sectionNamesIn(text);
    const QString main = names.isEmpty() || names.front().isEmpty() ? QStringLiteral("PreCodingLists") : names.front();
    const QStringList lines = splitLines(text);
    const QString firstLine = lines.isEmpty() ? QString() : quoteValue(lines.front());
    file.setValue(main, QStringLiteral("FormVersion"), QStringLiteral("0"));
    file.setValue(main, QStringLiteral("NormPos"), QStringLiteral("100,95,924,673"));
    file.setValue(main, QStringLiteral("Edit1_Text"), firstLine);
    std::vector<IniFile::Entry> items;
    items.emplace_back(QStringLiteral("Count"), QString::number(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        items.emplace_back(QStringLiteral("Item") + QString::number(i), quoteValue(lines.at(i)));
    const QString list = main + QStringLiteral(".ListBox1_Items");
    file.replaceSection(list, items);
    file.eraseSection(QString(main + QStringLiteral(".ListBox2_Items")));

    const IniFile reread = IniFile::parse(file.toText());
    fuzz::check(reread.value(main, u"Edit1_Text") == firstLine, "a written text did not read back");
    fuzz::check(reread.entries(list) == items, "a written list did not read back");
    fuzz::check(!reread.hasSection(QString(main + QStringLiteral(".ListBox2_Items"))), "an erased section came back");
    names << list;
    checkSameSections(file, reread, names);
    return 0;
}
