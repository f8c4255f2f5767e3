#pragma once

#include "platform/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace vantrel {
class CodeBox;
class NameList;
} // namespace vantrel
class QPushButton;

namespace vantrel {

class CodingLibrary;

// "Remove Pre Coding/Make Package": shows the codings of one type, takes them off their list,
// deletes their files, or hands one to the package window.
class RemoveCodingWindow : public Form {
    Q_OBJECT
public:
    RemoveCodingWindow(Forms &forms, CodingLibrary &library);

    // The type box: a chosen entry copies the main window's list of that type.
    void onTypeChanged();
    // Fills the path fields and shows the selected coding's code and description; a file that
    // cannot be read is reported.
    void onNameSelected();
    // "Remove From List": the selected entry leaves this list and, at the same position, the main
    // window's list. Nothing happens without a selection.
    void onRemoveClicked();
    // "Remove From List && Delete File": deletes the selected coding's two files, silently, then
    // removes it from the lists. Without a selection nothing is deleted.
    void onRemoveAndDeleteClicked();
    // "&Close"
    void onCloseClicked();
    // "Make Coding Package": hands the selected coding, as shown, to the package window. Refused
    // when nothing is selected or the selected coding could not be shown.
    void onMakePackageClicked();

private:
    void removeSelected();
    // The selected entry's name as the catalogue lists it (as this list shows it, when no type is
    // chosen); "List index out of bounds" without a selection.
    QString selectedName() const;
    // Shows the catalogue's list of a type again after it changed, when that type is chosen.
    void followList(int position);

    CodingLibrary &library_;
    QGroupBox *frame_;
    QComboBox *typeBox_;
    QGroupBox *listGroup_;
    NameList *nameList_;
    QGroupBox *codingGroup_;
    CodeBox *codeBox_;
    QPlainTextEdit *descriptionBox_;
    QGroupBox *commandsGroup_;
    QPushButton *removeButton_;
    QPushButton *removeAndDeleteButton_;
    QPushButton *closeButton_;
    QPushButton *makePackageButton_;
    QLineEdit *codeFileField_;
    QLineEdit *descriptionFileField_;

    // The position whose code and description the previews hold; -1 when they hold no complete
    // coding of the present list, so that a package never pairs one name with another's texts.
    int shownPosition_ = -1;
};

} // namespace vantrel
