/*
 * Reads and edits INI text while leaving whatever was not edited byte for byte as it was. Parsing
 * keeps the original bytes and records only offsets: a section has one span for each time its
 * header occurs. The setters do not touch those bytes; they move a section between unchanged,
 * edited, replaced and erased. Lookups and toBytes() both go by that state, so a change can be
 * read back before it is stored. Nothing is written to disk here: a caller stores the result of
 * toBytes() itself. Values are raw text after the '=', and quoting is left to the helpers at the
 * end.
 */
#include "ini_file.h"

#include "file_io.h"
#include "text_codec.h"

#include <cstring>

namespace vantrel {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same bytes and lives only as long as they do.
QByteArrayView trimmedBlanks(QByteArrayView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

// One line of a byte buffer: [start, end) without its break; next is where the following line
// starts. A line ends at CR LF, a lone CR or a lone LF.
struct Line {
    qsizetype start;
    qsizetype end;
    qsizetype next;
};

// In "a\r\nb" from 0 the line feed is at 2, and the search for a carriage return, which stops
// there, finds one at 1: the line is [0, 1) and next is 3. A last line without a break has end and
// next at the size, which ends the callers' loops.
Line lineAt(QByteArrayView bytes, qsizetype start)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    // memchr finds the next line feed fast; a carriage return before it ends the line earlier.
    const void *feed = std::memchr(data + start, '\n', size_t(size - start));
    const qsizetype limit = feed ? static_cast<const char *>(feed) - data : size;
    const void *ret = std::memchr(data + start, '\r', size_t(limit - start));
    const qsizetype end = ret ? static_cast<const char *>(ret) - data : limit;
    qsizetype next = end;
    if (next < size && data[next] == '\r')
        ++next;
    if (next < size && data[next] == '\n' && (next == end || data[next - 1] == '\r'))
        ++next;
    return {start, end, next};
}

bool endsWithBreak(const QByteArray &bytes) { return bytes.endsWith('\n') || bytes.endsWith('\r'); }

// Calls visit(key, value) for each "key=value" line of [start, end).
void visitKeyLines(QByteArrayView bytes, qsizetype start, qsizetype end,
                   const std::function<void(QByteArrayView, QByteArrayView)> &visit)
{
    // A line without '=' is passed over. Only the key is trimmed: " Width = 5" gives "Width" and "
    // 5", so blanks after the '=' belong to the value.
    for (qsizetype pos = start; pos < end;) {
        const Line line = lineAt(bytes, pos);
        const QByteArrayView text = bytes.sliced(line.start, line.end - line.start);
        const qsizetype equals = text.indexOf('=');
        if (equals >= 0)
            visit(trimmedBlanks(text.first(equals)), text.sliced(equals + 1));
        pos = line.next;
    }
}

void appendKeyLine(QByteArray &out, const QString &key, const QString &value)
{
    out += encodeText(key);
    out += '=';
    out += encodeText(value);
    out += CrLfBytes;
}

} // namespace

IniFile IniFile::parse(QStringView text) { return parseBytes(encodeText(text.toString())); }

// What stands before the first header, or the whole text when there is none, belongs to no
// section; firstHeader_ marks its end and toBytes() copies it unchanged.
IniFile IniFile::parseBytes(QByteArray bytes)
{
    IniFile file;
    file.bytes_ = std::move(bytes);
    const QByteArrayView all(file.bytes_);
    const qsizetype size = all.size();
    const qsizetype byteOrderMark = all.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    file.firstHeader_ = size;
    Span *current = nullptr;
    for (qsizetype pos = 0; pos < size;) {
        const Line line = lineAt(all, pos);
        // A byte order mark is stepped over only to recognise a header on the first line; it stays
        // in the bytes, and the span still starts at 0.
        qsizetype first = line.start == 0 ? byteOrderMark : line.start;
        while (first < line.end && isBlank(all[first]))
            ++first;
        if (first < line.end && all[first] == '[') {
            const QByteArrayView rest = all.sliced(first + 1, line.end - first - 1);
            // Without a ']' the rest of the line is the name, so "[Main" and "[ Main ]" both name
            // "Main".
            const qsizetype close = rest.indexOf(']');
            const QString name = decodeText(trimmedBlanks(close < 0 ? rest : rest.first(close)));
            // The previous span is closed before anything is added below: current points into a
            // vector, which may move its elements when it grows.
            if (current)
                current->end = line.start;
            else
                file.firstHeader_ = line.start;
            const QString folded = fold(name);
            // A repeated header, in whatever letter case, adds a span to the section already
            // known, which keeps the spelling of its first header.
            auto found = file.index_.constFind(folded);
            if (found == file.index_.cend()) {
                file.sections_.push_back({name, {}, Change::None, {}, {}});
                found = file.index_.insert(folded, file.sections_.size() - 1);
            }
            Section &section = file.sections_[*found];
            // Header, body, content end and end. In "[A]\r\nx=1\r\n\r\n[B]\r\n" section A starts
            // as {0, 5, 5, 17}; the key line moves its content end to 10 and the header of B its
            // end to 12.
            section.spans.push_back({line.start, line.next, line.next, size});
            file.spanOrder_.emplace_back(*found, section.spans.size() - 1);
            current = &section.spans.back();
        } else if (current && first < line.end) {
            // Blank lines do not move the content end, so those closing a section stay after any
            // keys added to it.
            current->contentEnd = line.next;
        }
        pos = line.next;
    }
    return file;
}

// A file that cannot be read gives an empty IniFile, and the reason is not passed on.
IniFile IniFile::read(const QString &path)
{
    std::optional<QByteArray> bytes = readWholeFile(path);
    return bytes ? parseBytes(std::move(*bytes)) : IniFile();
}

// Walking spanOrder_ instead of sections_ keeps the file's order when the spans of a repeated
// section have other sections between them.
QByteArray IniFile::toBytes() const
{
    qsizetype length = bytes_.size() + 256;
    for (const Section &section : sections_)
        length += section.lines.size();
    QByteArray out;
    out.reserve(length);
    out.append(bytes_.constData(), firstHeader_);

    // One list per section, filled at its first span and carried to the later ones, so that an
    // edit placed in one span is not placed again in the next.
    std::vector<std::vector<bool>> written(sections_.size());
    for (const auto &[sectionIndex, spanIndex] : spanOrder_) {
        const Section &section = sections_[sectionIndex];
        const Span &span = section.spans[spanIndex];
        switch (section.change) {
        case Change::None: out.append(bytes_.constData() + span.header, span.end - span.header); break;
        case Change::Erased: break;
        case Change::Replaced:
            // Later occurrences go with the section; the first keeps its place and its blank lines.
            if (spanIndex != 0)
                break;
            out.append(bytes_.constData() + span.header, span.body - span.header);
            // A header on an unfinished last line has no break of its own; the first new key would
            // otherwise join it.
            if (!endsWithBreak(out))
                out += CrLfBytes;
            out += section.lines;
            out.append(bytes_.constData() + span.contentEnd, span.end - span.contentEnd);
            break;
        case Change::Edited: writeEdited(out, section, spanIndex, written[sectionIndex]); break;
        }
    }

    // Sections the file did not have go at its end, set apart by a blank line.
    for (const Section &section : sections_) {
        if (!section.spans.empty() || section.change == Change::None || section.change == Change::Erased)
            continue;
        // After "x=1" without a break this adds two, one to end the line and one for the blank
        // line; after "x=1\r\n" only the second. Empty output gets neither, so a new file begins
        // with its header.
        if (!out.isEmpty()) {
            if (!endsWithBreak(out))
                out += CrLfBytes;
            out += CrLfBytes;
        }
        out += '[';
        out += encodeText(section.name);
        out += ']';
        out += CrLfBytes;
        if (section.change == Change::Replaced)
            out += section.lines;
        else
            for (const auto &[key, value] : section.edits)
                appendKeyLine(out, key, value);
    }
    return out;
}

// Copies one span, changing only the values of edited keys. A section's spans must come in file
// order: the first call fills written, and only span 0 takes the new keys. The first half of
// written marks edits already placed, the second half, at count + i, keys found in the file.
void IniFile::writeEdited(QByteArray &out, const Section &section, size_t spanIndex, std::vector<bool> &written) const
{
    if (written.empty()) {
        // Which keys the file has somewhere in the section: those are replaced where they stand.
        written.assign(section.edits.size(), false);
        std::vector<bool> present(section.edits.size(), false);
        // All spans are searched before the first is written, because a key that stands only in a
        // later one must not be added to the first as well.
        for (const Span &span : section.spans)
            visitKeyLines(bytes_, span.body, span.contentEnd, [&](QByteArrayView key, QByteArrayView) {
                const QString folded = fold(decodeText(key));
                for (size_t i = 0; i < section.edits.size(); ++i)
                    if (!present[i] && fold(section.edits[i].first) == folded) {
                        present[i] = true;
                        break;
                    }
            });
        // The second half says which keys the file has; the others go after its first occurrence.
        written.insert(written.end(), present.begin(), present.end());
    }
    const size_t count = section.edits.size();
    const Span &span = section.spans[spanIndex];
    out.append(bytes_.constData() + span.header, span.body - span.header);
    for (qsizetype pos = span.body; pos < span.contentEnd;) {
        const Line line = lineAt(bytes_, pos);
        pos = line.next;
        const QByteArrayView text = QByteArrayView(bytes_).sliced(line.start, line.end - line.start);
        const qsizetype equals = text.indexOf('=');
        if (equals >= 0) {
            const QString folded = fold(decodeText(trimmedBlanks(text.first(equals))));
            size_t edit = 0;
            // Passing over edits already placed leaves further lines with the same key as they
            // were; value() reads the first such line, which is the one replaced.
            while (edit < count && (written[edit] || fold(section.edits[edit].first) != folded))
                ++edit;
            if (edit < count) {
                written[edit] = true;
                // The file's spelling of the key, its blanks and its line break are kept: "Width =
                // 5\r\n" with the edit width to 7 becomes "Width =7\r\n".
                out.append(bytes_.constData() + line.start, equals + 1);
                out += encodeText(section.edits[edit].second);
                out.append(bytes_.constData() + line.end, line.next - line.end);
                continue;
            }
        }
        out.append(bytes_.constData() + line.start, line.next - line.start);
    }
    if (spanIndex == 0) {
        bool startedLine = false;
        for (size_t edit = 0; edit < count; ++edit) {
            if (written[count + edit]) // the file has this key; it was or will be replaced
                continue;
            // Needed when the file ends within this section without a break; appendKeyLine() ends
            // its own lines, so the check is made once.
            if (!startedLine && !endsWithBreak(out))
                out += CrLfBytes;
            startedLine = true;
            appendKeyLine(out, section.edits[edit].first, section.edits[edit].second);
        }
    }
    out.append(bytes_.constData() + span.contentEnd, span.end - span.contentEnd);
}

QString IniFile::toText() const { return decodeText(toBytes()); }

// Both sides of a comparison, and the names in index_, go through here: "Main" and "MAIN" both
// give "main". Each code unit yields exactly one, so the size set beforehand holds.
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

// An erased section is found too, so callers must look at its change. The pointer holds only until
// sections_ grows.
IniFile::Section *IniFile::findSection(QStringView name)
{
    const auto found = index_.constFind(fold(name));
    return found == index_.cend() ? nullptr : &sections_[*found];
}

const IniFile::Section *IniFile::findSection(QStringView name) const
{
    const auto found = index_.constFind(fold(name));
    return found == index_.cend() ? nullptr : &sections_[*found];
}

// A section added here has neither spans nor a change and counts as absent until the caller sets
// its change. Adding another section may invalidate the reference.
IniFile::Section &IniFile::sectionForWriting(const QString &name)
{
    if (Section *found = findSection(name))
        return *found;
    sections_.push_back({name, {}, Change::None, {}, {}});
    index_.insert(fold(name), sections_.size() - 1);
    return sections_.back();
}

// A section replaced with no lines still exists, as its header is written; an erased one does not,
// though its spans remain.
bool IniFile::hasSection(QStringView name) const
{
    const Section *section = findSection(name);
    return section && section->change != Change::Erased && (!section->spans.empty() || section->change != Change::None);
}

// The views given to visit may refer to bytes made for that one call, so a visitor decodes or
// copies what it wants to keep.
void IniFile::visitLines(const Section &section, const std::function<void(QByteArrayView, QByteArrayView)> &visit) const
{
    switch (section.change) {
    case Change::Erased: return;
    case Change::Replaced: visitKeyLines(section.lines, 0, section.lines.size(), visit); return;
    case Change::None:
        for (const Span &span : section.spans)
            visitKeyLines(bytes_, span.body, span.contentEnd, visit);
        return;
    case Change::Edited: {
        // The lines as toBytes() writes them.
        QByteArray edited;
        for (const auto &[key, value] : section.edits)
            appendKeyLine(edited, key, value);
        std::vector<bool> seen(section.edits.size(), false);
        for (const Span &span : section.spans)
            visitKeyLines(bytes_, span.body, span.contentEnd, [&](QByteArrayView key, QByteArrayView value) {
                const QString folded = fold(decodeText(key));
                for (size_t i = 0; i < section.edits.size(); ++i)
                    if (!seen[i] && fold(section.edits[i].first) == folded) {
                        // Each edit stands in for the first line with its key; a repeated line is
                        // visited with its own value, as writeEdited() leaves it.
                        seen[i] = true;
                        const QByteArray replaced = encodeText(section.edits[i].second);
                        visit(key, replaced);
                        return;
                    }
                visit(key, value);
            });
        for (size_t i = 0; i < section.edits.size(); ++i)
            if (!seen[i])
                visit(encodeText(section.edits[i].first), encodeText(section.edits[i].second));
        return;
    }
    }
}

void IniFile::forEachEntry(QStringView name, const std::function<void(QByteArrayView, QByteArrayView)> &visit) const
{
    if (const Section *section = findSection(name))
        visitLines(*section, visit);
}

// The first line with the key wins; the visit runs on but found no longer changes. A missing
// section or key gives nothing, whereas "key=" gives an empty text.
std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    std::optional<QString> found;
    const QString wanted = fold(key);
    forEachEntry(section, [&](QByteArrayView name, QByteArrayView value) {
        if (!found && fold(decodeText(name)) == wanted)
            found = decodeText(value);
    });
    return found;
}

std::vector<IniFile::Entry> IniFile::entries(QStringView section) const
{
    std::vector<Entry> result;
    forEachEntry(section, [&](QByteArrayView key, QByteArrayView value) {
        // A line such as "=5" has no key and is dropped; repeated keys are all kept.
        if (!key.isEmpty())
            result.emplace_back(decodeText(key), decodeText(value));
    });
    return result;
}

void IniFile::setValue(const QString &sectionName, const QString &key, const QString &value)
{
    Section &section = sectionForWriting(sectionName);
    // Going back to Edited would bring the erased lines back, so the section becomes a replaced
    // one that starts empty.
    if (section.change == Change::Erased) {
        section.change = Change::Replaced;
        section.lines.clear();
    }
    if (section.change == Change::Replaced) {
        appendKeyLine(section.lines, key, value);
        return;
    }
    section.change = Change::Edited;
    const QString folded = fold(key);
    // One edit per folded key is a rule the writers rely on: they match a line to a single edit,
    // and a second for the same key would be added as a new line.
    for (auto &edit : section.edits)
        if (fold(edit.first) == folded) {
            edit.second = value;
            return;
        }
    section.edits.emplace_back(key, value);
}

// The section and its spans stay in place because index_ and spanOrder_ refer to them by position;
// toBytes() passes the spans over. An unknown name changes nothing.
void IniFile::eraseSection(QStringView name)
{
    if (Section *section = findSection(name)) {
        section->change = Change::Erased;
        section->lines.clear();
        section->edits.clear();
    }
}

void IniFile::replaceSection(const QString &section, const std::vector<Entry> &entries)
{
    QByteArray lines;
    for (const auto &[key, value] : entries)
        appendKeyLine(lines, key, value);
    replaceSectionLines(section, std::move(lines));
}

// The lines are copied out verbatim, so they must be encoded already and end with a break, or the
// next header could join the last one. Earlier edits are dropped.
void IniFile::replaceSectionLines(const QString &sectionName, QByteArray lines)
{
    Section &section = sectionForWriting(sectionName);
    section.change = Change::Replaced;
    section.lines = std::move(lines);
    section.edits.clear();
}

namespace {

// A lone quote mark counts here, being both first and last character, but not in
// enclosedInQuotes(). So " is stored as """ and read back as ".
template <typename View>
bool quotedAtBothEnds(View value)
{
    if (value.isEmpty())
        return false;
    const auto first = value.front();
    const auto last = value.back();
    return (first == u'"' && last == u'"') || (first == u'\'' && last == u'\'');
}

// The size check keeps a lone quote mark from passing as a pair, which would make unquoteValue()
// cut a length of -1.
template <typename View>
bool enclosedInQuotes(View value)
{
    if (value.size() < 2)
        return false;
    const auto first = value.front();
    return (first == u'"' || first == u'\'') && value.back() == first;
}

} // namespace

bool needsQuotes(QStringView value) { return quotedAtBothEnds(value); }
bool needsQuotes(QByteArrayView utf8Value) { return quotedAtBothEnds(utf8Value); }

// unquoteValue() takes off one pair, so a value with quotes of its own gets an outer one: 'x' is
// stored as "'x'" and comes back as 'x'.
QString quoteValue(const QString &value) { return needsQuotes(value) ? u'"' + value + u'"' : value; }

QString unquoteValue(const QString &value)
{
    return enclosedInQuotes(QStringView(value)) ? value.mid(1, value.size() - 2) : value;
}

// Returns a view into the argument's bytes, which must outlive it.
QByteArrayView unquoteValue(QByteArrayView utf8Value)
{
    return enclosedInQuotes(utf8Value) ? utf8Value.sliced(1, utf8Value.size() - 2) : utf8Value;
}

// Cuts control characters as well as spaces, unlike trimmedBlanks(); those inside the text stay,
// and a text of nothing else becomes empty.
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

// The whole trimmed text must be a decimal int: " 12 " gives 12, while "12px", an empty text or a
// number too large for int gives the fallback.
int numberValue(const std::optional<QString> &value, int fallback)
{
    if (!value)
        return fallback;
    bool ok = false;
    const int number = trimControls(*value).toInt(&ok);
    return ok ? number : fallback;
}

} // namespace vantrel
