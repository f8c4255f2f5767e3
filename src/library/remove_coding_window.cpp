#include "remove_coding_window.h"

#include "coding_catalog.h"
#include "coding_files.h"
#include "coding_library.h"
#include "coding_trash.h"
#include "coding_types.h"
#include "list_entries.h"
#include "make_package_window.h"

#include "platform/code_box.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/name_list.h"
#include "platform/name_list_model.h"
#include "platform/window_layout.h"
#include "storage/text_holder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

namespace vantrel {

TForm3::TForm3(Forms &forms, CodingLibrary &library)
    : Form(forms, {QStringLiteral("TForm3"), QStringLiteral("Remove Pre Coding/Make Package"), QSize(371, 574),
                   FormBorder::Dialog, true}),
      library_(library)
{
    GroupBox1 = placeControl<QGroupBox>(this, QStringLiteral("GroupBox1"), QRect(0, 0, 369, 569),
                                        QStringLiteral("Select Group"));
    ComboBox1 = placeControl<QComboBox>(GroupBox1, QStringLiteral("ComboBox1"), QRect(8, 16, 153, 21));
    setUpTypeBox(ComboBox1);
    GroupBox2 = placeControl<QGroupBox>(GroupBox1, QStringLiteral("GroupBox2"), QRect(56, 40, 233, 169),
                                        QStringLiteral("Select Coding"));
    ListBox1 = placeControl<NameList>(GroupBox2, QStringLiteral("ListBox1"), QRect(8, 16, 217, 145));
    GroupBox4 = placeControl<QGroupBox>(GroupBox1, QStringLiteral("GroupBox4"), QRect(8, 176, 353, 265),
                                        QStringLiteral("Preview"));
    // The preview frame lies behind the coding list, whose box overlaps its top; the list stays whole.
    GroupBox4->stackUnder(GroupBox2);
    RichEdit1 = placeControl<CodeBox>(GroupBox1, QStringLiteral("RichEdit1"), QRect(20, 216, 333, 97), CodeLanguage::C);
    RichEdit1->setReadOnly(true);
    RichEdit2 = placeControl<QPlainTextEdit>(GroupBox1, QStringLiteral("RichEdit2"), QRect(20, 320, 333, 97));
    RichEdit2->setReadOnly(true);
    GroupBox3 = placeControl<QGroupBox>(GroupBox1, QStringLiteral("GroupBox3"), QRect(24, 432, 321, 81),
                                        QStringLiteral("Select Command"));
    Button1 = placeControl<QPushButton>(GroupBox3, QStringLiteral("Button1"), QRect(36, 16, 89, 25),
                                        QStringLiteral("Remove From List"));
    Button2 = placeControl<QPushButton>(GroupBox3, QStringLiteral("Button2"), QRect(132, 16, 153, 25),
                                        QStringLiteral("Remove From List && Delete File"));
    Button3 = placeControl<QPushButton>(GroupBox3, QStringLiteral("Button3"), QRect(52, 48, 54, 25),
                                        QStringLiteral("&Close"));
    Button4 = placeControl<QPushButton>(GroupBox3, QStringLiteral("Button4"), QRect(148, 48, 113, 25),
                                        QStringLiteral("Make Coding Package"));
    Edit1 = placeControl<QLineEdit>(GroupBox1, QStringLiteral("Edit1"), QRect(24, 515, 321, 21));
    Edit1->setReadOnly(true);
    Edit2 = placeControl<QLineEdit>(GroupBox1, QStringLiteral("Edit2"), QRect(24, 544, 321, 21));
    Edit2->setReadOnly(true);
    drawGroupBoxes(GroupBox1);
    for (QPushButton *button : {Button1, Button2, Button3, Button4})
        fitButtonCaption(button);

    setTabChain({ComboBox1, ListBox1, Button1, Button2, Button3, Button4, Edit1, Edit2, RichEdit1, RichEdit2});

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connectGuarded(dialogs, ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1Change(); });
    connectGuarded(dialogs, ListBox1, &NameList::itemSelectionChanged, this, [this] { ListBox1Click(); });
    connect(&library.catalog(), &CodingCatalog::listChanged, this, [this](int position) { followList(position); });
    connectGuarded(dialogs, Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connectGuarded(dialogs, Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connectGuarded(dialogs, Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connectGuarded(dialogs, Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

void TForm3::ComboBox1Change()
{
    const int position = ComboBox1->currentIndex();
    if (!isCodingTypePosition(position))
        return;
    shownPosition_ = -1;
    ListBox1->clearSelection(); // a name of another type is another coding
    ListBox1->setUtf8Items(library_.catalog().list(position).utf8Items());
}

void TForm3::followList(int position)
{
    if (position != ComboBox1->currentIndex())
        return;
    // The selected name stays selected, and shown, while it is still listed.
    const bool shown = shownPosition_ >= 0 && shownPosition_ == ListBox1->selectedRow();
    ListBox1->setUtf8Items(library_.catalog().list(position).utf8Items());
    shownPosition_ = shown ? ListBox1->selectedRow() : -1;
}

void TForm3::ListBox1Click()
{
    const int selected = ListBox1->selectedRow();
    if (selected < 0)
        return;
    shownPosition_ = -1;
    const QString name = entryAt(ListBox1, selected);
    const QString home = library_.catalog().homeFolder();
    Edit1->setText(codeFilePath(home, ComboBox1->currentText(), name));
    Edit2->setText(descriptionFilePath(home, ComboBox1->currentText(), name));
    TextBox(RichEdit1, TextBoxKind::RichPlain).load(Edit1->text());
    TextBox(RichEdit2, TextBoxKind::RichFormatted).load(Edit2->text());
    shownPosition_ = selected;
}

void TForm3::removeSelected()
{
    const int selected = ListBox1->selectedRow();
    const int position = ComboBox1->currentIndex();
    shownPosition_ = -1;
    if (!isCodingTypePosition(position)) {
        removeEntryAt(ListBox1, selected);
        return;
    }
    // This list follows the catalogue's, so the row is the same there; the removal leaves nothing
    // selected.
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clearSelection();
    }
    library_.catalog().remove(position, selected);
}

void TForm3::Button1Click()
{
    if (ListBox1->selectedRow() >= 0)
        removeSelected();
}

void TForm3::Button2Click()
{
    const int selected = ListBox1->selectedRow();
    if (selected < 0)
        return;
    // Names come from settings files and packages made elsewhere: one that would reach outside the
    // library deletes nothing.
    if (const QString problem = codingNameProblem(entryAt(ListBox1, selected)); !problem.isEmpty())
        throw Error(problem);
    // The entry goes whatever becomes of the files; a file that stays is reported afterwards.
    std::optional<Error> failure;
    try {
        moveCodingFilesToTrash(Edit1->text(), Edit2->text());
    } catch (const Error &error) {
        failure = error;
    }
    removeSelected();
    if (failure)
        throw *failure;
}

void TForm3::Button3Click() { hide(); }

void TForm3::Button4Click()
{
    const int selected = ListBox1->selectedRow();
    if (selected < 0)
        throw Error(QStringLiteral("Please select the coding to make a package of"));
    if (shownPosition_ != selected)
        throw Error(QStringLiteral("The coding \"%1\" could not be shown, so no package is made of it")
                        .arg(entryAt(ListBox1, selected)));

    TForm10 &packageWindow = forms().window<TForm10>();
    Forms::showNonModal(&packageWindow);
    packageWindow.takeCoding(entryAt(ListBox1, selected), TextBox(RichEdit1, TextBoxKind::RichPlain).lines(),
                             TextBox(RichEdit2, TextBoxKind::RichFormatted).lines());
}

} // namespace vantrel
