#include "main_window.h"

#include "help_menu.h"

#include "editor/folder_opener.h"
#include "library/add_coding_window.h"
#include "library/browse_panel.h"
#include "library/coding_catalog.h"
#include "library/coding_types.h"
#include "library/find_coding_window.h"
#include "library/list_entries.h"
#include "library/remove_coding_window.h"
#include "platform/code_box.h"
#include "platform/directory_list.h"
#include "platform/errors.h"
#include "platform/form.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/name_list.h"
#include "platform/window_layout.h"
#include "project/edit_file_window.h"
#include "project/new_project_window.h"
#include "project/open_project_window.h"
#include "project/project_opening.h"
#include "storage/recent_list.h"
#include "storage/settings_file.h"
#include "storage/window_state_store.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

namespace vantrel {

namespace {
constexpr int ClientWidth = 816;
constexpr int ClientHeight = 528;
constexpr int CybikoTab = 2;

// What the empty, disabled editor says: where to begin, and once a project is open, what comes next.
const QString StartHint = QStringLiteral("Start with File, New Project or File, Open a Project");
const QString ProjectOpenHint = QStringLiteral("Go on with File, Open a C File");
// Added to the start hint while there are recent projects.
const QString RecentProjectsHint = QStringLiteral(" or choose one of File, Recent Projects");

// A path as the recent lists keep it: absolute and clean, so that one file is listed once.
QString keptPath(const QString &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// A recent entry as the menu shows it: the home folder as "~", as file managers and editors show it,
// and "&" doubled, which would mark a letter.
QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    QString shown = home != QLatin1String("/") && path.startsWith(home + u'/') ? u'~' + path.mid(home.size()) : path;
    return shown.replace(u'&', QStringLiteral("&&"));
}
} // namespace

MainWindow::MainWindow(Forms &forms)
    : Form(forms, {QStringLiteral("MainWindow"), QStringLiteral("Vantrel!!!"), QSize(ClientWidth, ClientHeight),
                   FormBorder::Fixed}),
      build_(forms, *this, documents_, settingsFileName())
{
    menuBar_ = placeMenuBar(this, QStringLiteral("menuBar"));
    document_ = new Document(this);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));

    homeFolderLabel_ = placeControl<QLabel>(client, QStringLiteral("homeFolderLabel"), QRect(376, 256, 65, 17),
                                            QStringLiteral("homeFolderLabel"));
    homeFolderLabel_->hide();

    workingFolderList_ =
        placeControl<DirectoryList>(client, QStringLiteral("workingFolderList"), QRect(336, 216, 145, 97));
    workingFolderList_->hide();
    // The library's home is the folder the program starts in; the panel's lists show its lists.
    catalog_ = new CodingCatalog(settingsFilePath(), workingFolderList_->directory(), this);

    editor_ = placeControl<CodeBox>(client, QStringLiteral("editor"), QRect(233, 0, ClientWidth - 233, ClientHeight),
                                    CodeLanguage::C,
                                    CodeBoxFeatures{.lineNumbers = true, .find = true, .dialogs = &forms.dialogs()});
    editor_->setEnabled(false);
    editor_->setEmptyHint(StartHint);

    buildPanel(client);
    setTabChain({codingPanel_, editor_, workingFolderList_});

    folderOpener_ = new FolderOpener(forms.shell(), this);
    folderOpener_->setObjectName(QStringLiteral("folderOpener"));
    folderOpener_->showState = StateNormal;

    openCFileDialog.parent = this;
    openCFileDialog.title = QStringLiteral("Open the Make.bat for your Project,  Not the c File");
    openCFileDialog.filter = QStringLiteral("C Source (*.c)");
    openCFileDialog.defaultSuffix = QStringLiteral("c");

    // The window's placement keys share the lists' section; the catalogue keeps the lists.
    stateStore_ = new WindowStateStore(this, forms.dialogs());
    stateStore_->fileName = settingsFileName();
    stateStore_->section = codingListsSection();
    stateStore_->placementOptions = {};
    stateStore_->savesOnClose = false;

    const std::shared_ptr<SettingsFile> settings = SettingsFile::at(settingsFilePath(), settingsFileName());
    recentProjects_ = std::make_unique<RecentList>(settings, RecentKind::Projects);
    recentFiles_ = std::make_unique<RecentList>(settings, RecentKind::Files);

    buildMenus();
    // The client area below the menu bar keeps its size.
    const int menuHeight = menuBarHeight(menuBar_);
    menuBar_->setGeometry(0, 0, ClientWidth, menuHeight);
    client->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, menuHeight + ClientHeight);
    // The coding panel: a selection by mouse or keyboard shows the coding, "Add" appends it.
    for (int position = 0; position < CodingTypeCount; ++position)
        connectGuarded(forms.dialogs(), codingLists_[position], &NameList::itemSelectionChanged, this,
                       [this, position] { showSelectedCoding(*this, position, previewBox_, aboutBox_); });
    connectGuarded(forms.dialogs(), addButton_, &QPushButton::clicked, this,
                   [this] { addPreviewToEditor(previewBox_, editor_); });
    showHomeFolder();
}

void MainWindow::buildPanel(QWidget *client)
{
    auto *panel = placeControl<QFrame>(client, QStringLiteral("codingPanel"), QRect(0, 0, 233, ClientHeight));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    codingPanel_ = panel;

    fittedLabel(panel, QStringLiteral("previewLabel"), QStringLiteral("Preview:"), {88, 240, 41, 13});

    fittedLabel(panel, QStringLiteral("aboutLabel"), QStringLiteral("About This Coding:"), {56, 352, 90, 13});

    typeTabs_ = placeControl<QTabWidget>(panel, QStringLiteral("typeTabs"), QRect(2, 2, 229 - 4, 207));
    for (int position = 0; position < CodingTypeCount; ++position) {
        auto *page = new QWidget;
        page->setObjectName(codingTypeName(position) + QStringLiteral("Page"));
        auto *list = new NameList(page, &catalog_->list(position));
        list->setObjectName(codingTypeName(position).toLower() + QStringLiteral("List"));
        list->setGeometry(0, 0, 217, 177);
        // A list of thousands of names is laid out a part at a time: the window shows at once.
        list->setLayoutMode(QListView::Batched);
        codingLists_[position] = list;
        typeTabs_->addTab(page, codingTypeName(position));
    }
    fitTabs(typeTabs_);
    typeTabs_->setCurrentIndex(CybikoTab);

    aboutBox_ = placeControl<QPlainTextEdit>(panel, QStringLiteral("aboutBox"), QRect(6, 378, 211, 89));

    addButton_ =
        placeControl<QPushButton>(panel, QStringLiteral("addButton"), QRect(72, 480, 75, 25), QStringLiteral("Add"));

    previewBox_ = placeControl<CodeBox>(panel, QStringLiteral("previewBox"), QRect(8, 256, 209, 89), CodeLanguage::C);
    previewBox_->setReadOnly(true);

    setTabChain({typeTabs_, aboutBox_, addButton_, previewBox_});
}

QAction *MainWindow::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    action->setParent(this); // a child of the window, found there by its name
    return action;
}

void MainWindow::buildMenus()
{
    Dialogs &dialogs = forms().dialogs();
    using Command = void (DocumentCommands::*)();
    auto documentItem = [&](QMenu *menu, const QString &name, const QString &caption, Command command) {
        QAction *item = addItem(menu, name, caption);
        connectGuarded(dialogs, item, &QAction::triggered, this, [this, command] { (documents_.*command)(); });
        return item;
    };
    auto windowItem = [&](QMenu *menu, const QString &name, const QString &caption, void (MainWindow::*showIt)()) {
        QAction *item = addItem(menu, name, caption);
        connectGuarded(dialogs, item, &QAction::triggered, this, [this, showIt] { (this->*showIt)(); });
        return item;
    };

    // Mnemonics, and the desktop's usual shortcuts for the usual commands.
    QMenu *file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    documentItem(file, QStringLiteral("newProjectItem"), QStringLiteral("&New Project"),
                 &DocumentCommands::onNewProjectChosen);
    addItem(file, QStringLiteral("separator1"), QStringLiteral("-"));
    documentItem(file, QStringLiteral("newCFileItem"), QStringLiteral("New &C File"),
                 &DocumentCommands::onNewCFileChosen)
        ->setShortcut(QKeySequence::New);
    addItem(file, QStringLiteral("separator2"), QStringLiteral("-"));
    windowItem(file, QStringLiteral("openProjectItem"), QStringLiteral("Open a &Project"),
               &MainWindow::showWindow<OpenProjectWindow>);
    openCFileItem_ = documentItem(file, QStringLiteral("openCFileItem"), QStringLiteral("&Open a C File"),
                                  &DocumentCommands::onOpenCFileChosen);
    openCFileItem_->setShortcut(QKeySequence::Open);
    openCFileItem_->setEnabled(false);
    buildRecentMenus(file);
    addItem(file, QStringLiteral("separator3"), QStringLiteral("-"));
    documentItem(file, QStringLiteral("saveItem"), QStringLiteral("&Save"), &DocumentCommands::onSaveChosen)
        ->setShortcut(QKeySequence::Save);
    documentItem(file, QStringLiteral("saveAsItem"), QStringLiteral("Save &As"), &DocumentCommands::onSaveAsChosen)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    addItem(file, QStringLiteral("separator4"), QStringLiteral("-"));
    makeItem_ =
        documentItem(file, QStringLiteral("makeItem"), QStringLiteral("&Make"), &DocumentCommands::onMakeChosen);
    // "Make" is there for a saved document; the caption shows the document's path.
    makeItem_->setEnabled(document_->isSaved());
    connect(document_, &Document::savedChanged, makeItem_, &QAction::setEnabled);
    connect(document_, &Document::pathChanged, this, &QWidget::setWindowTitle);
    addItem(file, QStringLiteral("separator5"), QStringLiteral("-"));
    QAction *exit = addItem(file, QStringLiteral("exitItem"), QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connectGuarded(dialogs, exit, &QAction::triggered, this, [this] { close(); });

    QMenu *edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    windowItem(edit, QStringLiteral("makefileItem"), QStringLiteral("&makefile"),
               &MainWindow::showWindow<EditFileWindow>);
    windowItem(edit, QStringLiteral("filerListItem"), QStringLiteral("&filer.list"),
               &MainWindow::showWindow<EditFileWindow>);
    windowItem(edit, QStringLiteral("codingFileItem"), QStringLiteral("&Pre Coding"),
               &MainWindow::showWindow<EditFileWindow>);

    buildSearchMenu();

    QMenu *preCoding = menuBar_->addMenu(QStringLiteral("&Pre Coding"));
    preCoding->setObjectName(QStringLiteral("preCodingMenu"));
    windowItem(preCoding, QStringLiteral("addCodingItem"), QStringLiteral("&Add Coding / Install From Package"),
               &MainWindow::showWindow<AddCodingWindow>);
    windowItem(preCoding, QStringLiteral("removeCodingItem"), QStringLiteral("&Remove Coding / Make Package"),
               &MainWindow::showWindow<RemoveCodingWindow>);
    windowItem(preCoding, QStringLiteral("findCodingItem"), QStringLiteral("&Find Coding..."),
               &MainWindow::showFindCoding)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));

    buildBuildMenu();
    addHelpMenu(menuBar_, this, *this, forms());

    connectGuarded(dialogs, editor_, &CodeBox::textChanged, this, [this] { documents_.onEditorChanged(); });
    connectGuarded(dialogs, document_, &Document::fileUsed, this,
                   [this](const QString &path) { remember(*recentFiles_, path); });
}

void MainWindow::buildSearchMenu()
{
    // The editor's own commands, whose keys work anywhere in the window.
    QMenu *search = menuBar_->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("searchMenu"));
    for (QAction *action : editor_->searchActions()) {
        if (action->objectName() == QLatin1String("goToLineItem"))
            search->addSeparator();
        search->addAction(action);
    }
}

void MainWindow::buildRecentMenus(QMenu *file)
{
    recentProjectsMenu_ = file->addMenu(QStringLiteral("&Recent Projects"));
    recentProjectsMenu_->setObjectName(QStringLiteral("recentProjectsMenu"));
    recentFilesMenu_ = file->addMenu(QStringLiteral("Recent &Files"));
    recentFilesMenu_->setObjectName(QStringLiteral("recentFilesMenu"));
    // Another running copy may have changed the lists since they were last shown.
    connect(file, &QMenu::aboutToShow, this, [this] { runGuarded(forms().dialogs(), [this] { showRecentLists(); }); });
    // Filled from the settings file when the window first shows.
    recentProjectsMenu_->menuAction()->setEnabled(false);
    recentFilesMenu_->menuAction()->setEnabled(false);
}

void MainWindow::showRecentLists()
{
    fillRecentMenu(recentProjectsMenu_, *recentProjects_, QStringLiteral("recentProject"),
                   &MainWindow::openRecentProject);
    fillRecentMenu(recentFilesMenu_, *recentFiles_, QStringLiteral("recentFile"), &MainWindow::openRecentFile);
    showStartHint();
}

void MainWindow::fillRecentMenu(QMenu *menu, RecentList &list, const QString &namePrefix,
                                void (MainWindow::*openEntry)(const QString &))
{
    // Later: the menu may be filled again by one of its own entries.
    for (QAction *entry : menu->actions()) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    const QStringList paths = list.paths();
    for (int index = 0; index < paths.size(); ++index) {
        const QString path = paths[index];
        QAction *entry = menu->addAction(QStringLiteral("&%1 %2").arg(QString::number(index + 1), shownPath(path)));
        entry->setObjectName(namePrefix + QString::number(index + 1));
        connectGuarded(forms().dialogs(), entry, &QAction::triggered, this,
                       [this, openEntry, path] { (this->*openEntry)(path); });
    }
    menu->menuAction()->setEnabled(!paths.isEmpty());
}

void MainWindow::openRecentProject(const QString &folder)
{
    if (!isProjectFolder(folder)) {
        offerRemoval(*recentProjects_,
                     QStringLiteral("The project %1 is not there any more (a folder with make.bat and src). "
                                    "Remove it from Recent Projects?")
                         .arg(folder),
                     folder);
        return;
    }
    // As "Open a Project" opens it.
    openProject(forms(), *this, existingProjectOpening(folder));
}

void MainWindow::openRecentFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        offerRemoval(*recentFiles_,
                     QStringLiteral("The file %1 is not there any more. Remove it from Recent Files?").arg(path), path);
        return;
    }
    // As "Open a C File" opens it, unsaved changes asked about first; then its project, as "Open a
    // Project" opens it, so that Save, Make and Build work on it.
    documents_.openDocument(path);
    const QString project = projectFolderAbove(path);
    if (!project.isEmpty())
        openProject(forms(), *this, existingProjectOpening(project));
}

void MainWindow::offerRemoval(RecentList &list, const QString &question, const QString &path)
{
    if (forms().dialogs().message(this, question, confirmationCaption(), MessageButtons::YesNo,
                                  MessageIcon::Question) == Answer::Yes)
        list.remove(path);
    showRecentLists();
}

void MainWindow::remember(RecentList &list, const QString &path)
{
    try {
        list.add(keptPath(path));
    } catch (const Error &) {
        // The settings file cannot be written now: the project or file is open all the same, and
        // only the list may miss it.
    }
    showRecentLists();
}

void MainWindow::projectOpened(const QString &folder) { remember(*recentProjects_, folder); }

void MainWindow::showStartHint()
{
    if (openCFileItem_->isEnabled())
        editor_->setEmptyHint(ProjectOpenHint);
    else
        editor_->setEmptyHint(recentProjectsMenu_->isEmpty() ? StartHint : QString(StartHint + RecentProjectsHint));
}

void MainWindow::buildBuildMenu()
{
    Dialogs &dialogs = forms().dialogs();
    QMenu *menu = menuBar_->addMenu(QStringLiteral("&Build"));
    menu->setObjectName(QStringLiteral("buildMenu"));
    auto item = [&](const QString &name, const QString &caption, const QKeySequence &keys,
                    void (ProjectBuild::*command)()) {
        QAction *action = addItem(menu, name, caption);
        action->setShortcut(keys);
        connectGuarded(dialogs, action, &QAction::triggered, this, [this, command] { (build_.*command)(); });
        return action;
    };
    buildProjectItem_ = item(QStringLiteral("buildProjectItem"), QStringLiteral("&Build Project"),
                             QKeySequence(Qt::Key_F9), &ProjectBuild::build);
    QAction *stop = item(QStringLiteral("stopBuildItem"), QStringLiteral("&Stop Build"),
                         QKeySequence(Qt::CTRL | Qt::Key_Pause), &ProjectBuild::stop);
    QAction *next = item(QStringLiteral("nextErrorItem"), QStringLiteral("&Next Error"), QKeySequence(Qt::Key_F4),
                         &ProjectBuild::nextError);
    QAction *previous = item(QStringLiteral("previousErrorItem"), QStringLiteral("&Previous Error"),
                             QKeySequence(Qt::SHIFT | Qt::Key_F4), &ProjectBuild::previousError);
    addItem(menu, QStringLiteral("buildSeparator"), QStringLiteral("-"));
    item(QStringLiteral("buildCommandItem"), QStringLiteral("Build &Command..."), {}, &ProjectBuild::editCommand);
    // Enabled once a project is open or set up; the others while they have something to act on.
    buildProjectItem_->setEnabled(false);
    stop->setEnabled(false);
    next->setEnabled(false);
    previous->setEnabled(false);
    connect(&build_, &ProjectBuild::runningChanged, stop, &QAction::setEnabled);
    connect(&build_, &ProjectBuild::foundChanged, next, &QAction::setEnabled);
    connect(&build_, &ProjectBuild::foundChanged, previous, &QAction::setEnabled);
}

template <class Window>
void MainWindow::showWindow()
{
    Forms::showNonModal(&forms().window<Window>());
}

NameList *MainWindow::codingList(int position) const
{
    if (!isCodingTypePosition(position))
        throw Error(QStringLiteral("List index out of bounds"));
    return codingLists_[position];
}

QString MainWindow::homeFolder() const { return catalog_->homeFolder(); }

void MainWindow::showCoding(int position, int row)
{
    NameList *list = codingList(position);
    typeTabs_->setCurrentIndex(position);
    if (list->selectedRow() != row) {
        list->setCurrentRow(row); // the list's own selection handler shows it, as after a click
        return;
    }
    // Already selected: shown again, for its files may have changed.
    showSelectedCoding(*this, position, previewBox_, aboutBox_);
}

void MainWindow::showFindCoding()
{
    if (!findCodingWindow_)
        findCodingWindow_ = new FindCodingWindow(forms().dialogs(), *this, *this, this);
    Forms::showNonModal(findCodingWindow_);
}

QString MainWindow::saveFolder() const { return forms().window<NewProjectWindow>().saveFolder(); }

void MainWindow::showNewProjectWindow() { showWindow<NewProjectWindow>(); }

void MainWindow::setWorkingFolder(const QString &folder) { workingFolderList_->setDirectory(folder); }

void MainWindow::setMakeFolder(const QString &folder)
{
    folderOpener_->command = folder;
    buildProjectItem_->setEnabled(!folder.isEmpty());
}

void MainWindow::setEditorEnabled(bool enabled) { editor_->setEnabled(enabled); }

void MainWindow::setOpenCFileEnabled(bool enabled)
{
    openCFileItem_->setEnabled(enabled);
    showStartHint();
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !shownBefore_) {
        shownBefore_ = true;
        if (const std::optional<QString> unreadable = catalog_->load())
            forms().dialogs().exceptionReport(
                QStringLiteral("Cannot open file %1").arg(catalog_->settingsPath()),
                QStringLiteral("%1. Vantrel shows the built-in lists and will not change the file in this run.")
                    .arg(*unreadable));
        showRecentLists();
    }
    Form::showEvent(event);
    setCentresOnShow(false); // centred when it first shows only
}

void MainWindow::showHomeFolder() { homeFolderLabel_->setText(workingFolderList_->directory()); }

MainWindow::~MainWindow()
{
    // Changes that a failed write left unsaved get one more try.
    if (catalog_->hasUnsavedChanges())
        runGuarded(forms().dialogs(), [this] { catalog_->save(); });
}

bool MainWindow::saveUnsavedLists()
{
    try {
        catalog_->save();
        return true;
    } catch (const Error &) {
        return false;
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    runGuarded(forms().dialogs(), [&] {
        bool allowed = true;
        documents_.closeQuery(allowed);
        // A running build is asked about last: the document's question may still be cancelled.
        canClose = allowed && build_.stopForQuit();
    });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Every list, then the window's placement; a failure is shown before the run ends.
    stateStore_->saveOnClose([this] { catalog_->save(true); });
    event->accept();
    QApplication::quit();
}

} // namespace vantrel
