#pragma once

#include <QString>

#include <functional>

namespace vantrel {

class Forms;
class ProjectHost;

// What a project window changes as it points the program at a project (the Project model's
// folders, the editor's and "Open a C File"'s enabled states). An empty folder, a null step or a
// false flag leaves that part as it is.
struct ProjectOpening {
    // Becomes the working folder, first of all.
    QString workingFolder;
    // Runs once the working folder has moved and before anything else changes.
    std::function<void()> inWorkingFolder;
    // Where "Save File" puts new C files.
    QString saveFolder;
    // The project's own folder: what "Make" opens and where Build runs.
    QString makeFolder;
    bool enableEditor = false;
    bool enableOpenCFile = false;
    // The project's own folder, kept among the recent projects once the opening is done.
    QString projectFolder;
};

// A project's folder: it holds make.bat and a src folder.
bool isProjectFolder(const QString &folder);
// The nearest project folder above a file, or an empty text.
QString projectFolderAbove(const QString &file);

// Opening an existing project: files are opened from its src folder, "Save File" writes new ones
// into the project folder itself, "Make" opens it and "Open a C File" is enabled.
ProjectOpening existingProjectOpening(const QString &projectFolder);

// The one place where a project is set up or opened: the host's Project model (the working folder,
// the folder for new C files, the project's folder) and the enabled states of the editor and "Open
// a C File". An error (a working folder that does not exist, a failing step) ends it with nothing
// further changed.
void openProject(Forms &forms, ProjectHost &host, const ProjectOpening &opening);

} // namespace vantrel
