#pragma once

#include <QString>

class QMenuBar;
class QWidget;

namespace vantrel {

class CodingLibrary;
class Forms;

// Where the user guide is, first found of: the installed guide under the program's prefix
// (share/doc/vantrel beside the bin/ or libexec/vantrel/ folder the program is in), then, only when
// the program runs from inside buildFolder, the page built there (docs/), the source tree's docs
// folder and the README. An HTML guide comes before a Markdown one. Empty when there is none.
QString findUserGuide(const QString &programFolder, const QString &buildFolder, const QString &sourceFolder);

// What "About Vantrel" says: the version, the licence and the coding library in use.
QString aboutText(const QString &libraryFolder);

// Adds the Help menu to the end of the main window's menu bar: "User Guide" opens the guide
// through the desktop, "About Vantrel" shows the about text with the library's folder.
void addHelpMenu(QMenuBar *bar, QWidget *mainWindow, const CodingLibrary &library, Forms &forms);

} // namespace vantrel
