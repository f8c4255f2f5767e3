#include "main_window.h"

#include "help_menu.h"

#include "editor/commander.h"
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
#include "storage/form_storage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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
} // namespace

TForm1::TForm1(Forms &forms)
    : Form(forms, {QStringLiteral("TForm1"), QStringLiteral("Vantrel!!!"), QSize(ClientWidth, ClientHeight),
                   FormBorder::Fixed}),
      build_(forms, *this, documents_, settingsFileName())
{
    RxMainMenu1 = placeMenuBar(this, QStringLiteral("RxMainMenu1"));
    document_ = new Document(this);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));

    Label1 = placeControl<QLabel>(client, QStringLiteral("Label1"), QRect(376, 256, 65, 17), QStringLiteral("Label1"));
    Label1->hide();

    CurD = placeControl<DirectoryList>(client, QStringLiteral("CurD"), QRect(336, 216, 145, 97));
    CurD->hide();
    // The library's home is the folder the program starts in; the panel's lists show its lists.
    catalog_ = new CodingCatalog(settingsFilePath(), CurD->directory(), this);

    RichEdit1 =
        placeControl<CodeBox>(client, QStringLiteral("RichEdit1"), QRect(233, 0, ClientWidth - 233, ClientHeight),
                              CodeLanguage::C, CodeBoxFeatures{.lineNumbers = true, .find = true});
    RichEdit1->setEnabled(false);
    RichEdit1->setEmptyHint(StartHint);

    buildPanel(client);
    setTabChain({Panel1, RichEdit1, CurD});

    Commander1 = new TCommander(forms.shell(), this);
    Commander1->setObjectName(QStringLiteral("Commander1"));
    Commander1->WindowState = opNormal;

    opp.parent = this;
    opp.title = QStringLiteral("Open the Make.bat for your Project,  Not the c File");
    opp.filter = QStringLiteral("C Source (*.c)");
    opp.defaultSuffix = QStringLiteral("c");

    // The window's placement keys share the lists' section; the catalogue keeps the lists.
    FormStorage1 = new TFormStorage(this, forms.dialogs());
    FormStorage1->IniFileName = settingsFileName();
    FormStorage1->IniSection = codingListsSection();
    FormStorage1->Options = {};
    FormStorage1->SavesOnClose = false;

    buildMenus();
    // The client area below the menu bar keeps its size.
    const int menuHeight = menuBarHeight(RxMainMenu1);
    RxMainMenu1->setGeometry(0, 0, ClientWidth, menuHeight);
    client->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, menuHeight + ClientHeight);
    // The coding panel: a selection by mouse or keyboard shows the coding, "Add" appends it.
    for (int position = 0; position < CodingTypeCount; ++position)
        connectGuarded(forms.dialogs(), ListBoxes[position], &NameList::itemSelectionChanged, this,
                       [this, position] { showSelectedCoding(*this, position, Memo1, Memo2); });
    connectGuarded(forms.dialogs(), Button1, &QPushButton::clicked, this,
                   [this] { addPreviewToEditor(Memo1, RichEdit1); });
    FormCreate();
}

void TForm1::buildPanel(QWidget *client)
{
    auto *panel = placeControl<QFrame>(client, QStringLiteral("Panel1"), QRect(0, 0, 233, ClientHeight));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1 = panel;

    fittedLabel(panel, QStringLiteral("Label2"), QStringLiteral("Preview:"), {88, 240, 41, 13});

    fittedLabel(panel, QStringLiteral("Label3"), QStringLiteral("About This Coding:"), {56, 352, 90, 13});

    TabbedNotebook1 = placeControl<QTabWidget>(panel, QStringLiteral("TabbedNotebook1"), QRect(2, 2, 229 - 4, 207));
    for (int position = 0; position < CodingTypeCount; ++position) {
        auto *page = new QWidget;
        page->setObjectName(codingTypeName(position) + QStringLiteral("Page"));
        auto *list = new NameList(page, &catalog_->list(position));
        list->setObjectName(QStringLiteral("ListBox%1").arg(position + 1));
        list->setGeometry(0, 0, 217, 177);
        // A list of thousands of names is laid out a part at a time: the window shows at once.
        list->setLayoutMode(QListView::Batched);
        ListBoxes[position] = list;
        TabbedNotebook1->addTab(page, codingTypeName(position));
    }
    fitTabs(TabbedNotebook1);
    TabbedNotebook1->setCurrentIndex(CybikoTab);

    Memo2 = placeControl<QPlainTextEdit>(panel, QStringLiteral("Memo2"), QRect(6, 378, 211, 89));

    Button1 =
        placeControl<QPushButton>(panel, QStringLiteral("Button1"), QRect(72, 480, 75, 25), QStringLiteral("Add"));

    Memo1 = placeControl<CodeBox>(panel, QStringLiteral("Memo1"), QRect(8, 256, 209, 89), CodeLanguage::C);
    Memo1->setReadOnly(true);

    setTabChain({TabbedNotebook1, Memo2, Button1, Memo1});
}

QAction *TForm1::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    action->setParent(this); // a child of the window, found there by its name
    return action;
}

void TForm1::buildMenus()
{
    Dialogs &dialogs = forms().dialogs();
    using Command = void (DocumentCommands::*)();
    auto documentItem = [&](QMenu *menu, const QString &name, const QString &caption, Command command) {
        QAction *item = addItem(menu, name, caption);
        connectGuarded(dialogs, item, &QAction::triggered, this, [this, command] { (documents_.*command)(); });
        return item;
    };
    auto windowItem = [&](QMenu *menu, const QString &name, const QString &caption, void (TForm1::*showIt)()) {
        QAction *item = addItem(menu, name, caption);
        connectGuarded(dialogs, item, &QAction::triggered, this, [this, showIt] { (this->*showIt)(); });
        return item;
    };

    // Mnemonics, and the desktop's usual shortcuts for the usual commands.
    QMenu *file = RxMainMenu1->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    documentItem(file, QStringLiteral("New1"), QStringLiteral("&New Project"), &DocumentCommands::New1Click);
    addItem(file, QStringLiteral("N7"), QStringLiteral("-"));
    documentItem(file, QStringLiteral("NewCFile1"), QStringLiteral("New &C File"), &DocumentCommands::NewCFile1Click)
        ->setShortcut(QKeySequence::New);
    addItem(file, QStringLiteral("N8"), QStringLiteral("-"));
    windowItem(file, QStringLiteral("OpenaProjectItem1"), QStringLiteral("Open a &Project"),
               &TForm1::showWindow<TForm8>);
    OpenaCFile1 = documentItem(file, QStringLiteral("OpenaCFile1"), QStringLiteral("&Open a C File"),
                               &DocumentCommands::OpenaCFile1Click);
    OpenaCFile1->setShortcut(QKeySequence::Open);
    OpenaCFile1->setEnabled(false);
    addItem(file, QStringLiteral("N1"), QStringLiteral("-"));
    documentItem(file, QStringLiteral("Save1"), QStringLiteral("&Save"), &DocumentCommands::Save1Click)
        ->setShortcut(QKeySequence::Save);
    documentItem(file, QStringLiteral("SaveAs1"), QStringLiteral("Save &As"), &DocumentCommands::SaveAs1Click)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    addItem(file, QStringLiteral("N2"), QStringLiteral("-"));
    Make1 = documentItem(file, QStringLiteral("Make1"), QStringLiteral("&Make"), &DocumentCommands::Make1Click);
    // "Make" is there for a saved document; the caption shows the document's path.
    Make1->setEnabled(document_->isSaved());
    connect(document_, &Document::savedChanged, Make1, &QAction::setEnabled);
    connect(document_, &Document::pathChanged, this, &QWidget::setWindowTitle);
    addItem(file, QStringLiteral("N6"), QStringLiteral("-"));
    QAction *exit = addItem(file, QStringLiteral("Exit1"), QStringLiteral("E&xit"));
    exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connectGuarded(dialogs, exit, &QAction::triggered, this, [this] { close(); });

    QMenu *edit = RxMainMenu1->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    windowItem(edit, QStringLiteral("Makefile1"), QStringLiteral("&makefile"), &TForm1::showWindow<TForm7>);
    windowItem(edit, QStringLiteral("filerlist1"), QStringLiteral("&filer.list"), &TForm1::showWindow<TForm7>);
    windowItem(edit, QStringLiteral("PreCoding2"), QStringLiteral("&Pre Coding"), &TForm1::showWindow<TForm7>);

    QMenu *preCoding = RxMainMenu1->addMenu(QStringLiteral("&Pre Coding"));
    preCoding->setObjectName(QStringLiteral("PreCoding1"));
    windowItem(preCoding, QStringLiteral("AddCoding1"), QStringLiteral("&Add Coding / Install From Package"),
               &TForm1::showWindow<TForm2>);
    windowItem(preCoding, QStringLiteral("RemoveCoding1"), QStringLiteral("&Remove Coding / Make Package"),
               &TForm1::showWindow<TForm3>);
    windowItem(preCoding, QStringLiteral("FindCoding1"), QStringLiteral("&Find Coding..."), &TForm1::showFindCoding)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));

    buildBuildMenu();
    addHelpMenu(RxMainMenu1, this, *this, forms());

    connectGuarded(dialogs, RichEdit1, &CodeBox::textChanged, this, [this] { documents_.RichEdit1Change(); });
}

void TForm1::buildBuildMenu()
{
    Dialogs &dialogs = forms().dialogs();
    QMenu *menu = RxMainMenu1->addMenu(QStringLiteral("&Build"));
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
void TForm1::showWindow()
{
    Forms::showNonModal(&forms().window<Window>());
}

NameList *TForm1::codingList(int position) const
{
    if (!isCodingTypePosition(position))
        throw Error(QStringLiteral("List index out of bounds"));
    return ListBoxes[position];
}

QString TForm1::homeFolder() const { return catalog_->homeFolder(); }

void TForm1::showCoding(int position, int row)
{
    NameList *list = codingList(position);
    TabbedNotebook1->setCurrentIndex(position);
    if (list->selectedRow() != row) {
        list->setCurrentRow(row); // the list's own selection handler shows it, as after a click
        return;
    }
    // Already selected: shown again, for its files may have changed.
    showSelectedCoding(*this, position, Memo1, Memo2);
}

void TForm1::showFindCoding()
{
    if (!FindCoding)
        FindCoding = new FindCodingWindow(forms().dialogs(), *this, *this, this);
    Forms::showNonModal(FindCoding);
}

QString TForm1::saveFolder() const { return forms().window<TForm5>().saveFolder(); }

void TForm1::showNewProjectWindow() { showWindow<TForm5>(); }

void TForm1::setWorkingFolder(const QString &folder) { CurD->setDirectory(folder); }

void TForm1::setMakeFolder(const QString &folder)
{
    Commander1->Command = folder;
    buildProjectItem_->setEnabled(!folder.isEmpty());
}

void TForm1::setEditorEnabled(bool enabled) { RichEdit1->setEnabled(enabled); }

void TForm1::setOpenCFileEnabled(bool enabled)
{
    OpenaCFile1->setEnabled(enabled);
    RichEdit1->setEmptyHint(enabled ? ProjectOpenHint : StartHint);
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !shownBefore_) {
        shownBefore_ = true;
        catalog_->load();
    }
    Form::showEvent(event);
    setCentresOnShow(false); // centred when it first shows only
}

void TForm1::FormCreate() { Label1->setText(CurD->directory()); }

TForm1::~TForm1()
{
    // Changes that a failed write left unsaved get one more try.
    if (catalog_->hasUnsavedChanges())
        runGuarded(forms().dialogs(), [this] { catalog_->save(); });
}

bool TForm1::saveUnsavedLists()
{
    try {
        catalog_->save();
        return true;
    } catch (const Error &) {
        return false;
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    runGuarded(forms().dialogs(), [&] {
        bool allowed = true;
        documents_.FormCloseQuery(allowed);
        canClose = allowed;
    });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Every list, then the window's placement; a failure is shown before the run ends.
    FormStorage1->saveOnClose([this] { catalog_->save(true); });
    event->accept();
    QApplication::quit();
}

} // namespace vantrel
