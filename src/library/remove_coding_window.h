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
class TForm3 : public Form {
    Q_OBJECT
public:
    TForm3(Forms &forms, CodingLibrary &library);

    // The type box: a chosen entry copies the main window's list of that type.
    void ComboBox1Change();
    // Fills the path fields and shows the selected coding's code and description; a file that
    // cannot be read is reported.
    void ListBox1Click();
    // "Remove From List": the selected entry leaves this list and, at the same position, the main
    // window's list. Nothing happens without a selection.
    void Button1Click();
    // "Remove From List && Delete File": deletes the selected coding's two files, silently, then
    // removes it from the lists. Without a selection nothing is deleted.
    void Button2Click();
    // "&Close"
    void Button3Click();
    // "Make Coding Package": hands the selected coding, as shown, to the package window. Refused
    // when nothing is selected or the selected coding could not be shown.
    void Button4Click();

private:
    void removeSelected();
    // Shows the catalogue's list of a type again after it changed, when that type is chosen.
    void followList(int position);

    CodingLibrary &library_;
    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;
    QGroupBox *GroupBox2;
    NameList *ListBox1;
    QGroupBox *GroupBox4;
    CodeBox *RichEdit1;
    QPlainTextEdit *RichEdit2;
    QGroupBox *GroupBox3;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QLineEdit *Edit1;
    QLineEdit *Edit2;

    // The position whose code and description the previews hold; -1 when they hold no complete
    // coding of the present list, so that a package never pairs one name with another's texts.
    int shownPosition_ = -1;
};

} // namespace vantrel
