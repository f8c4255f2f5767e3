#include "snippet.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

namespace vantrel {

namespace {

constexpr int MaxNesting = 5;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isNameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isNameChar(QChar c) { return isNameStart(c) || isDigit(c); }

QHash<QString, QString> variableValues(const SnippetVariables &variables)
{
    const QDate date = variables.date.isValid() ? variables.date : QDate::currentDate();
    const QFileInfo file(variables.filePath);
    const bool named = !variables.filePath.isEmpty();
    return {
        {QStringLiteral("TM_FILENAME"), named ? file.fileName() : QString()},
        {QStringLiteral("TM_FILENAME_BASE"), named ? file.completeBaseName() : QString()},
        {QStringLiteral("CURRENT_YEAR"), date.toString(QStringLiteral("yyyy"))},
        {QStringLiteral("CURRENT_MONTH"), date.toString(QStringLiteral("MM"))},
        {QStringLiteral("CURRENT_DATE"), date.toString(QStringLiteral("dd"))},
        {QStringLiteral("TM_SELECTED_TEXT"), variables.selectedText},
    };
}

struct Occurrence {
    int number;
    qsizetype start;
    qsizetype length;
};

// One reading of the source. Mirrors show their field's default, which may come later in the text:
// a first reading finds the defaults, a second one uses them.
class Reader {
public:
    Reader(QStringView source, const QHash<QString, QString> &values, const QHash<int, QString> &knownDefaults)
        : source_(source), values_(values), known_(knownDefaults)
    {}

    void read() { readText(false); }

    QString out;
    std::vector<Occurrence> occurrences;
    std::vector<TextSpan> syntax;
    QHash<int, QString> defaults; // each number's default, from its first place that has one
    bool any = false;
    // Whether the reading stopped for reading too much: a hostile text, left as it stands.
    bool gaveUp = false;

private:
    struct Mark {
        qsizetype out, occurrences, syntax;
        bool any;
    };
    Mark mark() const { return {out.size(), qsizetype(occurrences.size()), qsizetype(syntax.size()), any}; }
    void restore(const Mark &m)
    {
        out.truncate(m.out);
        occurrences.resize(std::size_t(m.occurrences));
        syntax.resize(std::size_t(m.syntax));
        any = m.any;
    }
    QChar at(qsizetype position) const { return position < source_.size() ? source_[position] : QChar(); }

    // Reads text up to the end, or in a default up to its closing brace (left unread). In a default,
    // false when the brace never comes.
    bool readText(bool inDefault)
    {
        while (pos_ < source_.size()) {
            if (--budget_ < 0) {
                gaveUp = true;
                return false;
            }
            const QChar c = source_[pos_];
            if (c == u'\\' && (at(pos_ + 1) == u'$' || at(pos_ + 1) == u'}' || at(pos_ + 1) == u'\\')) {
                out += at(pos_ + 1);
                pos_ += 2;
                continue;
            }
            if (c == u'}' && inDefault)
                return true;
            if (c == u'$' && readDollar())
                continue;
            out += c;
            ++pos_;
        }
        return !inDefault;
    }

    int readNumber(qsizetype &position) const
    {
        int number = 0;
        while (isDigit(at(position)) && number < 100000)
            number = number * 10 + (source_[position++].unicode() - u'0');
        return number;
    }

    QString readName(qsizetype &position) const
    {
        const qsizetype from = position;
        while (isNameChar(at(position)))
            ++position;
        return source_.mid(from, position - from).toString();
    }

    void addPlace(int number, qsizetype start)
    {
        occurrences.push_back({number, start, out.size() - start});
        any = true;
    }

    // A field's place with no default of its own shows the field's default.
    void addMirror(int number)
    {
        const qsizetype start = out.size();
        out += defaults.contains(number) ? defaults.value(number) : known_.value(number);
        addPlace(number, start);
    }

    // Reads a default from pos_ up to its closing brace, for a field or variable starting at start.
    // Defaults nest a few deep at most, and a start whose default once ran to the end of the text
    // without its brace is not read again.
    bool readDefault(qsizetype start)
    {
        if (depth_ >= MaxNesting || unclosed_.contains(start))
            return false;
        ++depth_;
        const bool closed = readText(true);
        --depth_;
        if (!closed)
            unclosed_.insert(start);
        return closed;
    }

    // At a $: reads a field or a variable; false when none starts here.
    bool readDollar()
    {
        const qsizetype start = pos_;
        const Mark before = mark();
        qsizetype p = pos_ + 1;
        auto done = [&](qsizetype end) {
            pos_ = end;
            syntax.push_back({start, end - start});
            any = true;
            return true;
        };
        if (isDigit(at(p))) {
            const int number = readNumber(p);
            addMirror(number);
            return done(p);
        }
        if (isNameStart(at(p))) {
            const QString name = readName(p);
            if (!values_.contains(name))
                return false;
            out += values_.value(name);
            return done(p);
        }
        if (at(p) != u'{')
            return false;
        ++p;
        if (isDigit(at(p))) {
            const int number = readNumber(p);
            if (at(p) == u'}') {
                addMirror(number);
                return done(p + 1);
            }
            if (at(p) == u':') {
                pos_ = p + 1;
                const qsizetype textStart = out.size();
                const bool first = !claimed_.contains(number);
                if (!readDefault(start)) {
                    restore(before);
                    pos_ = start;
                    return false;
                }
                const qsizetype end = pos_ + 1;
                claimed_.insert(number, true);
                if (!defaults.contains(number))
                    defaults.insert(number, out.mid(textStart));
                if (!first) {
                    // Another place of a field shows the field's one default.
                    const Mark inner{textStart, before.occurrences, qsizetype(syntax.size()), any};
                    restore(inner);
                    out += defaults.value(number);
                }
                addPlace(number, textStart);
                return done(end);
            }
            if (at(p) == u'|') {
                std::optional<QStringList> choices = readChoices(p + 1, p);
                if (!choices)
                    return false;
                const qsizetype textStart = out.size();
                out += choices->value(0);
                if (!defaults.contains(number))
                    defaults.insert(number, choices->value(0));
                addPlace(number, textStart);
                return done(p);
            }
            return false;
        }
        if (!isNameStart(at(p)))
            return false;
        const QString name = readName(p);
        if (at(p) == u'}') {
            if (!values_.contains(name))
                return false;
            out += values_.value(name);
            return done(p + 1);
        }
        if (at(p) != u':')
            return false;
        pos_ = p + 1;
        const qsizetype valueStart = out.size();
        if (!readDefault(start)) {
            restore(before);
            pos_ = start;
            return false;
        }
        const qsizetype end = pos_ + 1;
        if (!values_.contains(name)) {
            // An unknown variable stays as it stands, default and all.
            restore(before);
            out += source_.mid(start, end - start);
            pos_ = end;
            return true;
        }
        if (!values_.value(name).isEmpty()) {
            // The value, not the default, nor any field in it.
            restore({valueStart, before.occurrences, qsizetype(syntax.size()), any});
            out += values_.value(name);
        }
        return done(end);
    }

    // The options of a choice from a position after its first |, up to and past its closing |};
    // nothing when it is not closed.
    std::optional<QStringList> readChoices(qsizetype position, qsizetype &end) const
    {
        QStringList options{QString()};
        while (position < source_.size()) {
            const QChar c = source_[position];
            const QChar following = at(position + 1);
            if (c == u'\\' && (following == u'$' || following == u'}' || following == u'\\' || following == u',' ||
                               following == u'|')) {
                options.last() += following;
                position += 2;
            } else if (c == u',') {
                options.append(QString());
                ++position;
            } else if (c == u'|' && following == u'}') {
                end = position + 2;
                return options;
            } else {
                options.last() += c;
                ++position;
            }
        }
        return std::nullopt;
    }

    QStringView source_;
    const QHash<QString, QString> &values_;
    const QHash<int, QString> &known_;
    QHash<int, bool> claimed_;
    QSet<qsizetype> unclosed_;
    int depth_ = 0;
    qsizetype pos_ = 0;
    // What a reading may look at: the text a few times over, however it nests.
    qsizetype budget_ = 16 * source_.size() + 4096;
};

} // namespace

Snippet parseSnippet(const QString &source, const SnippetVariables &variables)
{
    const QHash<QString, QString> values = variableValues(variables);
    const QHash<int, QString> noDefaults;
    Reader first(source, values, noDefaults);
    first.read();
    Snippet snippet;
    if (!first.any || first.gaveUp) {
        snippet.expansion.text = source;
        return snippet;
    }
    Reader second(source, values, first.defaults);
    second.read();
    if (second.gaveUp) {
        snippet.expansion.text = source;
        return snippet;
    }
    snippet.isSnippet = true;
    snippet.expansion.text = second.out;
    snippet.syntax = second.syntax;
    std::sort(snippet.syntax.begin(), snippet.syntax.end(),
              [](const TextSpan &a, const TextSpan &b) { return a.start < b.start; });
    // Tab order: 1, 2, .. then 0; each field's places in the order of the text.
    std::map<int, std::vector<TextSpan>> byNumber;
    for (const Occurrence &place : second.occurrences)
        byNumber[place.number].push_back({place.start, place.length});
    for (auto &[number, places] : byNumber) {
        std::sort(places.begin(), places.end(), [](const TextSpan &a, const TextSpan &b) { return a.start < b.start; });
        if (number != 0)
            snippet.expansion.fields.push_back({number, places});
    }
    if (byNumber.contains(0))
        snippet.expansion.fields.push_back({0, byNumber[0]});
    return snippet;
}

FieldedText indentedAfterFirstLine(const FieldedText &text, const QString &indent)
{
    if (indent.isEmpty())
        return text;
    const QString &source = text.text;
    std::vector<qsizetype> fieldStarts;
    for (const TextField &field : text.fields)
        for (const TextSpan &place : field.places)
            fieldStarts.push_back(place.start);
    std::sort(fieldStarts.begin(), fieldStarts.end());
    auto fieldStartsAt = [&](qsizetype position) {
        return std::binary_search(fieldStarts.begin(), fieldStarts.end(), position);
    };
    // Where an indent goes: the start of each line after the first that has text or a field.
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] != u'\r' && source[i] != u'\n')
            continue;
        if (source[i] == u'\r' && i + 1 < source.size() && source[i + 1] == u'\n')
            ++i;
        const qsizetype lineStart = i + 1;
        const bool emptyLine = lineStart == source.size() || source[lineStart] == u'\r' || source[lineStart] == u'\n';
        if (!emptyLine || fieldStartsAt(lineStart))
            starts.push_back(lineStart);
    }
    FieldedText indented;
    qsizetype from = 0;
    for (qsizetype start : starts) {
        indented.text += QStringView(source).mid(from, start - from);
        indented.text += indent;
        from = start;
    }
    indented.text += QStringView(source).mid(from);
    auto shiftedAt = [&](qsizetype position, bool atStartToo) {
        const auto count = atStartToo ? std::upper_bound(starts.begin(), starts.end(), position) - starts.begin()
                                      : std::lower_bound(starts.begin(), starts.end(), position) - starts.begin();
        return position + qsizetype(count) * indent.size();
    };
    for (const TextField &field : text.fields) {
        TextField moved{field.number, {}};
        for (const TextSpan &place : field.places) {
            const qsizetype start = shiftedAt(place.start, true);
            const qsizetype end = std::max(start, shiftedAt(place.start + place.length, false));
            moved.places.push_back({start, end - start});
        }
        indented.fields.push_back(std::move(moved));
    }
    return indented;
}

} // namespace vantrel
