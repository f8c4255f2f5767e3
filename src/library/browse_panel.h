#pragma once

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

// The panel's "Add": appends the preview's lines to the end of the editor, on a line of their
// own. This is an edit of the document like any other.
void addPreviewToEditor(CodeBox *preview, CodeBox *editor);

} // namespace vantrel
