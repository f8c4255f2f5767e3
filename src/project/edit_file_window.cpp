#include "edit_file_window.h"

#include "platform/code_box.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/questions.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace vantrel {

namespace {
const QSize ClientSize(427, 250);

// Makefiles get the makefile highlighting, C files and codings the C one, Filer.list none.
CodeLanguage languageOfFile(const QString &path)
{
    const QFileInfo file(path);
    const QString suffix = file.suffix().toLower();
    if (file.fileName().compare(QLatin1String("makefile"), Qt::CaseInsensitive) == 0 || suffix == QLatin1String("mak"))
        return CodeLanguage::Makefile;
    if (suffix == QLatin1String("srccde") || suffix == QLatin1String("c") || suffix == QLatin1String("h"))
        return CodeLanguage::C;
    return CodeLanguage::None;
}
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

    RichEdit1 = new CodeBox(CodeLanguage::None, CodeBoxFeatures{.lineNumbers = true, .find = true}, this);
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
    RichEdit1->setLanguage(languageOfFile(fileName_));
    TextBox(RichEdit1, TextBoxKind::RichPlain).load(fileName_);
    RichEdit1->setModified(false);
}

void TForm7::Save1Click()
{
    if (fileName_.isEmpty()) {
        forms().dialogs().information(this, QStringLiteral("Invalid Save, you havent opened a file yet"));
        return;
    }
    // A failed write raises its own message, with the system's reason.
    TextBox(RichEdit1, TextBoxKind::RichPlain).save(fileName_, &forms().dialogs());
    RichEdit1->setModified(false);
}

bool TForm7::mayClose()
{
    if (!RichEdit1->isModified())
        return true;
    switch (askSaveChanges(forms().dialogs(), this)) {
    case Answer::Yes: Save1Click(); return !RichEdit1->isModified();
    case Answer::No: discardEdits(); return true;
    default: return false;
    }
}

void TForm7::discardEdits()
{
    // The box shows the file as it is on disk when the window comes back.
    try {
        if (fileName_.isEmpty())
            RichEdit1->clear();
        else
            TextBox(RichEdit1, TextBoxKind::RichPlain).load(fileName_);
    } catch (const Error &) {
        RichEdit1->clear();
    }
    RichEdit1->setModified(false);
}

void TForm7::closeEvent(QCloseEvent *event)
{
    bool allowed = false;
    runGuarded(forms().dialogs(), [&] { allowed = mayClose(); });
    if (allowed)
        Form::closeEvent(event);
    else
        event->ignore();
}

} // namespace vantrel
