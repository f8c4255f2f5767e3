#include "main_window.h"

#include "help_menu.h"

#include "editor/commander.h"
#include "library/browse_panel.h"
#include "library/coding_type.h"
#include "platform/controls.h"
#include "platform/directory_list.h"
#include "platform/fitted_label.h"
#include "platform/form.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "storage/form_storage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QShowEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace vantrel {

namespace {
constexpr int ClientWidth = 816;
constexpr int ClientHeight = 528;
constexpr int CybikoTab = 2;
} // namespace

TForm1::TForm1(Forms &forms) : QWidget(nullptr), forms_(forms)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Vantrel!!!"));
    applyProgramFont(this);
    RxMainMenu1 = new QMenuBar(this);
    RxMainMenu1->setObjectName(QStringLiteral("RxMainMenu1"));
    RxMainMenu1->setNativeMenuBar(false);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));

    Label1 = placeControl<QLabel>(client, QStringLiteral("Label1"), QRect(376, 256, 65, 17), QStringLiteral("Label1"));
    Label1->hide();

    CurD = placeControl<DirectoryList>(client, QStringLiteral("CurD"), QRect(336, 216, 145, 97));
    CurD->hide();

    RichEdit1 = placeControl<QPlainTextEdit>(client, QStringLiteral("RichEdit1"), QRect(233, 0, ClientWidth - 233, ClientHeight));
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setEnabled(false);

    buildPanel(client);
    setTabOrder(Panel1, RichEdit1);
    setTabOrder(RichEdit1, CurD);

    Commander1 = new TCommander(forms.shell(), this);
    Commander1->setObjectName(QStringLiteral("Commander1"));
    Commander1->WindowState = opNormal;

    opp.parent = this;
    opp.title = QStringLiteral("Open the Make.bat for your Project,  Not the c File");
    opp.filter = QStringLiteral("C Source (*.c)");
    opp.defaultSuffix = QStringLiteral("c");

    FormStorage1 = new TFormStorage(this, forms.dialogs());
    FormStorage1->IniFileName = QStringLiteral("Vantrel.ini");
    FormStorage1->IniSection = QStringLiteral("PreCodingLists");
    for (int list = 1; list <= CodingTypeCount; ++list)
        FormStorage1->StoredProps.append(QStringLiteral("ListBox%1.Items").arg(list));
    FormStorage1->Options = {};
    FormStorage1->setPreventResize(true);

    buildMenus();
    // The client area below the menu bar keeps its size.
    const int menuHeight = menuBarHeight(RxMainMenu1);
    RxMainMenu1->setGeometry(0, 0, ClientWidth, menuHeight);
    client->setGeometry(0, menuHeight, ClientWidth, ClientHeight);
    setFixedSize(ClientWidth, menuHeight + ClientHeight);
    // The coding panel: a selection by mouse or keyboard shows the coding, "Add" appends it.
    for (int position = 0; position < CodingTypeCount; ++position)
        connectGuarded(forms.dialogs(), ListBoxes[position], &QListWidget::itemSelectionChanged, this,
                       [this, position] { showSelectedCoding(forms_, position); });
    connectGuarded(forms.dialogs(), Button1, &QPushButton::clicked, this, [this] { addPreviewToEditor(forms_); });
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
    // Narrow tabs, so that all seven fit in one row (fitTabs below); the bar scrolls if they do not.
    // The style sheet is the bar's alone: on the notebook it would take the window's face from the lists.
    TabbedNotebook1->setUsesScrollButtons(true);
    TabbedNotebook1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 2px; }"));
    for (int position = 0; position < CodingTypeCount; ++position) {
        auto *page = new QWidget;
        page->setObjectName(codingTypeName(position) + QStringLiteral("Page"));
        auto *list = new QListWidget(page);
        list->setObjectName(QStringLiteral("ListBox%1").arg(position + 1));
        list->setGeometry(0, 0, 217, 177);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        ListBoxes[position] = list;
        TabbedNotebook1->addTab(page, codingTypeName(position));
    }
    fitTabs(TabbedNotebook1);
    ListBoxes[4]->addItems(builtInIncludeNames());
    TabbedNotebook1->setCurrentIndex(CybikoTab);

    Memo2 = placeControl<QPlainTextEdit>(panel, QStringLiteral("Memo2"), QRect(6, 378, 211, 89));

    Button1 = placeControl<QPushButton>(panel, QStringLiteral("Button1"), QRect(72, 480, 75, 25), QStringLiteral("Add"));

    Memo1 = placeControl<QPlainTextEdit>(panel, QStringLiteral("Memo1"), QRect(8, 256, 209, 89));
    Memo1->setReadOnly(true);

    setTabOrder(TabbedNotebook1, Memo2);
    setTabOrder(Memo2, Button1);
    setTabOrder(Button1, Memo1);
}

QAction *TForm1::addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setParent(this); // reachable by name from the window
    return action;
}

void TForm1::buildMenus()
{
    // Mnemonics and the desktop's usual shortcuts, which the menus did not have before.
    QMenu *file = RxMainMenu1->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    addItem(file, QStringLiteral("New1"), QStringLiteral("&New Project"));
    addItem(file, QStringLiteral("N7"), QStringLiteral("-"));
    addItem(file, QStringLiteral("NewCFile1"), QStringLiteral("New &C File"), QKeySequence::New);
    addItem(file, QStringLiteral("N8"), QStringLiteral("-"));
    QAction *openProject = addItem(file, QStringLiteral("OpenaProjectItem1"), QStringLiteral("Open a &Project"));
    addItem(file, QStringLiteral("OpenaCFile1"), QStringLiteral("&Open a C File"), QKeySequence::Open)->setEnabled(false);
    addItem(file, QStringLiteral("N1"), QStringLiteral("-"));
    addItem(file, QStringLiteral("Save1"), QStringLiteral("&Save"), QKeySequence::Save);
    addItem(file, QStringLiteral("SaveAs1"), QStringLiteral("Save &As"), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    addItem(file, QStringLiteral("N2"), QStringLiteral("-"));
    addItem(file, QStringLiteral("Make1"), QStringLiteral("&Make"))->setEnabled(false);
    addItem(file, QStringLiteral("N6"), QStringLiteral("-"));
    QAction *exit = addItem(file, QStringLiteral("Exit1"), QStringLiteral("E&xit"), QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu *edit = RxMainMenu1->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    QAction *editItems[] = {
        addItem(edit, QStringLiteral("Makefile1"), QStringLiteral("&makefile")),
        addItem(edit, QStringLiteral("filerlist1"), QStringLiteral("&filer.list")),
        addItem(edit, QStringLiteral("PreCoding2"), QStringLiteral("&Pre Coding")),
    };

    QMenu *preCoding = RxMainMenu1->addMenu(QStringLiteral("&Pre Coding"));
    preCoding->setObjectName(QStringLiteral("PreCoding1"));
    QAction *addCoding = addItem(preCoding, QStringLiteral("AddCoding1"), QStringLiteral("&Add Coding / Install From Package"));
    QAction *removeCoding = addItem(preCoding, QStringLiteral("RemoveCoding1"), QStringLiteral("&Remove Coding / Make Package"));

    addHelpMenu(RxMainMenu1, this, forms_);

    Dialogs &dialogs = forms_.dialogs();
    auto showing = [this](const QString &form) { return [this, form] { forms_.showNonModal(form); }; };
    connectGuarded(dialogs, openProject, &QAction::triggered, this, showing(QStringLiteral("TForm8")));
    for (QAction *item : editItems)
        connectGuarded(dialogs, item, &QAction::triggered, this, showing(QStringLiteral("TForm7")));
    connectGuarded(dialogs, addCoding, &QAction::triggered, this, showing(QStringLiteral("TForm2")));
    connectGuarded(dialogs, removeCoding, &QAction::triggered, this, showing(QStringLiteral("TForm3")));
    connectGuarded(dialogs, exit, &QAction::triggered, this, [this] { close(); });

    using Command = void (DocumentCommands::*)();
    auto running = [this](Command command) { return [this, command] { (documents_.*command)(); }; };
    const std::pair<const char *, Command> documentItems[] = {
        {"New1", &DocumentCommands::New1Click},
        {"NewCFile1", &DocumentCommands::NewCFile1Click},
        {"OpenaCFile1", &DocumentCommands::OpenaCFile1Click},
        {"Save1", &DocumentCommands::Save1Click},
        {"SaveAs1", &DocumentCommands::SaveAs1Click},
        {"Make1", &DocumentCommands::Make1Click},
    };
    for (const auto &[name, command] : documentItems)
        connectGuarded(dialogs, findChild<QAction *>(QLatin1String(name)), &QAction::triggered, this, running(command));
    connectGuarded(dialogs, RichEdit1, &QPlainTextEdit::textChanged, this, running(&DocumentCommands::RichEdit1Change));
}

void TForm1::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !shownBefore_) {
        shownBefore_ = true;
        centreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TForm1::FormCreate() { Label1->setText(CurD->directory()); }

void TForm1::closeEvent(QCloseEvent *event)
{
    bool canClose = false;
    runGuarded(forms_.dialogs(), [&] {
        bool allowed = true;
        documents_.FormCloseQuery(allowed);
        canClose = allowed;
    });
    if (!canClose) {
        event->ignore();
        return;
    }
    // The stored lists are written by the window's stored-properties component once the close is
    // accepted.
    event->accept();
    QApplication::quit();
}

} // namespace vantrel
