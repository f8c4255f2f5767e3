#pragma once

#include "storage/snippet.h"

#include <QString>

class QPlainTextEdit;

namespace vantrel {

class CodeBox;
class CodingCatalog;

// The coding panel of the main window.

// A click in a coding list: shows the coding on the selected row of the catalogue's list of the
// type at a position: its code in the preview box (a failure is raised, both boxes keep their text)
// and its description in the description box (a failure is silent). Does nothing while the list
// has no selection (a row below 0).
void showSelectedCoding(const CodingCatalog &catalog, int position, int selected, CodeBox *preview,
                        QPlainTextEdit *description);

// A coding's fields and variables are highlighted in the preview (storage/snippet.h).

// The panel's "Add": appends the preview's lines to the end of the editor, on a line of their
// own. This is an edit of the document like any other. A coding with fields or variables
// (storage/snippet.h) is appended expanded, and the editor enters field mode on its fields.
void addPreviewToEditor(CodeBox *preview, CodeBox *editor, const SnippetVariables &variables = {});

// "Insert at Cursor": puts the preview's coding in place of the editor's selection, as
// insertCodingAtCursor does, the selection being $TM_SELECTED_TEXT. Nothing while the preview is empty.
void insertPreviewAtCursor(CodeBox *preview, CodeBox *editor, const SnippetVariables &variables);

// Puts a coding's code (its lines, without a final line break) in place of the editor's selection
// or at its caret, as one undo step: each line after the first indented like the caret's line, its
// fields and variables expanded. The caret ends at the first field, in field mode, or else at $0
// or the end of the coding. A coding with no field and no variable goes in exactly as it is.
void insertCodingAtCursor(CodeBox *editor, const QString &code, const SnippetVariables &variables);

} // namespace vantrel
