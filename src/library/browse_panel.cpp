#include "browse_panel.h"

#include "coding_type.h"

#include "platform/code_box.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "storage/text_holder.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace vantrel {

namespace {
const QString MainWindow = QStringLiteral("TForm1");

template <class Box>
Box *mainBox(const Forms &forms, const QString &name) { return forms.control<Box>(MainWindow, name); }
} // namespace

void showSelectedCoding(Forms &forms, int position)
{
    const QListWidget *list = codingList(forms, position);
    const int selected = selectedPosition(list);
    if (selected < 0)
        return;
    const QString home = homeDirectory(forms);
    const QString type = codingTypeName(position);
    TextBox(mainBox<CodeBox>(forms, QStringLiteral("Memo1")), TextBoxKind::RichPlain)
        .load(codeFilePath(home, type, entryAt(list, selected)));
    try {
        TextBox(mainBox<QPlainTextEdit>(forms, QStringLiteral("Memo2")), TextBoxKind::Memo)
            .load(descriptionFilePath(home, type, entryAt(list, selected)));
    } catch (const Error &) {
        // A coding without a description is shown with the description shown before.
    }
}

void addPreviewToEditor(Forms &forms)
{
    const QString preview = TextBox(mainBox<CodeBox>(forms, QStringLiteral("Memo1")), TextBoxKind::RichPlain).text();
    TextBox(mainBox<CodeBox>(forms, QStringLiteral("RichEdit1")), TextBoxKind::RichPlain).add(preview);
}

} // namespace vantrel
