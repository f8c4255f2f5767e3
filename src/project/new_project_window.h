#pragma once

#include "platform/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {

class DirectoryEdit;
class TFormStorage;

// "Setup a new project": makes the project folder with src, res, tmp and make.bat, points the
// program at it and hands over to "Setup root.inf". The projects directory is remembered in
// Vantrel.ini.
class TForm5 : public Form {
    Q_OBJECT
public:
    explicit TForm5(Forms &forms);

    void DirectoryEdit1AfterDialog();
    void Button1Click();

private:
    DirectoryEdit *DirectoryEdit1;
    QPushButton *Button1;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *SaveDir;
    QPlainTextEdit *RichEdit1;
    QLabel *Label1;
    TFormStorage *FormStorage1;
};

// The new project's folder: the projects directory + "/" + the project name, read afresh from the
// two fields of "Setup a new project", joined as they stand.
QString newProjectFolder(const Forms &forms);

} // namespace vantrel
