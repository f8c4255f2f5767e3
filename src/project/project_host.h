#pragma once

#include <QString>

namespace vantrel {

// What setting up or opening a project changes in the main window. The main window provides it.
class ProjectHost {
public:
    // Makes a folder the working folder through the main window's folder list. A folder that does
    // not exist raises the input/output error and changes nothing.
    virtual void setWorkingFolder(const QString &folder) = 0;
    // The folder that "Make" hands to the desktop.
    virtual void setMakeFolder(const QString &folder) = 0;
    // The C editor.
    virtual void setEditorEnabled(bool enabled) = 0;
    // The "Open a C File" item.
    virtual void setOpenCFileEnabled(bool enabled) = 0;
    // A project was opened or set up in this folder: it goes first among the recent projects.
    virtual void projectOpened(const QString &folder) = 0;

protected:
    ~ProjectHost() = default;
};

} // namespace vantrel
