/*
 * Holds the texts of codings in case-folded form and finds those in which every word of a query
 * occurs. CodingIndex::find folds each query word once into a FoldedWord and compares it with the
 * ready-folded SearchText of each name, description and code. Only for a coding that matches is
 * the original text rebuilt, so that showLine can cut out the line to show. A SearchText has one
 * of two forms, and whether asciiFolded_ is null tells its methods which one they have.
 */
#include "coding_index.h"

#include "storage/text_codec.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vantrel {

namespace {

// A shown line is cut to this many characters around the match, with this many before it.
constexpr qsizetype ShownWidth = 100;
constexpr qsizetype ShownBefore = 30;

bool isBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// The start and end of the line that holds a position.
std::pair<qsizetype, qsizetype> lineAround(QStringView text, qsizetype position)
{
    // The range leaves out the line break itself. A position standing on a break gives the line
    // that the break ends.
    qsizetype start = position;
    while (start > 0 && !isBreak(text.at(start - 1)))
        --start;
    qsizetype end = position;
    while (end < text.size() && !isBreak(text.at(end)))
        ++end;
    return {start, end};
}

// How many line breaks come before a position; CR LF counts once.
qsizetype lineNumber(QStringView text, qsizetype position)
{
    qsizetype number = 0;
    for (qsizetype i = 0; i < position; ++i) {
        if (text.at(i) == u'\n' || (text.at(i) == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n')))
            ++number;
    }
    return number;
}

// The start of the line with a number, counted as lineNumber counts.
qsizetype lineStart(QStringView text, qsizetype number)
{
    // Stops just after the break that brings the number to 0, or at the end of the text when it
    // has fewer lines.
    qsizetype i = 0;
    for (; i < text.size() && number > 0; ++i) {
        if (text.at(i) == u'\n' || (text.at(i) == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n')))
            --number;
    }
    return i;
}

// Shows the line of a text that holds the word found at a position of its folded form.
void showLine(FoundCoding &found, const SearchText &search, qsizetype foldedAt, const QString &word)
{
    const QString whole = search.text();
    QStringView line;
    qsizetype start;
    qsizetype length = word.size();
    // With equal lengths a position in the folded form is also the position in the text, so the
    // match needs no second search.
    if (search.foldKeepsPositions()) {
        const auto [begin, end] = lineAround(whole, foldedAt);
        line = QStringView(whole).sliced(begin, end - begin);
        start = foldedAt - begin;
        length = std::min(length, line.size() - start);
    } else {
        // Folding changed the length of something, so positions differ: the line has the same
        // number in both forms.
        const qsizetype begin = lineStart(whole, lineNumber(SearchText::foldCase(whole), foldedAt));
        line = QStringView(whole).sliced(begin, lineAround(whole, begin).second - begin);
        // The plain search can miss a word that only matched after folding; the mark then falls on
        // the start of the line.
        start = std::max<qsizetype>(0, line.indexOf(word, 0, Qt::CaseInsensitive));
        length = std::min(length, line.size() - start);
    }
    // Indentation says nothing in a list of results.
    qsizetype indent = 0;
    // Stopping at the match keeps it whole and keeps start from going below 0.
    while (indent < start && line.at(indent).isSpace())
        ++indent;
    line = line.sliced(indent);
    start -= indent;

    QString shown;
    if (line.size() <= ShownWidth) {
        shown = line.toString();
    } else {
        // With a line of 300 characters and a match of 5 at 120, from is 90 and to is 190. With
        // the match at 290, the window is held back to 200..300 so that it stays full.
        const qsizetype from = std::max<qsizetype>(0, std::min(start - ShownBefore, line.size() - ShownWidth));
        // A word that reaches past the window widens it, so the marked part is never cut.
        const qsizetype to = std::max(std::min(line.size(), from + ShownWidth), start + length);
        const QString ellipsis = QStringLiteral("...");
        if (from > 0)
            shown = ellipsis;
        shown += line.sliced(from, to - from);
        if (to < line.size())
            shown += ellipsis;
        // Moves the mark into the cut text: in the first case above, 120 becomes 120 + 3 - 90 =
        // 33, the 3 being the leading dots.
        start += (from > 0 ? ellipsis.size() : 0) - from;
    }
    found.shown = shown;
    found.matchStart = start;
    found.matchLength = length;
}

} // namespace

// The matcher compares case exactly because both sides are folded beforehand. Whether the word is
// ASCII is judged after folding: the Kelvin sign folds to a plain "k" and so can be found in ASCII
// text.
FoldedWord::FoldedWord(const QString &word)
    : word_(word), isAscii_(true), matcher_(SearchText::foldCase(word), Qt::CaseSensitive)
{
    const QString folded = matcher_.pattern();
    QByteArray ascii;
    ascii.reserve(folded.size());
    for (const QChar c : folded) {
        if (c.unicode() >= 0x80) {
            // asciiMatcher_ stays without a pattern here, so callers must ask isAscii() before
            // using it.
            isAscii_ = false;
            return;
        }
        ascii.append(char(c.unicode()));
    }
    asciiMatcher_.setPattern(ascii);
}

// A single character from 0x80 up puts the whole text in the two-string form. For the rest,
// toLatin1 loses nothing.
SearchText SearchText::of(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            SearchText search;
            search.text_ = text;
            search.folded_ = foldCase(text);
            return search;
        }
    }
    return ofAscii(text.toLatin1());
}

SearchText SearchText::ofFile(QByteArray bytes)
{
    // ASCII without NUL bytes is no UTF-16, with a mark or without.
    if (isAscii(bytes) && !bytes.contains('\0'))
        return ofAscii(std::move(bytes));
    const FileForm form = fileForm(bytes);
    return of(decodeText(textBytes(bytes, form), form.encoding));
}

// The bytes must all be below 0x80, which both callers check; the sums below rely on it. data()
// detaches, so an array shared with the caller is copied before it is folded.
SearchText SearchText::ofAscii(QByteArray bytes)
{
    SearchText search;
    const qsizetype size = bytes.size();
    char *text = bytes.data();
    char *capitals = nullptr;
    const auto markCapitals = [&](qsizetype block, unsigned char mask) {
        if (mask == 0)
            return;
        // The bit array is made at the first capital, so text without capitals costs no memory for
        // it. Nine characters need (9 + 7) / 8 = 2 bytes.
        if (!capitals) {
            search.capitals_ = QByteArray((size + 7) / 8, '\0');
            capitals = search.capitals_.data();
        }
        capitals[block] = char(mask);
    };
    qsizetype i = 0;
    // Byte k of the text has to be the k-th lowest byte of the number for the mask's bits to fall
    // in text order, which holds only on little-endian machines.
    if constexpr (std::endian::native == std::endian::little) {
        // Eight letters at a time. A byte below 0x80 plus 0x3f reaches the top bit from 'A' on,
        // plus 0x25 from '[' on, and no sum carries into the next byte.
        constexpr std::uint64_t Ones = 0x0101010101010101u;
        constexpr std::uint64_t TopBits = 0x80 * Ones;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, text + i, 8);
            // 'A' (0x41) gives 0x80 and 0x66, so its top bit stays. '[' (0x5b) gives 0x9a and
            // 0x80, and 'a' (0x61) gives 0xa0 and 0x86, so the second sum rules both out.
            const std::uint64_t capital = (eight + 0x3f * Ones) & ~(eight + 0x25 * Ones) & TopBits;
            eight |= capital >> 2; // 0x20, the bit between a capital and its small letter
            std::memcpy(text + i, &eight, 8);
            // The top bit of byte k becomes bit k of the mask.
            markCapitals(i / 8, static_cast<unsigned char>((capital >> 7) * 0x0102040810204080u >> 56));
        }
    }
    // Takes the last bytes that do not fill a block of eight, or the whole text on other machines.
    // i is a multiple of 8 on entry, so i / 8 is the next byte of the mask.
    for (; i < size; i += 8) {
        unsigned char mask = 0;
        for (qsizetype k = i; k < std::min(size, i + 8); ++k) {
            if (text[k] >= 'A' && text[k] <= 'Z') {
                text[k] = char(text[k] + ('a' - 'A'));
                mask = static_cast<unsigned char>(mask | 1u << (k - i));
            }
        }
        markCapitals(i / 8, mask);
    }
    search.asciiFolded_ = std::move(bytes);
    return search;
}

QString SearchText::text() const
{
    if (asciiFolded_.isNull())
        return text_;
    QString text = QString::fromLatin1(asciiFolded_);
    // Indexing capitals_ is valid only when it was made; empty means there is nothing to turn
    // back.
    if (!capitals_.isEmpty())
        for (qsizetype i = 0; i < text.size(); ++i)
            if (capitals_[i / 8] & (1 << (i % 8)))
                text[i] = QChar(char16_t(text[i].unicode() - (u'a' - u'A')));
    return text;
}

qsizetype SearchText::find(const FoldedWord &word) const
{
    // A word with a character beyond ASCII cannot occur in ASCII text, so the answer is -1 without
    // a search.
    if (!asciiFolded_.isNull())
        return word.isAscii() ? word.asciiMatcher().indexIn(asciiFolded_) : -1;
    return word.matcher().indexIn(folded_);
}

qsizetype SearchText::heldBytes() const
{
    // foldCase may hand back the same string, whose memory is then counted once. The factor 2 is
    // the size of a QChar.
    const qsizetype folded = folded_.isSharedWith(text_) ? 0 : folded_.capacity();
    return asciiFolded_.capacity() + capitals_.capacity() + (text_.capacity() + folded) * 2;
}

QString SearchText::foldCase(const QString &text)
{
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *end = begin + text.size();
    bool upper = false;
    // One pass finds out both whether the quick way is allowed and whether there is anything to
    // fold.
    for (const char16_t *c = begin; c != end; ++c) {
        if (*c >= 0x80)
            return text.toCaseFolded();
        upper |= *c >= u'A' && *c <= u'Z';
    }
    if (!upper)
        return text; // shared, not copied
    QString folded(text.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (const char16_t *c = begin; c != end; ++c)
        *out++ = *c >= u'A' && *c <= u'Z' ? char16_t(*c + (u'a' - u'A')) : *c;
    return folded;
}

qsizetype CodingIndex::heldBytes() const
{
    qsizetype bytes = qsizetype(codings_.capacity() * sizeof(IndexedCoding));
    for (const IndexedCoding &coding : codings_)
        bytes += coding.name.heldBytes() + coding.description.heldBytes() + coding.code.heldBytes();
    return bytes;
}

// simplified() turns each run of white space, tabs and line breaks included, into one space, so
// splitting at a space is enough.
QStringList queryWords(const QString &query) { return query.simplified().split(u' ', Qt::SkipEmptyParts); }

std::vector<FoundCoding> CodingIndex::find(const QString &query) const
{
    const QStringList words = queryWords(query);
    // Also guards front() below, which needs at least one word.
    if (words.isEmpty())
        return {};
    std::vector<FoldedWord> matchers;
    matchers.reserve(words.size());
    for (const QString &word : words)
        matchers.emplace_back(word);
    const FoldedWord &first = matchers.front();

    std::array<std::vector<FoundCoding>, 3> byPlace;
    for (const IndexedCoding &coding : codings_) {
        // This order must be that of MatchPlace, since the position found here is cast to it.
        const std::array<const SearchText *, 3> places = {&coding.name, &coding.description, &coding.code};
        int place = 0;
        qsizetype at = -1;
        for (; place < 3; ++place) {
            at = places[place]->find(first);
            if (at >= 0)
                break;
        }
        if (at < 0)
            continue;
        bool everyWord = true;
        for (std::size_t word = 1; word < matchers.size() && everyWord; ++word) {
            const FoldedWord &matcher = matchers[word];
            // Each word may be in a different place: "sort array" finds a coding with "sort" in
            // its name and "array" only in its code.
            everyWord = coding.name.find(matcher) >= 0 || coding.description.find(matcher) >= 0 ||
                        coding.code.find(matcher) >= 0;
        }
        if (!everyWord)
            continue;
        FoundCoding found;
        found.type = coding.type;
        found.row = coding.row;
        found.name = coding.name.text();
        found.place = MatchPlace(place);
        // matchStart and matchLength stay 0 here, as the shown text is a fixed label that does not
        // hold the word.
        if (found.place == MatchPlace::Name)
            found.shown = QStringLiteral("name");
        else
            showLine(found, *places[place], at, words.constFirst());
        byPlace[place].push_back(std::move(found));
    }
    // Joining the three groups in turn gives the order by place without sorting, and list order
    // remains within each.
    std::vector<FoundCoding> results = std::move(byPlace[0]);
    for (int place = 1; place < 3; ++place)
        results.insert(results.end(), std::make_move_iterator(byPlace[place].begin()),
                       std::make_move_iterator(byPlace[place].end()));
    return results;
}

} // namespace vantrel
