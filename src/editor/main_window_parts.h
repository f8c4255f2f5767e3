#pragma once

#include <QString>

class QAction;
class QWidget;

namespace vantrel {

class CodeBox;
class Forms;
class TCommander;

// The main window's pieces that the document commands and the Save File dialog share. The
// document has no object of its own: its state is these controls and Forms::hasFileName.
namespace mainwindow {

QWidget *window(const Forms &forms);
CodeBox *editor(const Forms &forms);
// The "Make" item; enabled while the document is saved.
QAction *makeItem(const Forms &forms);
TCommander *commander(const Forms &forms);

// Writes the editor's text exactly as held to a file in one step. Raises "Cannot create file %s"
// and leaves the previous file whole when it cannot be written.
void saveEditor(const Forms &forms, const QString &path);

} // namespace mainwindow
} // namespace vantrel
