/*
 * Looks up the main window and its controls by name in Forms on every call, so no pointer is kept
 * here that could outlive its control.
 */
#include "main_window_parts.h"

#include "commander.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "storage/text_holder.h"

#include <QAction>

namespace vantrel::mainwindow {

namespace {
const QString MainForm = QStringLiteral("TForm1");
}

QWidget *window(const Forms &forms) { return forms.form(MainForm); }

CodeBox *editor(const Forms &forms) { return forms.control<CodeBox>(MainForm, QStringLiteral("RichEdit1")); }

QAction *makeItem(const Forms &forms) { return forms.control<QAction>(MainForm, QStringLiteral("Make1")); }

TCommander *commander(const Forms &forms) { return forms.control<TCommander>(MainForm, QStringLiteral("Commander1")); }

// Builds a TextBox around the editor for this one call; the RichPlain kind selects how its text is
// written.
void saveEditor(const Forms &forms, const QString &path) { TextBox(editor(forms), TextBoxKind::RichPlain).save(path); }

} // namespace vantrel::mainwindow
