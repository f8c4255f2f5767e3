/*
 * Shows the catalogue's codings of one type, previews the selected one from its two files, and
 * removes it or hands it to MakePackageWindow. Choosing a type fills nameList_ from the catalogue,
 * and selecting a name loads the previews. Removals go to the catalogue, whose listChanged signal
 * comes back through followList to refresh the list here. That works only while a row in nameList_
 * means the same row in the catalogue's list. shownPosition_ ties the previews to a row, and any
 * step that changes the list, the selection or the previews has to keep it right.
 */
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
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <optional>

namespace vantrel {

RemoveCodingWindow::RemoveCodingWindow(Forms &forms, CodingLibrary &library)
    : Form(forms, {QStringLiteral("RemoveCodingWindow"), QStringLiteral("Remove Pre Coding/Make Package"),
                   QSize(371, 574), FormBorder::Dialog, true}),
      library_(library)
{
    frame_ =
        placeControl<QGroupBox>(this, QStringLiteral("frame"), QRect(0, 0, 369, 569), QStringLiteral("Select Group"));
    typeBox_ = placeControl<QComboBox>(frame_, QStringLiteral("typeBox"), QRect(8, 16, 153, 21));
    setUpTypeBox(typeBox_);
    listGroup_ = placeControl<QGroupBox>(frame_, QStringLiteral("listGroup"), QRect(56, 40, 233, 169),
                                         QStringLiteral("Select Coding"));
    nameList_ = placeControl<NameList>(listGroup_, QStringLiteral("nameList"), QRect(8, 16, 217, 145));
    codingGroup_ = placeControl<QGroupBox>(frame_, QStringLiteral("codingGroup"), QRect(8, 176, 353, 265),
                                           QStringLiteral("Preview"));
    // The preview frame lies behind the coding list, whose box overlaps its top; the list stays whole.
    codingGroup_->stackUnder(listGroup_);
    // The parent is frame_, not codingGroup_, so the position counts from the frame's corner: y
    // 216 is 40 below the top of the preview group at 176.
    codeBox_ = placeControl<CodeBox>(frame_, QStringLiteral("codeBox"), QRect(20, 216, 333, 97), CodeLanguage::C);
    codeBox_->setReadOnly(true);
    descriptionBox_ = placeControl<QPlainTextEdit>(frame_, QStringLiteral("descriptionBox"), QRect(20, 320, 333, 97));
    descriptionBox_->setReadOnly(true);
    commandsGroup_ = placeControl<QGroupBox>(frame_, QStringLiteral("commandsGroup"), QRect(24, 432, 321, 81),
                                             QStringLiteral("Select Command"));
    removeButton_ = placeControl<QPushButton>(commandsGroup_, QStringLiteral("removeButton"), QRect(36, 16, 89, 25),
                                              QStringLiteral("Remove From List"));
    // Qt shows "&&" in a button caption as a single "&"; one alone would mark a shortcut letter,
    // as in "&Close".
    removeAndDeleteButton_ =
        placeControl<QPushButton>(commandsGroup_, QStringLiteral("removeAndDeleteButton"), QRect(132, 16, 153, 25),
                                  QStringLiteral("Remove From List && Delete File"));
    closeButton_ = placeControl<QPushButton>(commandsGroup_, QStringLiteral("closeButton"), QRect(52, 48, 54, 25),
                                             QStringLiteral("&Close"));
    makePackageButton_ = placeControl<QPushButton>(commandsGroup_, QStringLiteral("makePackageButton"),
                                                   QRect(148, 48, 113, 25), QStringLiteral("Make Coding Package"));
    codeFileField_ = placeControl<QLineEdit>(frame_, QStringLiteral("codeFileField"), QRect(24, 515, 321, 21));
    codeFileField_->setReadOnly(true);
    descriptionFileField_ =
        placeControl<QLineEdit>(frame_, QStringLiteral("descriptionFileField"), QRect(24, 544, 321, 21));
    descriptionFileField_->setReadOnly(true);
    drawGroupBoxes(frame_);
    for (QPushButton *button : {removeButton_, removeAndDeleteButton_, closeButton_, makePackageButton_})
        fitButtonCaption(button);

    // Tab goes from the list straight to the commands; the previews come last although they are
    // placed above the buttons.
    setTabChain({typeBox_, nameList_, removeButton_, removeAndDeleteButton_, closeButton_, makePackageButton_,
                 codeFileField_, descriptionFileField_, codeBox_, descriptionBox_});

    Dialogs &dialogs = forms.dialogs();
    // Connected after setUpTypeBox has run, so filling the box during construction does not call
    // onTypeChanged. Typed text is followed as well as a chosen index.
    connectGuarded(dialogs, typeBox_, &QComboBox::currentIndexChanged, this, [this] { onTypeChanged(); });
    connectGuarded(dialogs, typeBox_, &QComboBox::editTextChanged, this, [this] { onTypeChanged(); });
    connectGuarded(dialogs, nameList_, &NameList::itemSelectionChanged, this, [this] { onNameSelected(); });
    connect(&library.catalog(), &CodingCatalog::listChanged, this, [this](int position) { followList(position); });
    connectGuarded(dialogs, removeButton_, &QPushButton::clicked, this, [this] { onRemoveClicked(); });
    connectGuarded(dialogs, removeAndDeleteButton_, &QPushButton::clicked, this,
                   [this] { onRemoveAndDeleteClicked(); });
    connectGuarded(dialogs, closeButton_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
    connectGuarded(dialogs, makePackageButton_, &QPushButton::clicked, this, [this] { onMakePackageClicked(); });
}

// A position that is no coding type leaves the list, the selection and the previews as they are.
void RemoveCodingWindow::onTypeChanged()
{
    const int position = typeBox_->currentIndex();
    if (!isCodingTypePosition(position))
        return;
    // Reset before the list changes: the same row number will stand for another coding, while the
    // previews still hold the old one's texts.
    shownPosition_ = -1;
    nameList_->clearSelection(); // a name of another type is another coding
    nameList_->setUtf8Items(library_.catalog().list(position).utf8Items());
}

// Changes to the lists of other types are ignored, since onTypeChanged fetches a list afresh when
// its type is chosen.
void RemoveCodingWindow::followList(int position)
{
    if (position != typeBox_->currentIndex())
        return;
    // The selected name stays selected, and shown, while it is still listed.
    const bool shown = shownPosition_ >= 0 && shownPosition_ == nameList_->selectedRow();
    nameList_->setUtf8Items(library_.catalog().list(position).utf8Items());
    // The row is read again because the name may have moved: a coding shown at row 4 is at row 3
    // once an entry above it is gone. If the name itself is gone, the row is negative and the
    // previews no longer count as shown.
    shownPosition_ = shown ? nameList_->selectedRow() : -1;
}

void RemoveCodingWindow::onNameSelected()
{
    const int selected = nameList_->selectedRow();
    if (selected < 0)
        return;
    // Stays -1 until both files are loaded. If either load throws, the last line is not reached
    // and onMakePackageClicked refuses the half-filled previews. Going from row 1 to row 3, the
    // value runs 1, -1, 3.
    shownPosition_ = -1;
    const QString name = selectedName();
    const QString home = library_.catalog().homeFolder();
    const QString codePath = codeFilePath(home, typeBox_->currentText(), name);
    const QString descriptionPath = descriptionFilePath(home, typeBox_->currentText(), name);
    // The path fields are filled before the loads, so they name the selected coding's files even
    // when one cannot be read.
    codeFileField_->setText(codePath);
    descriptionFileField_->setText(descriptionPath);
    TextBox(codeBox_, TextBoxKind::Code).load(codePath);
    TextBox(descriptionBox_, TextBoxKind::RtfDescription).load(descriptionPath);
    shownPosition_ = selected;
}

QString RemoveCodingWindow::selectedName() const
{
    const int selected = nameList_->selectedRow();
    const int position = typeBox_->currentIndex();
    if (!isCodingTypePosition(position))
        return entryAt(nameList_, selected);
    // The name comes from the catalogue rather than from the widget, because file paths are built
    // from it. The range is checked first: with 5 entries, rows 0 to 4 pass, and -1 for no
    // selection throws.
    const NameListModel &list = library_.catalog().list(position);
    if (selected < 0 || selected >= list.count())
        throw Error(QStringLiteral("List index out of bounds"));
    return list.text(selected);
}

// Takes the selected entry off the list without touching its files. Callers check beforehand that
// something is selected.
void RemoveCodingWindow::removeSelected()
{
    // Read before the selection is cleared below, since the catalogue needs the row afterwards.
    const int selected = nameList_->selectedRow();
    const int position = typeBox_->currentIndex();
    shownPosition_ = -1;
    if (!isCodingTypePosition(position)) {
        // Without a valid type there is no catalogue list to change, so the entry leaves only this
        // widget.
        removeEntryAt(nameList_, selected);
        return;
    }
    // This list follows the catalogue's, so the row is the same there; the removal leaves nothing
    // selected.
    {
        // Blocked only for this block, so that clearing runs no selection handler; the list's
        // signals are on again when the catalogue changes and followList refills it.
        const QSignalBlocker quiet(nameList_);
        nameList_->clearSelection();
    }
    library_.catalog().remove(position, selected);
}

void RemoveCodingWindow::onRemoveClicked()
{
    if (nameList_->selectedRow() >= 0)
        removeSelected();
}

void RemoveCodingWindow::onRemoveAndDeleteClicked()
{
    const int selected = nameList_->selectedRow();
    if (selected < 0)
        return;
    // Names come from settings files and packages made elsewhere: one that would reach outside the
    // library deletes nothing. An empty name is an entry like any other: its files, ".SrcCde" and
    // ".SrcCdei", are in its type's folder.
    const QString name = selectedName();
    // The throw comes before any file or entry is touched. The isEmpty test lets an empty name
    // through whatever codingNameProblem says of it.
    if (const QString problem = codingNameProblem(name); !name.isEmpty() && !problem.isEmpty())
        throw Error(problem);
    // Where the trash cannot take the files, the user decides: No keeps files and entry alike.
    const auto mayDeleteForGood = [this](const QString &file) {
        // Any answer but Yes counts as a refusal, including a dialog closed without choosing.
        return forms().dialogs().message(
                   this,
                   QStringLiteral("The trash cannot take %1. Delete it for good?").arg(QFileInfo(file).fileName()),
                   confirmationCaption(), MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes;
    };
    // The entry goes whatever becomes of the files once agreed; a file that stays is reported
    // afterwards.
    std::optional<Error> failure;
    try {
        const QString home = library_.catalog().homeFolder();
        const QString folder = typeBox_->currentText();
        // A false result leaves the method here, before removeSelected, so the entry stays listed.
        if (!moveCodingFilesToTrash(codeFilePath(home, folder, name), descriptionFilePath(home, folder, name),
                                    mayDeleteForGood))
            return;
    } catch (const Error &error) {
        // Kept instead of passed on at once, because removeSelected must still run. Only Error is
        // held back this way; another exception type would leave the entry in the list.
        failure = error;
    }
    removeSelected();
    if (failure)
        throw *failure;
}

void RemoveCodingWindow::onCloseClicked() { hide(); }

void RemoveCodingWindow::onMakePackageClicked()
{
    const int selected = nameList_->selectedRow();
    if (selected < 0)
        throw Error(QStringLiteral("Please select the coding to make a package of"));
    // Catches a selection whose files did not load: with row 2 selected and a failed load,
    // shownPosition_ is -1, not 2.
    if (shownPosition_ != selected)
        throw Error(QStringLiteral("The coding \"%1\" could not be shown, so no package is made of it")
                        .arg(entryAt(nameList_, selected)));

    MakePackageWindow &packageWindow = forms().window<MakePackageWindow>();
    Forms::showNonModal(&packageWindow);
    // The texts are taken from the previews, not read from the files again, so the package holds
    // what the user sees. The check above guarantees that they belong to this name.
    packageWindow.takeCoding(entryAt(nameList_, selected), TextBox(codeBox_, TextBoxKind::Code).lines(),
                             TextBox(descriptionBox_, TextBoxKind::RtfDescription).lines());
}

} // namespace vantrel
