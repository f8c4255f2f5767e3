#include "edit_file_window.h"

#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace vantrel {

namespace {
const QSize ClientSize(427, 250);
} // namespace

TForm7::TForm7(Forms &forms)
    : Form(forms, {QStringLiteral("TForm7"), QStringLiteral("Edit a file"), ClientSize, FormBorder::Sizeable, false})
{
    MainMenu1 = placeMenuBar(this, QStringLiteral("MainMenu1"));
    QMenu *file = MainMenu1->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction *open = file->addAction(QStringLiteral("Open"));
    open->setObjectName(QStringLiteral("Open1"));
    QAction *save = file->addAction(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("Save1"));

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    // The editor keeps its size below the menu bar.
    menuHeight_ = menuBarHeight(MainMenu1);
    resize(ClientSize + QSize(0, menuHeight_));

    op1.parent = this;
    op1.filter = QStringLiteral("makefile (makefile);;Filer.list (Filer.list);;Pre Coding (*.SrcCde)");
    // The dialog takes only the first three letters of the default extension "makefile".
    op1.defaultSuffix = QStringLiteral("mak");

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, open, &QAction::triggered, this, [this] { Open1Click(); });
    connectGuarded(dialogs, save, &QAction::triggered, this, [this] { Save1Click(); });
}

void TForm7::resizeEvent(QResizeEvent *event)
{
    MainMenu1->setGeometry(0, 0, width(), menuHeight_);
    RichEdit1->setGeometry(0, menuHeight_, width(), height() - menuHeight_);
    Form::resizeEvent(event);
}

void TForm7::Open1Click()
{
    const FileDialogResult chosen = forms().dialogs().openFile(op1);
    if (!chosen.accepted())
        return;
    op1.selectedFilter = chosen.selectedFilter;
    // The name counts as chosen even when it cannot be read: a following Save writes to it.
    fileName_ = chosen.path;
    TextBox(RichEdit1, TextBoxKind::RichPlain).load(fileName_);
}

void TForm7::Save1Click()
{
    // One message serves every failure, the missing name included.
    if (!fileName_.isEmpty()) {
        try {
            TextBox(RichEdit1, TextBoxKind::RichPlain).save(fileName_);
            return;
        } catch (const Error &) {
        }
    }
    forms().dialogs().information(this, QStringLiteral("Invalid Save, you havent opened a file yet"));
}

} // namespace vantrel
