#pragma once

namespace vantrel {

class Project;

// What setting up or opening a project changes in the main window. The main window provides it.
class ProjectHost {
public:
    // The open project's folders, which the project windows set.
    virtual Project &project() const = 0;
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
