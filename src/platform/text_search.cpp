/*
 * Finds and replaces text in a code box through Scintilla messages, with positions counted in
 * bytes. All searching goes through one helper, which sets the flags and the target range and
 * tells a match, no match and an invalid pattern apart. A successful search leaves the target on
 * the match, and the replacing functions write into that target, so nothing may move it in
 * between. Replacing one match hands over to the find function for the next; replacing all keeps
 * its own range and adjusts it after each change.
 */
#include "text_search.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>

namespace vantrel {

namespace {

using Sci = QsciScintillaBase;

// SC_STATUS_WARN_REGEX, which QScintilla's header leaves out: a search's pattern was not a valid
// regular expression.
constexpr long RegexWarning = 1001;

// The "in selection" option is no flag: replaceAllMatches turns it into a range. The C++11 flag
// counts only beside the regular expression one.
unsigned long searchFlags(const SearchOptions &options)
{
    unsigned long flags = 0;
    if (options.matchCase)
        flags |= Sci::SCFIND_MATCHCASE;
    if (options.wholeWord)
        flags |= Sci::SCFIND_WHOLEWORD;
    if (options.regularExpression)
        flags |= Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX;
    return flags;
}

// The typed lParam picks the integer overload of SendScintilla; a bare 0 would fit the pointer
// overloads as well.
long send(QsciScintilla &box, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return box.SendScintilla(message, wParam, lParam);
}

struct Match {
    long start;
    long end;
};

// The first match in [from, to), or the last one when from > to. -2 as start: an invalid pattern.
std::optional<Match> searchIn(QsciScintilla &box, const QByteArray &pattern, const SearchOptions &options, long from,
                              long to)
{
    send(box, Sci::SCI_SETSEARCHFLAGS, searchFlags(options));
    send(box, Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    // The status stays until it is set again, so a warning left from before would be taken for
    // this search's.
    send(box, Sci::SCI_SETSTATUS, Sci::SC_STATUS_OK);
    const long found =
        box.SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(pattern.size()), pattern.constData());
    if (found < 0) {
        const bool invalid = found < -1 || send(box, Sci::SCI_GETSTATUS) == RegexWarning;
        send(box, Sci::SCI_SETSTATUS, Sci::SC_STATUS_OK);
        if (invalid)
            return Match{-2, -2};
        return std::nullopt;
    }
    return Match{found, send(box, Sci::SCI_GETTARGETEND)};
}

void selectMatch(QsciScintilla &box, const Match &match)
{
    send(box, Sci::SCI_SETSEL, static_cast<unsigned long>(match.start), match.end);
    send(box, Sci::SCI_SCROLLCARET);
}

} // namespace

SearchResult findNextMatch(QsciScintilla &box, const QString &text, const SearchOptions &options, bool backwards)
{
    if (text.isEmpty())
        return SearchResult::NotFound;
    const QByteArray pattern = text.toUtf8();
    const long length = send(box, Sci::SCI_GETLENGTH);
    const long selectionStart = send(box, Sci::SCI_GETSELECTIONSTART);
    const long selectionEnd = send(box, Sci::SCI_GETSELECTIONEND);
    // Going backwards passes the higher position first, which makes Scintilla search towards the
    // start. Starting at the selection's near edge skips the match already selected.
    std::optional<Match> match = backwards ? searchIn(box, pattern, options, selectionStart, 0)
                                           : searchIn(box, pattern, options, selectionEnd, length);
    if (!match)
        // Round from the other end, as far as the selection: a lone match is found again.
        match = backwards ? searchIn(box, pattern, options, length, selectionStart)
                          : searchIn(box, pattern, options, 0, selectionEnd);
    if (!match)
        return SearchResult::NotFound;
    // An invalid pattern comes back as a Match, not as nullopt, so it skips the second search and
    // must be caught before anything is selected.
    if (match->start < 0)
        return SearchResult::InvalidPattern;
    selectMatch(box, *match);
    return SearchResult::Found;
}

SearchResult replaceAndFindNext(QsciScintilla &box, const QString &text, const QString &replacement,
                                const SearchOptions &options)
{
    if (text.isEmpty())
        return SearchResult::NotFound;
    const long selectionStart = send(box, Sci::SCI_GETSELECTIONSTART);
    const long selectionEnd = send(box, Sci::SCI_GETSELECTIONEND);
    if (!box.isReadOnly() && selectionEnd > selectionStart) {
        const std::optional<Match> match = searchIn(box, text.toUtf8(), options, selectionStart, selectionEnd);
        if (match && match->start < 0)
            return SearchResult::InvalidPattern;
        // Only a match that covers the whole selection is replaced: with "foobar" selected and
        // "foo" sought, the text stays and the search moves on.
        if (match && match->start == selectionStart && match->end == selectionEnd) {
            const QByteArray replaced = replacement.toUtf8();
            const long length =
                box.SendScintilla(options.regularExpression ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET,
                                  static_cast<unsigned long>(replaced.size()), replaced.constData());
            // The caret goes behind the new text, so that replacing "a" with "aa" does not find
            // the new "a" straight away.
            send(box, Sci::SCI_SETSEL, static_cast<unsigned long>(selectionStart + length), selectionStart + length);
        }
    }
    return findNextMatch(box, text, options);
}

std::optional<int> replaceAllMatches(QsciScintilla &box, const QString &text, const QString &replacement,
                                     const SearchOptions &options)
{
    if (text.isEmpty() || box.isReadOnly())
        return 0;
    const QByteArray pattern = text.toUtf8();
    const QByteArray replaced = replacement.toUtf8();
    long from = options.inSelection ? send(box, Sci::SCI_GETSELECTIONSTART) : 0;
    long to = options.inSelection ? send(box, Sci::SCI_GETSELECTIONEND) : send(box, Sci::SCI_GETLENGTH);
    const long rangeStart = from;
    int count = 0;
    long previousEnd = -1; // where the last replacement of a non-empty match ends
    send(box, Sci::SCI_BEGINUNDOACTION);
    while (from <= to) {
        const std::optional<Match> match = searchIn(box, pattern, options, from, to);
        if (!match)
            break;
        // The undo group is closed on this way out too; left open, it would take in later edits.
        if (match->start < 0) {
            send(box, Sci::SCI_ENDUNDOACTION);
            return std::nullopt;
        }
        // An empty match right after a replaced one is not another match, as sed has it.
        if (match->end == match->start && match->start == previousEnd) {
            if (from >= to)
                break;
            from = send(box, Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(from));
            previousEnd = -1;
            continue;
        }
        const long length =
            box.SendScintilla(options.regularExpression ? Sci::SCI_REPLACETARGETRE : Sci::SCI_REPLACETARGET,
                              static_cast<unsigned long>(replaced.size()), replaced.constData());
        ++count;
        // The end moves with the text. Replacing "a" with "xyz" in "aab" starts with the range 0
        // to 3; the first match makes it 3 to 5, the second 6 to 7.
        to += length - (match->end - match->start);
        from = match->start + length;
        previousEnd = match->end > match->start ? from : -1;
        // An empty match (a pattern such as "x*") moves on by one character, so that it ends.
        if (match->end == match->start) {
            if (from >= to)
                break;
            // Stepping by a character rather than a byte keeps the next search from starting
            // inside a multi-byte one.
            from = send(box, Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(from));
        }
    }
    send(box, Sci::SCI_ENDUNDOACTION);
    // By now the end includes every change in length, so the selection spans the replaced text.
    if (options.inSelection)
        send(box, Sci::SCI_SETSEL, static_cast<unsigned long>(rangeStart), to);
    return count;
}

} // namespace vantrel
