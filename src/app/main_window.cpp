#include "main_window.h"

#include "help_menu.h"

#include "library/add_coding_window.h"
#include "library/browse_panel.h"
#include "library/coding_catalog.h"
#include "library/coding_types.h"
#include "library/find_coding_window.h"
#include "library/list_entries.h"
#include "library/remove_coding_window.h"
#include "platform/code_box.h"
#include "platform/code_completion.h"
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
#include "storage/project.h"
#include "storage/recent_list.h"
#include "storage/recovery_keeper.h"
#include "storage/settings_file.h"
#include "storage/text_holder.h"
#include "storage/window_state_store.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace vantrel {

namespace {
constexpr int ClientWidth = 816;
constexpr int ClientHeight = 528;
constexpr int CybikoTab = 2;

// Keeps an action's enabled state that of a widget, as it changes.
class EnabledFollower : public QObject {
public:
    EnabledFollower(QWidget *source, QAction *action) : QObject(action), action_(action)
    {
        action->setEnabled(source->isEnabled());
        source->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            action_->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        return false;
    }

private:
    QAction *action_;
};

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

    project_ = new Project(this);
    // The working folder's list is a view of the project's working folder, out of sight and of the
    // Tab chain.
    workingFolderList_ =
        placeControl<DirectoryList>(client, QStringLiteral("workingFolderList"), QRect(336, 216, 145, 97));
    workingFolderList_->hide();
    workingFolderList_->setFocusPolicy(Qt::NoFocus);
    connect(project_, &Project::workingFolderChanged, workingFolderList_, &DirectoryList::setDirectory);
    // The library's home is the folder the program starts in; the panel's lists show its lists.
    catalog_ = new CodingCatalog(settingsFilePath(), project_->workingFolder(), this);
    catalog_->keepUnwrittenChangesIn(&recovery_);

    editor_ = placeControl<CodeBox>(client, QStringLiteral("editor"), QRect(233, 0, ClientWidth - 233, ClientHeight),
                                    CodeLanguage::C,
                                    CodeBoxFeatures{.lineNumbers = true, .find = true, .dialogs = &forms.dialogs()});
    editor_->setEnabled(false);
    editor_->setEmptyHint(StartHint);

    buildPanel(client);
    setTabChain({codingPanel_, editor_});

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
                       [this, position] { showSelectedCoding(position); });
    connectGuarded(forms.dialogs(), addButton_, &QPushButton::clicked, this,
                   [this] { addPreviewToEditor(previewBox_, editor_, snippetVariables()); });
    buildInsertion();
    showHomeFolder();

    editorKeeper_ = new RecoveryKeeper(
        recovery_, RecoveredBox::Editor, editor_,
        [this]() -> std::optional<RecoveryCopy> {
            if (!documents_.hasUnsavedText())
                return std::nullopt;
            const TextBox box(editor_, TextBoxKind::Code);
            RecoveryCopy copy;
            copy.box = RecoveredBox::Editor;
            copy.path = document_->hasName() ? document_->path() : QString();
            copy.project = project_->folder();
            if (!box.holdsNewText())
                copy.form = box.form();
            return copy;
        },
        this);
    // A save leaves nothing unsaved: the copy goes.
    connect(document_, &Document::savedChanged, editorKeeper_, &RecoveryKeeper::changed);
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
    // A project is built in its folder: without one there is nothing to build.
    connect(project_, &Project::folderChanged, buildProjectItem_,
            [action = buildProjectItem_](const QString &folder) { action->setEnabled(!folder.isEmpty()); });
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

void MainWindow::buildInsertion()
{
    Dialogs &dialogs = forms().dialogs();
    // "Insert at Cursor": Ctrl+Enter anywhere in the window, the lists' and the preview's context
    // menus, Enter or a double-click on a list's row; enabled as "Add" is.
    insertAtCursorItem_ = new QAction(QStringLiteral("&Insert at Cursor"), this);
    insertAtCursorItem_->setObjectName(QStringLiteral("insertAtCursorItem"));
    insertAtCursorItem_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    insertAtCursorItem_->setShortcutContext(Qt::WindowShortcut);
    addAction(insertAtCursorItem_);
    new EnabledFollower(addButton_, insertAtCursorItem_);
    connectGuarded(dialogs, insertAtCursorItem_, &QAction::triggered, this, [this] { insertPreview(); });
    for (NameList *list : codingLists_) {
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        list->addAction(insertAtCursorItem_);
        connectGuarded(dialogs, list, &QAbstractItemView::activated, this, [this] {
            if (insertAtCursorItem_->isEnabled())
                insertPreview();
        });
    }
    previewBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(previewBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint &where) {
        QMenu *menu = previewBox_->createStandardContextMenu();
        menu->setObjectName(QStringLiteral("previewMenu"));
        QAction *first = menu->actions().value(0);
        menu->insertAction(first, insertAtCursorItem_);
        menu->insertSeparator(first);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(previewBox_->viewport()->mapToGlobal(where));
    });

    // Completion: Ctrl+Space in the editor lists the codings whose names match the word before the caret.
    completion_ = new CodeCompletion(
        editor_, [this](const QString &word) { return completionLines(word); },
        [this](int row, const QString &) { runGuarded(forms().dialogs(), [this, row] { insertChoice(row); }); });
    completion_->setObjectName(QStringLiteral("completion"));
}

SnippetVariables MainWindow::snippetVariables() const
{
    return {document_->hasName() ? document_->path() : QString(), QDate::currentDate(), QString()};
}

void MainWindow::insertPreview()
{
    insertPreviewAtCursor(previewBox_, editor_, snippetVariables());
    if (editor_->isEnabled())
        editor_->setFocus();
}

QStringList MainWindow::completionLines(const QString &word)
{
    completionChoices_ = codingChoices(*catalog_, word);
    // Three columns in the list's fixed-width face: name, type, the description's first line.
    qsizetype nameWidth = 0;
    for (const CodingChoice &choice : completionChoices_)
        nameWidth = std::max(nameWidth, choice.name.size());
    nameWidth = std::min<qsizetype>(nameWidth, 28);
    QStringList lines;
    for (const CodingChoice &choice : completionChoices_) {
        QString summary = codingSummary(catalog_->homeFolder(), choice);
        if (summary.size() > 50)
            summary = summary.left(49) + QChar(0x2026);
        lines.append(choice.name.leftJustified(nameWidth) + QStringLiteral("  ") +
                     codingTypeName(choice.position).leftJustified(8) + QStringLiteral(" ") + summary);
    }
    return lines;
}

void MainWindow::insertChoice(int row)
{
    if (row < 0 || row >= int(completionChoices_.size()))
        return;
    const CodingChoice choice = completionChoices_[std::size_t(row)];
    insertCodingAtCursor(editor_, codingCode(catalog_->homeFolder(), choice), snippetVariables());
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
    showSelectedCoding(position);
}

void MainWindow::showSelectedCoding(int position)
{
    vantrel::showSelectedCoding(*catalog_, position, codingLists_[position]->selectedRow(), previewBox_, aboutBox_);
}

void MainWindow::showFindCoding()
{
    if (!findCodingWindow_)
        findCodingWindow_ = new FindCodingWindow(forms().dialogs(), *this, *this, this);
    Forms::showNonModal(findCodingWindow_);
}

void MainWindow::showNewProjectWindow() { showWindow<NewProjectWindow>(); }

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
    // The keeper waits for a write under way, which needs the session: it goes first.
    delete editorKeeper_;
    // An edit the editor has not announced yet is not taken to a window half taken down (its
    // dialog base hides it, and the editor announces what is pending on the events that follow).
    disconnect(editor_, nullptr, this, nullptr);
    // Changes that a failed write left unsaved get one more try, without a wait or a message: the
    // close has said so, and they are kept for the next start.
    saveListsQuietly();
}

bool MainWindow::saveListsQuietly()
{
    try {
        catalog_->save(false, 0);
        return true;
    } catch (const Error &) {
        return false;
    }
}

void MainWindow::writeRecoveryCopiesNow()
{
    editorKeeper_->writeNow();
    if (auto *fileEditor = forms().madeWindow<EditFileWindow>())
        fileEditor->writeRecoveryCopyNow();
}

bool MainWindow::saveForUnaskedEnd()
{
    writeRecoveryCopiesNow();
    return saveListsQuietly();
}

bool MainWindow::mayQuit()
{
    if (!documents_.closeQuery())
        return false;
    if (auto *fileEditor = forms().madeWindow<EditFileWindow>(); fileEditor && !fileEditor->mayClose())
        return false;
    // A running build is asked about last: the questions before may still be cancelled.
    return build_.stopForQuit();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    runGuarded(forms().dialogs(), [&] { canClose = mayQuit(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Every question is answered: the texts are saved or dropped, so their copies go.
    recovery_.endCleanly();
    // Every list, then the window's placement; a failure is shown before the run ends.
    stateStore_->saveOnClose([this] { catalog_->save(true); });
    event->accept();
    QApplication::quit();
}

} // namespace vantrel
