#pragma once

#include "platform/code_fields.h"

#include <QDate>
#include <QString>

#include <vector>

namespace vantrel {

// What the variables of a coding's fields stand for where it is inserted.
struct SnippetVariables {
    QString filePath;     // the edited file: $TM_FILENAME, $TM_FILENAME_BASE; empty while it has no name
    QDate date;           // $CURRENT_YEAR, $CURRENT_MONTH, $CURRENT_DATE (the day of the month)
    QString selectedText; // $TM_SELECTED_TEXT: what the insertion replaces
};

// A coding's text read as a snippet in the syntax VS Code, the Language Server Protocol and
// TextMate share:
//   $1, ${1}            a field; the same number again mirrors it
//   ${1:default}        a field with a default text, which may hold further fields (nested)
//   ${1|one,two|}       a field whose default is the first choice
//   $0, ${0}            where the caret ends
//   $NAME, ${NAME}, ${NAME:default}
//                       a variable (TM_FILENAME, TM_FILENAME_BASE, CURRENT_YEAR, CURRENT_MONTH,
//                       CURRENT_DATE, TM_SELECTED_TEXT); the default stands in for an empty value
//   \$  \}  \\          a literal $, } and \ (and \, \| in a choice)
// Anything else, a $ that starts none of these and an unknown variable included, stays as it
// stands. A text with no field and no variable is left exactly as it is, backslashes included, and
// so is one nested too tangled to read in a few passes over it (defaults nest five deep at most).
struct Snippet {
    FieldedText expansion;        // the text inserted, its fields in Tab order (1, 2, .., then 0)
    std::vector<TextSpan> syntax; // where the source holds fields and variables, for showing them
    bool isSnippet = false;       // whether the source holds a field or a variable at all
};
Snippet parseSnippet(const QString &source, const SnippetVariables &variables = {});

// The text with every line after the first indented by a prefix (the whitespace of the line a
// coding is inserted on), its fields moved with their text. Empty lines stay empty unless a field
// is on them.
FieldedText indentedAfterFirstLine(const FieldedText &text, const QString &indent);

} // namespace vantrel
