#include "add_coding_window.h"

#include "coding_catalog.h"
#include "coding_files.h"
#include "coding_library.h"
#include "coding_types.h"
#include "load_package_window.h"

#include "platform/code_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/name_list_model.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantrel {

TForm2::TForm2(Forms &forms, CodingLibrary &library)
    : Form(forms,
           {QStringLiteral("TForm2"), QStringLiteral("Add Pre Coding"), QSize(427, 393), FormBorder::Dialog, true}),
      library_(library)
{
    // The blanks put the note to the right of the name field, on the group box's top edge.
    GroupBox1 = placeControl<QGroupBox>(this, QStringLiteral("GroupBox1"), QRect(0, 0, 427, 393),
                                        QStringLiteral("Name of Coding") + QString(34, u' ') +
                                            QStringLiteral("NOTE: DO NOT USE THE SAME NAME TWICE"));
    Edit1 = placeControl<QLineEdit>(GroupBox1, QStringLiteral("Edit1"), QRect(16, 16, 121, 21));

    GroupBox3 = placeControl<QGroupBox>(GroupBox1, QStringLiteral("GroupBox3"), QRect(8, 56, 417, 201),
                                        QStringLiteral("Add Your Coding Here"));
    RichEdit1 = placeControl<CodeBox>(GroupBox3, QStringLiteral("RichEdit1"), QRect(8, 40, 401, 153), CodeLanguage::C);

    // Created after GroupBox3 so that it is drawn over its top.
    GroupBox2 = placeControl<QGroupBox>(GroupBox1, QStringLiteral("GroupBox2"), QRect(144, 16, 273, 73),
                                        QStringLiteral("Finishing Options"));
    Button1 =
        placeControl<QPushButton>(GroupBox2, QStringLiteral("Button1"), QRect(7, 16, 66, 25), QStringLiteral("&Save"));
    Button2 = placeControl<QPushButton>(GroupBox2, QStringLiteral("Button2"), QRect(79, 16, 66, 25),
                                        QStringLiteral("&Close"));
    Label1 =
        fittedLabel(GroupBox2, QStringLiteral("Label1"), QStringLiteral("Select Coding Type:"), QRect(12, 52, 96, 13));
    ComboBox1 = placeControl<QComboBox>(GroupBox2, QStringLiteral("ComboBox1"), QRect(112, 48, 153, 21));
    setUpTypeBox(ComboBox1);
    GroupBox5 = placeControl<QGroupBox>(GroupBox2, QStringLiteral("GroupBox5"), QRect(152, 0, 113, 49),
                                        QStringLiteral("Install from package"));
    Button3 = placeControl<QPushButton>(GroupBox5, QStringLiteral("Button3"), QRect(16, 16, 75, 25),
                                        QStringLiteral("Install"));

    GroupBox4 = placeControl<QGroupBox>(GroupBox1, QStringLiteral("GroupBox4"), QRect(8, 264, 417, 121),
                                        QStringLiteral("Info about this coding"));
    Memo1 = placeControl<QPlainTextEdit>(GroupBox4, QStringLiteral("Memo1"), QRect(8, 16, 401, 97));
    drawGroupBoxes(GroupBox1);
    fitGroupBoxCaption(GroupBox1);

    setTabChain({Edit1, Button1, Button2, ComboBox1, Button3, RichEdit1, Memo1});

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(dialogs, Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(dialogs, Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm2::Button1Click()
{
    const QString name = Edit1->text();
    if (const QString problem = codingNameProblem(name); !problem.isEmpty())
        throw Error(problem);

    // A chosen entry gives the list; the folder is the text shown, even when the user changed it.
    const int position = ComboBox1->currentIndex();
    const bool chosen = isCodingTypePosition(position);
    const int listPosition = chosen ? position : CustomPosition;
    CodingCatalog &catalog = library_.catalog();
    const QString folder = chosen ? ComboBox1->currentText() : codingTypeName(CustomPosition);
    const QString home = catalog.homeFolder();
    const QString codePath = codeFilePath(home, folder, name);

    const bool listed = catalog.list(listPosition).indexOf(name) >= 0;
    if (listed || QFileInfo::exists(codePath)) {
        const Answer answer = forms().dialogs().message(
            this, QStringLiteral("A coding named \"%1\" already exists in \"%2\". Replace it?").arg(name, folder),
            confirmationCaption(), MessageButtons::YesNo, MessageIcon::Question);
        if (answer != Answer::Yes)
            return;
    }

    TextBox(RichEdit1, TextBoxKind::RichPlain).save(codePath);
    TextBox(Memo1, TextBoxKind::Memo).save(descriptionFilePath(home, folder, name));
    // Only a coding whose files are both written gets an entry.
    if (!listed)
        catalog.add(listPosition, name);
}

void TForm2::Button2Click() { hide(); }

void TForm2::Button3Click() { Forms::showNonModal(&forms().window<TForm9>()); }

void TForm2::takeCoding(const QString &name, const QStringList &codeLines, const QString &description)
{
    Edit1->setText(name);
    TextBox(RichEdit1, TextBoxKind::RichPlain).assignLines(codeLines);
    TextBox(Memo1, TextBoxKind::Memo).setText(description);
}

} // namespace vantrel
