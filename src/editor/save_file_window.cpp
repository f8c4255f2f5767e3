/*
 * Asks for a name, writes the editor's text under it as a .c file and then gives the document its
 * new path and saved state. The Save button and Enter in the name field both lead to
 * onSaveClicked(), which takes the path from filePath(). setDocumentFile() has to be called before
 * the user saves, because the path it stores decides whether the question about replacing a file
 * is skipped.
 */
#include "save_file_window.h"

#include "document.h"
#include "editor_host.h"

#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/questions.h"
#include "platform/window_layout.h"
#include "storage/project.h"
#include "storage/text_holder.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

SaveFileWindow::SaveFileWindow(Forms &forms, EditorHost &host)
    : Form(forms,
           {QStringLiteral("SaveFileWindow"), QStringLiteral("Save File"), QSize(175, 90), FormBorder::Dialog, true}),
      host_(host)
{
    questionLabel_ = fittedLabel(this, QStringLiteral("questionLabel"),
                                 QStringLiteral("What do you want to call this C File?"), {0, 8, 172, 13});

    nameField_ = placeControl<QLineEdit>(this, QStringLiteral("nameField"), QRect(0, 32, 169, 21));

    saveButton_ =
        placeControl<QPushButton>(this, QStringLiteral("saveButton"), QRect(10, 62, 75, 25), QStringLiteral("Save"));

    cancelButton_ = placeControl<QPushButton>(this, QStringLiteral("cancelButton"), QRect(90, 62, 75, 25),
                                              QStringLiteral("Cancel"));

    // Neither button is a default one: Enter saves from the name field only.
    removeDefaultButtons(this);
    setTabChain({nameField_, saveButton_, cancelButton_});

    connectGuarded(forms.dialogs(), saveButton_, &QPushButton::clicked, this, [this] { onSaveClicked(); });
    connectGuarded(forms.dialogs(), nameField_, &QLineEdit::returnPressed, this, [this] { onSaveClicked(); });
    connectGuarded(forms.dialogs(), cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
}

QString SaveFileWindow::filePath() const
{
    const QString saveDir = host_.project().saveFolder();
    const QString name = nameField_->text() + QStringLiteral(".c");
    if (saveDir.isEmpty()) {
        // An empty folder would make the path start at the root.
        const QString working = QDir::currentPath();
        // When the working folder is the root it already ends in a slash, so the name "a" gives
        // "/a.c" and not "//a.c".
        return working.endsWith(u'/') ? QString(working + name) : QString(working + u'/' + name);
    }
    return saveDir + u'/' + name;
}

void SaveFileWindow::onSaveClicked()
{
    const QString path = filePath();
    // The paths are compared as text, so the document's own file spelled in another way still goes
    // through mayReplaceFile().
    if (path != documentFile_ && !mayReplaceFile(forms().dialogs(), this, path)) {
        nameField_->selectAll();
        nameField_->setFocus();
        return;
    }
    TextBox(host_.editor(), TextBoxKind::Code).save(path, &forms().dialogs());
    // Reached only when save() has not thrown, so the document never takes the path of a failed
    // write.
    host_.document().setPath(path);
    accept();
    host_.document().setSaved(true);
}

void SaveFileWindow::onCancelClicked() { reject(); }

void SaveFileWindow::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // Typing replaces the name offered, whichever control had the focus when it last closed.
    nameField_->setFocus(Qt::OtherFocusReason);
    nameField_->selectAll();
}

void SaveFileWindow::keyPressEvent(QKeyEvent *event)
{
    // Handled before Form sees the key, so Escape takes the same way out as the Cancel button.
    if (event->key() == Qt::Key_Escape) {
        onCancelClicked();
        return;
    }
    Form::keyPressEvent(event);
}

} // namespace vantrel
