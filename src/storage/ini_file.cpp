#include "ini_file.h"

#include "file_io.h"
#include "text_codec.h"

namespace vantrel {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimmedBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}
} // namespace

IniFile IniFile::parse(QStringView text)
{
    IniFile file;
    Section *current = nullptr;
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = text.mid(start, end - start);
        start = end;
        if (start < size && text[start] == u'\r')
            ++start;
        if (start < size && text[start] == u'\n')
            ++start;

        const QStringView trimmed = trimmedBlanks(line);
        if (trimmed.isEmpty())
            continue; // the writer sets sections apart with blank lines of its own
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            const QStringView name = trimmedBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1));
            const QString folded = fold(name);
            if (Section *existing = file.findSection(name)) {
                current = existing; // a repeated section adds to the first one
            } else {
                file.sections_.push_back({name.toString(), {}, false, {}, false});
                file.sectionIndex_.insert(folded, qsizetype(file.sections_.size() - 1));
                current = &file.sections_.back();
            }
            continue;
        }
        if (!current) {
            file.leadingLines_.push_back(line.toString());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            current->lines.push_back({QString(), line.toString()});
            continue;
        }
        current->lines.push_back({trimmedBlanks(line.left(equals)).toString(), line.mid(equals + 1).toString()});
    }
    return file;
}

IniFile IniFile::read(const QString &path)
{
    const std::optional<QByteArray> bytes = readWholeFile(path);
    return bytes ? parse(decodeText(*bytes)) : IniFile();
}

QString IniFile::toText() const
{
    QString text;
    for (const QString &line : leadingLines_)
        text += line + CrLf;
    bool first = leadingLines_.empty();
    for (const Section &section : sections_) {
        if (section.erased)
            continue;
        if (!first)
            text += CrLf;
        first = false;
        text += u'[' + section.name + u']' + CrLf;
        for (const Line &line : section.lines) {
            if (!line.key.isEmpty())
                text += line.key + u'=' + line.text + CrLf;
            else
                text += line.text + CrLf;
        }
    }
    return text;
}

QString IniFile::fold(QStringView name)
{
    // Names are nearly always ASCII; only other letters take the full Unicode folding.
    QString folded(name.size(), Qt::Uninitialized);
    QChar *out = folded.data();
    for (const QChar c : name) {
        const char16_t unit = c.unicode();
        if (unit < 128)
            *out++ = QChar(unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit);
        else
            *out++ = c.toCaseFolded();
    }
    return folded;
}

qsizetype IniFile::sectionIndex(QStringView name) const
{
    if (lastSectionIndex_ >= 0 && name == lastSection_)
        return lastSectionIndex_;
    const auto found = sectionIndex_.constFind(fold(name));
    if (found == sectionIndex_.cend())
        return -1;
    lastSection_ = name.toString();
    lastSectionIndex_ = *found;
    return *found;
}

IniFile::Section *IniFile::findSection(QStringView name)
{
    const qsizetype index = sectionIndex(name);
    return index < 0 ? nullptr : &sections_[size_t(index)];
}

const IniFile::Section *IniFile::findSection(QStringView name) const
{
    const qsizetype index = sectionIndex(name);
    return index < 0 ? nullptr : &sections_[size_t(index)];
}

bool IniFile::hasSection(QStringView section) const { return findSection(section) != nullptr; }

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const Section *found = findSection(section);
    if (!found)
        return std::nullopt;
    const QHash<QString, qsizetype> &keys = found->keyIndex();
    const auto line = keys.constFind(fold(key));
    if (line == keys.cend())
        return std::nullopt;
    return found->lines[size_t(*line)].text;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    Section *target = findSection(section);
    if (!target) {
        sections_.push_back({section, {}, false, {}, false});
        sectionIndex_.insert(fold(section), qsizetype(sections_.size() - 1));
        target = &sections_.back();
    }
    const QString folded = fold(key);
    const auto line = target->keyIndex().constFind(folded);
    if (line != target->keys.cend()) {
        target->lines[size_t(*line)].text = value;
        return;
    }
    target->lines.push_back({key, value});
    target->keys.insert(folded, qsizetype(target->lines.size() - 1));
}

void IniFile::eraseSection(QStringView section)
{
    const auto found = sectionIndex_.constFind(fold(section));
    if (found == sectionIndex_.cend())
        return;
    Section &erased = sections_[size_t(*found)];
    lastSectionIndex_ = -1;
    erased.erased = true;
    erased.lines.clear();
    erased.keys.clear();
    sectionIndex_.erase(found);
}

const QHash<QString, qsizetype> &IniFile::Section::keyIndex() const
{
    if (!indexed) {
        keys.reserve(qsizetype(lines.size()));
        for (qsizetype i = 0; i < qsizetype(lines.size()); ++i)
            if (!lines[size_t(i)].key.isEmpty()) {
                QString folded = fold(lines[size_t(i)].key);
                if (!keys.contains(folded)) // the first of two equal keys is the one that counts
                    keys.insert(std::move(folded), i);
            }
        indexed = true;
    }
    return keys;
}

std::vector<IniFile::Entry> IniFile::entries(QStringView section) const
{
    std::vector<Entry> result;
    if (const Section *found = findSection(section)) {
        result.reserve(found->lines.size());
        for (const Line &line : found->lines)
            if (!line.key.isEmpty())
                result.emplace_back(line.key, line.text);
    }
    return result;
}

void IniFile::replaceSection(const QString &section, std::vector<Entry> entries)
{
    eraseSection(section);
    Section fresh{section, {}, false, {}, false};
    fresh.lines.reserve(entries.size());
    for (Entry &entry : entries)
        fresh.lines.push_back({std::move(entry.first), std::move(entry.second)});
    sections_.push_back(std::move(fresh));
    sectionIndex_.insert(fold(section), qsizetype(sections_.size() - 1));
}

QString quoteValue(const QString &value)
{
    if (value.isEmpty())
        return value;
    const QChar first = value.front();
    const QChar last = value.back();
    if ((first == u'"' && last == u'"') || (first == u'\'' && last == u'\''))
        return u'"' + value + u'"';
    return value;
}

QString unquoteValue(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString trimControls(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 32)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(start, end - start);
}

int numberValue(const std::optional<QString> &value, int fallback)
{
    if (!value)
        return fallback;
    bool ok = false;
    const int number = trimControls(*value).toInt(&ok);
    return ok ? number : fallback;
}

} // namespace vantrel
