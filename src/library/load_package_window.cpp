#include "load_package_window.h"

#include "add_coding_window.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/form_storage.h"
#include "storage/text_holder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

TForm9::TForm9(Forms &forms)
    : PackageWindow(forms, {QStringLiteral("TForm9"), QStringLiteral("Load Precoding Package"), QSize(419, 312),
                            FormBorder::Dialog, true})
{
    // A loaded package moves this window to where the package window stood, in its own state.
    FormStorage1->Options = PlacementOptions(fpState) | fpPosition;
    Button3 = placeControl<QPushButton>(this, QStringLiteral("Button3"), QRect(4, 280, 75, 25), QStringLiteral("Load"));
    Button2 =
        placeControl<QPushButton>(this, QStringLiteral("Button2"), QRect(256, 280, 75, 25), QStringLiteral("Add"));
    Button2->setEnabled(false);
    Button1 =
        placeControl<QPushButton>(this, QStringLiteral("Button1"), QRect(336, 280, 75, 25), QStringLiteral("Cancel"));
    od1 = packageDialog(this);

    connectGuarded(forms.dialogs(), Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connectGuarded(forms.dialogs(), Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(forms.dialogs(), Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm9::Button3Click()
{
    const FileDialogResult chosen = forms().dialogs().openFile(od1);
    if (!chosen.accepted())
        return;
    const PackageContents contents = packageContents(chosen.path, FormStorage1->IniSection);
    if (!contents.holdsPackage)
        throw Error(QStringLiteral("\"%1\" is not a coding package").arg(chosen.path));
    Button2->setEnabled(true);
    // The restore fills only what the file holds; what it lacks must not come from the package
    // loaded before.
    if (contents.formVersion >= FormStorage1->Version) {
        Edit1->clear();
        RichEdit1->clear();
        RichEdit2->clear();
    }
    FormStorage1->IniFileName = chosen.path;
    FormStorage1->RestoreStoredState();
}

void TForm9::Button2Click()
{
    forms().window<TForm2>().takeCoding(Edit1->text(), TextBox(RichEdit1, TextBoxKind::RichPlain).lines(),
                                        TextBox(RichEdit2, TextBoxKind::RichFormatted).text());
    hide();
    Button2->setEnabled(false);
    Edit1->clear();
    RichEdit1->clear();
    RichEdit2->clear();
}

void TForm9::Button1Click() { hide(); }

} // namespace vantrel
