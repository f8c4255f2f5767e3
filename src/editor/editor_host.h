#pragma once

#include <QString>

class QWidget;

namespace vantrel {

class CodeBox;
class Document;
class FolderOpener;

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
    // Hands the project folder to the desktop for "Make".
    virtual FolderOpener &folderOpener() const = 0;
    // The project's folder for new C files; empty until a project is set up or opened.
    virtual QString saveFolder() const = 0;
    // Shows "Setup a new project".
    virtual void showNewProjectWindow() = 0;

protected:
    ~EditorHost() = default;
};

} // namespace vantrel
