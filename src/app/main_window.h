#pragma once

#include "editor/document.h"
#include "editor/document_commands.h"
#include "editor/editor_host.h"
#include "editor/project_build.h"
#include "library/coding_library.h"
#include "library/coding_panel.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "project/project_host.h"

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
class CodingCatalog;
class DirectoryList;
class FindCodingWindow;
class FolderOpener;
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

    // Writes what the coding lists hold and have not written yet, reporting nothing: the last
    // chance when the session ends or the program is asked to stop. Whether everything is written.
    bool saveUnsavedLists();

    // CodingLibrary
    CodingCatalog &catalog() const override { return *catalog_; }
    NameList *codingList(int position) const override;
    QString homeFolder() const override;

    // CodingPanel
    void showCoding(int position, int row) override;

    // EditorHost
    QWidget *mainWindow() override { return this; }
    CodeBox *editor() const override { return editor_; }
    Document &document() override { return *document_; }
    FolderOpener &folderOpener() const override { return *folderOpener_; }
    QString saveFolder() const override;
    void showNewProjectWindow() override;

    // ProjectHost
    void setWorkingFolder(const QString &folder) override;
    void setMakeFolder(const QString &folder) override;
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
    void showFindCoding();
    void buildBuildMenu();

    bool shownBefore_ = false;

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
    QMenu *recentProjectsMenu_ = nullptr;
    QMenu *recentFilesMenu_ = nullptr;
    std::unique_ptr<RecentList> recentProjects_;
    std::unique_ptr<RecentList> recentFiles_;
    FolderOpener *folderOpener_;
    WindowStateStore *stateStore_;
    Document *document_;
    CodingCatalog *catalog_ = nullptr;
    FindCodingWindow *findCodingWindow_ = nullptr; // made when first asked for

    DocumentCommands documents_{forms(), *this, openCFileDialog};
    ProjectBuild build_;
};

} // namespace vantrel
