#pragma once

#include <QString>

#include <optional>

class QsciScintilla;

namespace vantrel {

// How the find bar's text is matched.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    // ECMAScript syntax, as the C++ library reads it; a replacement takes \1..\9 for the groups.
    bool regularExpression = false;
    // Replace All works inside the selection only.
    bool inSelection = false;
};

enum class SearchResult { Found, NotFound, InvalidPattern };

// Selects the next match after the selection (or the caret), or the one before it going
// backwards, going round at the end of the text.
SearchResult findNextMatch(QsciScintilla &box, const QString &text, const SearchOptions &options,
                           bool backwards = false);
// Replaces the selection when it is a match, then selects the next match. A read-only box is left
// as it is.
SearchResult replaceAndFindNext(QsciScintilla &box, const QString &text, const QString &replacement,
                                const SearchOptions &options);
// Replaces every match, in the whole text or inside the selection, as one undo step, and returns
// how many; nothing when the pattern is not a valid regular expression. Inside the selection, the
// changed range stays selected.
std::optional<int> replaceAllMatches(QsciScintilla &box, const QString &text, const QString &replacement,
                                     const SearchOptions &options);

} // namespace vantrel
