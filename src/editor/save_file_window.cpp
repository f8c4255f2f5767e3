#include "save_file_window.h"

#include "document.h"
#include "editor_host.h"

#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/questions.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

TForm6::TForm6(Forms &forms, EditorHost &host)
    : Form(forms, {QStringLiteral("TForm6"), QStringLiteral("Save File"), QSize(175, 90), FormBorder::Dialog, true}),
      host_(host)
{
    Label1 = fittedLabel(this, QStringLiteral("Label1"), QStringLiteral("What do you want to call this C File?"),
                         {0, 8, 172, 13});

    Edit1 = placeControl<QLineEdit>(this, QStringLiteral("Edit1"), QRect(0, 32, 169, 21));

    Button1 = placeControl<QPushButton>(this, QStringLiteral("Button1"), QRect(10, 62, 75, 25), QStringLiteral("Save"));

    Button2 =
        placeControl<QPushButton>(this, QStringLiteral("Button2"), QRect(90, 62, 75, 25), QStringLiteral("Cancel"));

    // Neither button is a default one: Enter saves from the name field only.
    removeDefaultButtons(this);
    setTabChain({Edit1, Button1, Button2});

    connectGuarded(forms.dialogs(), Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(forms.dialogs(), Edit1, &QLineEdit::returnPressed, this, [this] { Button1Click(); });
    connectGuarded(forms.dialogs(), Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

QString TForm6::filePath() const
{
    const QString saveDir = host_.saveFolder();
    const QString name = Edit1->text() + QStringLiteral(".c");
    if (saveDir.isEmpty()) {
        // An empty folder would make the path start at the root.
        const QString working = QDir::currentPath();
        return working.endsWith(u'/') ? QString(working + name) : QString(working + u'/' + name);
    }
    return saveDir + u'/' + name;
}

void TForm6::Button1Click()
{
    const QString path = filePath();
    if (path != documentFile_ && !mayReplaceFile(forms().dialogs(), this, path)) {
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    TextBox(host_.editor(), TextBoxKind::RichPlain).save(path, &forms().dialogs());
    host_.document().setPath(path);
    accept();
    host_.document().setSaved(true);
}

void TForm6::Button2Click() { reject(); }

void TForm6::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // Typing replaces the name offered, whichever control had the focus when it last closed.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TForm6::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        Button2Click();
        return;
    }
    Form::keyPressEvent(event);
}

} // namespace vantrel
