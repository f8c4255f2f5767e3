#pragma once

#include "editor/document_commands.h"
#include "platform/dialogs.h"

#include <QKeySequence>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vantrel {

class DirectoryList;
class Forms;
class TCommander;
class TFormStorage;

// The main window "Vantrel!!!": the coding panel on the left, the C editor on the right, the menus.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Forms &forms);

    // The open-file dialog of "Open a C File".
    FileDialogRequest opp;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildPanel(QWidget *client);
    void buildMenus();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    void FormCreate();

    Forms &forms_;
    bool shownBefore_ = false;

    QMenuBar *RxMainMenu1;
    QLabel *Label1;
    DirectoryList *CurD;
    QPlainTextEdit *RichEdit1;
    QWidget *Panel1;
    QTabWidget *TabbedNotebook1;
    QListWidget *ListBoxes[7];
    QPlainTextEdit *Memo1;
    QPlainTextEdit *Memo2;
    QPushButton *Button1;
    TCommander *Commander1;
    TFormStorage *FormStorage1;

    DocumentCommands documents_{forms_, opp};
};

} // namespace vantrel
