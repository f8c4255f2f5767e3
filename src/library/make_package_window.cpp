#include "make_package_window.h"

#include "coding_package.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/questions.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantrel {

TForm10::TForm10(Forms &forms)
    : PackageWindow(forms, {QStringLiteral("TForm10"), QStringLiteral("Make a Coding Package"), QSize(420, 303),
                            FormBorder::Dialog, true})
{
    Button2 =
        placeControl<QPushButton>(this, QStringLiteral("Button2"), QRect(256, 274, 75, 25), QStringLiteral("Save"));
    Button1 =
        placeControl<QPushButton>(this, QStringLiteral("Button1"), QRect(334, 274, 75, 25), QStringLiteral("Cancel"));
    sd = packageDialog(this);

    connectGuarded(forms.dialogs(), Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(forms.dialogs(), Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm10::Button2Click()
{
    // A name already taken goes back to the dialog unless the user agrees to replace that file.
    FileDialogResult chosen;
    do {
        chosen = forms().dialogs().saveFile(sd);
        if (!chosen.accepted())
            return;
    } while (!mayReplaceFile(forms().dialogs(), this, chosen.path));
    writePackage(chosen.path, package(), this);
    hide();
}

void TForm10::Button1Click() { hide(); }

void TForm10::takeCoding(const QString &name, const QStringList &codeLines, const QStringList &descriptionLines)
{
    TextBox(RichEdit1, TextBoxKind::RichPlain).assignLines(codeLines);
    TextBox(RichEdit2, TextBoxKind::RichFormatted).assignLines(descriptionLines);
    Edit1->setText(name);
}

} // namespace vantrel
