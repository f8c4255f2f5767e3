#pragma once

#include <QDialog>

class QLineEdit;

namespace vantrel {

// "Build Command": the command that builds a project, one line, run in the project folder as a
// program and its arguments (double quotes group words, no shell). "Default" puts back the built-in one.
class BuildCommandDialog : public QDialog {
    Q_OBJECT
public:
    BuildCommandDialog(const QString &command, QWidget *parent);

    QString command() const;

private:
    QLineEdit *field_;
};

} // namespace vantrel
