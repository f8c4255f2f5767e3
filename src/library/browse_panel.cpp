#include "browse_panel.h"

#include "coding_catalog.h"
#include "coding_files.h"
#include "coding_types.h"

#include "platform/code_box.h"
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
    if (selected >= list.count())
        throw Error(QStringLiteral("List index out of bounds"));
    const QString home = catalog.homeFolder();
    const QString type = codingTypeName(position);
    const QString name = list.text(selected);
    TextBox(preview, TextBoxKind::Code).load(codeFilePath(home, type, name));
    try {
        TextBox(description, TextBoxKind::PlainText).load(descriptionFilePath(home, type, name));
    } catch (const Error &) {
        // A coding without a description is shown with the description shown before.
    }
}

void addPreviewToEditor(CodeBox *preview, CodeBox *editor)
{
    TextBox(editor, TextBoxKind::Code).add(TextBox(preview, TextBoxKind::Code).text());
}

} // namespace vantrel
