#include "browse_panel.h"

#include "coding_files.h"
#include "coding_library.h"
#include "coding_types.h"
#include "list_entries.h"

#include "platform/code_box.h"
#include "platform/code_fields.h"
#include "platform/errors.h"
#include "platform/name_list.h"
#include "storage/text_holder.h"

#include <QPlainTextEdit>

namespace vantrel {

void showSelectedCoding(const CodingLibrary &library, int position, CodeBox *preview, QPlainTextEdit *description)
{
    const NameList *list = library.codingList(position);
    const int selected = list->selectedRow();
    if (selected < 0)
        return;
    const QString home = library.homeFolder();
    const QString type = codingTypeName(position);
    TextBox(preview, TextBoxKind::RichPlain).load(codeFilePath(home, type, entryAt(list, selected)));
    highlightFieldSyntax(preview, parseSnippet(preview->heldText()).syntax);
    try {
        TextBox(description, TextBoxKind::Memo).load(descriptionFilePath(home, type, entryAt(list, selected)));
    } catch (const Error &) {
        // A coding without a description is shown with the description shown before.
    }
}

void addPreviewToEditor(CodeBox *preview, CodeBox *editor, const SnippetVariables &variables)
{
    const QString code = TextBox(preview, TextBoxKind::RichPlain).text();
    const Snippet snippet = parseSnippet(code, variables);
    TextBox target(editor, TextBoxKind::RichPlain);
    if (!snippet.isSnippet) {
        target.add(code);
        return;
    }
    // Where the coding starts: add() puts a line break before it when the text does not end with one.
    const long before = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const QString held = target.heldText();
    const bool onItsOwnLine = held.isEmpty() || held.endsWith(u'\n') || held.endsWith(u'\r');
    target.add(snippet.expansion.text);
    enterFieldMode(editor, before + (onItsOwnLine ? 0 : 2), snippet.expansion);
}

void insertPreviewAtCursor(CodeBox *preview, CodeBox *editor, const SnippetVariables &variables)
{
    if (preview->isEmpty())
        return; // no coding shown: the selection stays
    SnippetVariables withSelection = variables;
    withSelection.selectedText = selectionText(editor);
    insertCodingAtCursor(editor, TextBox(preview, TextBoxKind::RichPlain).lines().join(CrLf), withSelection);
}

void insertCodingAtCursor(CodeBox *editor, const QString &code, const SnippetVariables &variables)
{
    const long selectionStart = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    // The caret line's indent: its spaces and tabs up to the selection.
    const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, selectionStart);
    QString indent;
    for (long position = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
         position < selectionStart; ++position) {
        const char byte = char(editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, position));
        if (byte != ' ' && byte != '\t')
            break;
        indent += QLatin1Char(byte);
    }
    const Snippet snippet = parseSnippet(code, variables);
    insertFieldedText(editor, indentedAfterFirstLine(snippet.expansion, indent));
}

} // namespace vantrel
