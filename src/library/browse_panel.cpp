#include "browse_panel.h"

#include "coding_files.h"
#include "coding_library.h"
#include "coding_types.h"
#include "list_entries.h"

#include "platform/code_box.h"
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
    TextBox(preview, TextBoxKind::Code).load(codeFilePath(home, type, entryAt(list, selected)));
    try {
        TextBox(description, TextBoxKind::PlainText).load(descriptionFilePath(home, type, entryAt(list, selected)));
    } catch (const Error &) {
        // A coding without a description is shown with the description shown before.
    }
}

void addPreviewToEditor(CodeBox *preview, CodeBox *editor)
{
    TextBox(editor, TextBoxKind::Code).add(TextBox(preview, TextBoxKind::Code).text());
}

} // namespace vantrel
