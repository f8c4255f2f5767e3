#pragma once

#include "platform/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vantrel {
class CodeBox;
}
class QPushButton;

namespace vantrel {

class FilteredEdit;
class ProjectHost;

// "Setup root.inf": describes the handheld program, collects root.inf blocks with Compile, and
// with Save writes res/root.inf, the makefile and an empty res/Filer.list into the project that
// "Setup a new project" names.
class ProgramInfoWindow : public Form {
    Q_OBJECT
public:
    ProgramInfoWindow(Forms &forms, ProjectHost &host);

    void onCompileClicked();
    void onSaveClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks before a save replaces another project's files; false when the user said No.
    bool mayReplaceProjectFiles(const QString &projectFolder);

    ProjectHost &host_;
    QPlainTextEdit *rootInfBox_;
    QComboBox *programTypeBox_;
    QLineEdit *desktopNameField_;
    FilteredEdit *programNameField_;
    QLineEdit *versionField_;
    QLineEdit *systemVersionField_;
    QLineEdit *copyrightField_;
    QPushButton *compileButton_;
    QPushButton *saveButton_;
    CodeBox *makefileBox_;
};

} // namespace vantrel
