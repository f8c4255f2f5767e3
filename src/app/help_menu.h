#pragma once

#include <QString>

class QMenuBar;
class QWidget;

namespace vantrel {

class Forms;

// Where the user guide is, first found of: the installed guide under the program's prefix
// (programFolder/../share/doc/vantrel), then, only when the program runs from inside buildFolder,
// the source tree's docs folder. An HTML guide comes before a Markdown one, and the README last.
// Empty when there is none.
QString findUserGuide(const QString &programFolder, const QString &buildFolder, const QString &sourceFolder);

// What "About Vantrel" says: the version, the licence and the coding library in use.
QString aboutText(const QString &libraryFolder);

// Adds the Help menu to the end of the main window's menu bar: "User Guide" opens the guide
// through the desktop, "About Vantrel" shows the about text.
void addHelpMenu(QMenuBar *bar, QWidget *mainWindow, Forms &forms);

} // namespace vantrel
