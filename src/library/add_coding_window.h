#pragma once

#include "platform/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {

class CodingLibrary;

// "Add Pre Coding": enters a coding and saves it into the library under the chosen type.
class TForm2 : public Form {
    Q_OBJECT
public:
    TForm2(Forms &forms, CodingLibrary &library);

    // Fills the name, code and description with a coding that a package brought.
    void takeCoding(const QString &name, const QStringList &codeLines, const QString &description);

    // "&Save": writes both files of the coding, then appends its name to the type's list. A name
    // that cannot be part of a path is refused; an existing coding is replaced only when the user
    // agrees; a failed write leaves the list as it was.
    void Button1Click();
    // "&Close"
    void Button2Click();
    // "Install": the package load window.
    void Button3Click();

private:
    CodingLibrary &library_;
    QGroupBox *GroupBox1;
    QLineEdit *Edit1;
    QGroupBox *GroupBox2;
    QPushButton *Button1;
    QPushButton *Button2;
    QLabel *Label1;
    QComboBox *ComboBox1;
    QGroupBox *GroupBox5;
    QPushButton *Button3;
    QGroupBox *GroupBox3;
    QPlainTextEdit *RichEdit1;
    QGroupBox *GroupBox4;
    QPlainTextEdit *Memo1;
};

} // namespace vantrel
