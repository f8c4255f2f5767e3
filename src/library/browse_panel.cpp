/*
 * Moves a coding from the catalogue to the preview, and from the preview to the editor. The
 * preview holds the raw code; fields and variables are expanded only on the way into the editor,
 * either appended by addPreviewToEditor() or placed at the selection by insertCodingAtCursor().
 * Both parse the code first, then hand the expansion on so that its fields can be visited.
 */
#include "browse_panel.h"

#include "coding_catalog.h"
#include "coding_files.h"
#include "coding_types.h"

#include "platform/code_box.h"
#include "platform/code_fields.h"
#include "platform/errors.h"
#include "platform/name_list_model.h"
#include "storage/text_holder.h"

#include <QPlainTextEdit>

namespace vantrel {

void showSelectedCoding(const CodingCatalog &catalog, int position, int selected, CodeBox *preview,
                        QPlainTextEdit *description)
{
    if (selected < 0)
        return;
    const NameListModel &list = catalog.list(position);
    // Unlike a negative row, a row past the end is an error, as when the list has shrunk since the
    // click.
    if (selected >= list.count())
        throw Error(QStringLiteral("List index out of bounds"));
    const QString home = catalog.homeFolder();
    const QString type = codingTypeName(position);
    const QString name = list.text(selected);
    // Loaded outside the try, so a failure leaves before the highlighting and the description are
    // touched.
    TextBox(preview, TextBoxKind::Code).load(codeFilePath(home, type, name));
    highlightFieldSyntax(preview, parseSnippet(preview->heldText()).syntax);
    try {
        TextBox(description, TextBoxKind::PlainText).load(descriptionFilePath(home, type, name));
    } catch (const Error &) {
        // A coding without a description is shown with the description shown before.
    }
}

void addPreviewToEditor(CodeBox *preview, CodeBox *editor, const SnippetVariables &variables)
{
    const QString code = TextBox(preview, TextBoxKind::Code).text();
    const Snippet snippet = parseSnippet(code, variables);
    TextBox target(editor, TextBoxKind::Code);
    if (!snippet.isSnippet) {
        target.add(code);
        return;
    }
    // Where the coding starts: add() puts a line break before it when the text does not end with one.
    const long before = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // The length and the text must both be read before add() changes them.
    const QString held = target.heldText();
    const bool onItsOwnLine = held.isEmpty() || held.endsWith(u'\n') || held.endsWith(u'\r');
    target.add(snippet.expansion.text);
    // The 2 is the added CR LF: after "int a;" (6 bytes) the coding starts at 8; after "int
    // a;\r\n" it starts at 8 with nothing added.
    enterFieldMode(editor, before + (onItsOwnLine ? 0 : 2), snippet.expansion);
}

void insertPreviewAtCursor(CodeBox *preview, CodeBox *editor, const SnippetVariables &variables)
{
    if (preview->isEmpty())
        return; // no coding shown: the selection stays
    SnippetVariables withSelection = variables;
    // Read before the insertion, which replaces the selection.
    withSelection.selectedText = selectionText(editor);
    insertCodingAtCursor(editor, TextBox(preview, TextBoxKind::Code).lines().join(CrLf), withSelection);
}

void insertCodingAtCursor(CodeBox *editor, const QString &code, const SnippetVariables &variables)
{
    // The selection's start, not the caret, gives the same indent whichever way the user selected.
    const long selectionStart = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    // The caret line's indent: its spaces and tabs up to the selection.
    const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, selectionStart);
    QString indent;
    // Stopping at the selection matters inside an indent: four leading spaces with the caret after
    // two give an indent of two.
    for (long position = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
         position < selectionStart; ++position) {
        const char byte = char(editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, position));
        if (byte != ' ' && byte != '\t')
            break;
        indent += QLatin1Char(byte);
    }
    const Snippet snippet = parseSnippet(code, variables);
    // The first line gets no indent because it continues the text already before the caret.
    insertFieldedText(editor, indentedAfterFirstLine(snippet.expansion, indent));
}

} // namespace vantrel
