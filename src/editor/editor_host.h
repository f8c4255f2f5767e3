#pragma once

#include <QString>

class QWidget;

namespace vantrel {

class CodeBox;
class Document;
class Project;

// What the document commands and "Save File" need of the main window and of the project. The
// main window provides it.
class EditorHost {
public:
    // The main window: the parent of the commands' messages; its caption shows the document's path.
    virtual QWidget *mainWindow() = 0;
    // The C editor; enabled while a document is open.
    virtual CodeBox *editor() const = 0;
    // The edited document's path and state, which the caption and the "Make" item show.
    virtual Document &document() = 0;
    // The open project's folders: the one for new C files, the one "Make" opens and Build runs in.
    virtual Project &project() const = 0;
    // Shows "Setup a new project".
    virtual void showNewProjectWindow() = 0;

protected:
    ~EditorHost() = default;
};

} // namespace vantrel
