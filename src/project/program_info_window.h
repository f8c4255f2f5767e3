#pragma once

#include "platform/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {

class FilteredEdit;
class ProjectHost;

// "Setup root.inf": describes the handheld program, collects root.inf blocks with Compile, and
// with Save writes res/root.inf, the makefile and an empty res/Filer.list into the project that
// "Setup a new project" names.
class TForm4 : public Form {
    Q_OBJECT
public:
    TForm4(Forms &forms, ProjectHost &host);

    void Button1Click();
    void Button2Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks before a save replaces another project's files; false when the user said No.
    bool mayReplaceProjectFiles(const QString &projectFolder);

    ProjectHost &host_;
    QPlainTextEdit *RichEdit1;
    QComboBox *ComboBox1;
    QLineEdit *Edit1;
    FilteredEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    QPushButton *Button1;
    QPushButton *Button2;
    QPlainTextEdit *RichEdit2;
};

} // namespace vantrel
