#pragma once

#include "editor/document.h"
#include "editor/document_commands.h"
#include "editor/editor_host.h"
#include "editor/project_build.h"
#include "library/coding_completion.h"
#include "library/coding_library.h"
#include "library/coding_panel.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "project/project_host.h"
#include "storage/recovery_session.h"
#include "storage/snippet.h"

#include <vector>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vantrel {

class CodeBox;
class CodeCompletion;
class CodingCatalog;
class DirectoryList;
class FindCodingWindow;
class NameList;
class Project;
class RecoveryKeeper;
class RecentList;
class WindowStateStore;

// The main window "Vantrel!!!": the coding panel on the left, the C editor on the right, the menus.
// It offers the other windows what they need of it through the interfaces of their layers.
class MainWindow : public Form, public CodingLibrary, public CodingPanel, public EditorHost, public ProjectHost {
    Q_OBJECT
public:
    explicit MainWindow(Forms &forms);
    ~MainWindow() override;

    // The open-file dialog of "Open a C File".
    FileDialogRequest openCFileDialog;

    // The commands on the edited C file, and the document's state.
    DocumentCommands &documents() { return documents_; }
    // The Build menu's commands.
    ProjectBuild &build() { return build_; }

    // The last chance at an end the user did not ask for (a signal, a log-out): writes the
    // recovery copies of unsaved text and the coding lists' changes not written yet, asking and
    // reporting nothing and waiting for no other copy. Whether the lists are written.
    bool saveForUnaskedEnd();
    // Writes the recovery copies of the editor's and "Edit a file"'s unsaved text now.
    void writeRecoveryCopiesNow();
    // This run's recovery copies and list changes not written.
    RecoverySession &recovery() { return recovery_; }

    // CodingLibrary
    CodingCatalog &catalog() const override { return *catalog_; }
    // The list box that shows the catalogue's list of the type at a position 0..6; "List index out
    // of bounds" for any other.
    NameList *codingList(int position) const;
    QString homeFolder() const override;

    // CodingPanel
    void showCoding(int position, int row) override;

    // EditorHost
    QWidget *mainWindow() override { return this; }
    CodeBox *editor() const override { return editor_; }
    Document &document() override { return *document_; }
    void showNewProjectWindow() override;

    // EditorHost and ProjectHost: the open project, which the project windows set and the editor's
    // commands read.
    Project &project() const override { return *project_; }

    // ProjectHost
    void setEditorEnabled(bool enabled) override;
    void setOpenCFileEnabled(bool enabled) override;
    void projectOpened(const QString &folder) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPanel(QWidget *client);
    void buildMenus();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption);
    template <class Window>
    void showWindow();
    void buildSearchMenu();
    // File's Recent Projects and Recent Files: each shows its list as the settings file holds it.
    void buildRecentMenus(QMenu *file);
    void showRecentLists();
    void fillRecentMenu(QMenu *menu, RecentList &list, const QString &namePrefix,
                        void (MainWindow::*openEntry)(const QString &));
    void openRecentProject(const QString &folder);
    void openRecentFile(const QString &path);
    // Asks whether to take an entry that is not there any more off its list.
    void offerRemoval(RecentList &list, const QString &question, const QString &path);
    // Puts a path first on a list; a failed write is passed over, as it changes nothing else.
    void remember(RecentList &list, const QString &path);
    void showStartHint();
    void showHomeFolder();
    // Shows the coding selected in the list of a type in the preview and description boxes.
    void showSelectedCoding(int position);
    void showFindCoding();
    void buildBuildMenu();
    // "Insert at Cursor" and completion.
    void buildInsertion();
    SnippetVariables snippetVariables() const;
    void insertPreview();
    QStringList completionLines(const QString &word);
    void insertChoice(int row);

    // Asks about every window's unsaved text before any window closes; false to keep running.
    bool mayQuit();
    // Writes the lists' changes not written yet without waiting for a lock or reporting a failure
    // (they stay kept for the next start); whether they are written.
    bool saveListsQuietly();

    bool shownBefore_ = false;
    RecoverySession recovery_;
    RecoveryKeeper *editorKeeper_ = nullptr;

    QMenuBar *menuBar_;
    QLabel *homeFolderLabel_;
    DirectoryList *workingFolderList_;
    CodeBox *editor_;
    QWidget *codingPanel_;
    QTabWidget *typeTabs_;
    NameList *codingLists_[7];
    CodeBox *previewBox_;
    QPlainTextEdit *aboutBox_;
    QPushButton *addButton_;
    QAction *openCFileItem_ = nullptr;
    QAction *makeItem_ = nullptr;
    QAction *buildProjectItem_ = nullptr;
    Project *project_;
    QMenu *recentProjectsMenu_ = nullptr;
    QMenu *recentFilesMenu_ = nullptr;
    std::unique_ptr<RecentList> recentProjects_;
    std::unique_ptr<RecentList> recentFiles_;
    WindowStateStore *stateStore_;
    Document *document_;
    CodingCatalog *catalog_ = nullptr;
    FindCodingWindow *findCodingWindow_ = nullptr; // made when first asked for
    QAction *insertAtCursorItem_ = nullptr;
    CodeCompletion *completion_ = nullptr;
    std::vector<CodingChoice> completionChoices_; // those the completion list shows

    DocumentCommands documents_{forms(), *this, openCFileDialog};
    ProjectBuild build_;
};

} // namespace vantrel
