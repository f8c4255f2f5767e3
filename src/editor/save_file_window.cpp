#include "save_file_window.h"

#include "document.h"
#include "editor_host.h"

#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QDir>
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

    // Neither button answers Enter: the name is confirmed by a click only.
    removeDefaultButtons(this);
    setTabChain({Edit1, Button1, Button2});

    connectGuarded(forms.dialogs(), Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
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
    TextBox(host_.editor(), TextBoxKind::RichPlain).save(path);
    host_.document().setPath(path);
    accept();
    host_.document().setSaved(true);
}

void TForm6::Button2Click() { reject(); }

} // namespace vantrel
