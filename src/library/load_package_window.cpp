#include "load_package_window.h"

#include "add_coding_window.h"
#include "coding_package.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window_layout.h"
#include "storage/window_placement.h"
#include "storage/text_holder.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

TForm9::TForm9(Forms &forms)
    : PackageWindow(forms, {QStringLiteral("TForm9"), QStringLiteral("Load Precoding Package"), QSize(419, 312),
                            FormBorder::Dialog, true})
{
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
    loadPackage(chosen.path);
}

void TForm9::loadPackage(const QString &path)
{
    const std::optional<PackageFile> read = readPackage(path);
    if (!read)
        throw Error(QStringLiteral("\"%1\" is not a coding package").arg(path));
    Button2->setEnabled(true);
    if (!read->coding)
        return;
    // A loaded package moves this window to where the package window stood, in its own state.
    restorePlacement(read->file, packageSection(), this, PlacementOptions(fpState) | fpPosition);
    showPackage(*read->coding);
}

void TForm9::Button2Click()
{
    forms().window<TForm2>().takeCoding(Edit1->text(), TextBox(RichEdit1, TextBoxKind::RichPlain).lines(),
                                        TextBox(RichEdit2, TextBoxKind::RichFormatted).text());
    hide();
    Button2->setEnabled(false);
    showPackage({});
}

void TForm9::Button1Click() { hide(); }

} // namespace vantrel
