/*
 * Lets the user edit the build command as a single line of text. The constructor fills the field
 * with the command it is given, and command() reads the field back. Nothing is stored here, so
 * keeping the result is up to the caller.
 */
#include "build_command_dialog.h"

#include "build_settings.h"

#include "platform/window_layout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantrel {

BuildCommandDialog::BuildCommandDialog(const QString &command, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BuildCommand"));
    setWindowTitle(QStringLiteral("Build Command"));

    auto *explanation = new QLabel(
        QStringLiteral("The command that builds the project. It runs in the project folder, as a program and its "
                       "arguments (no shell: double quotes group words). Without Wine, point it at dosbox or a script "
                       "of your own."),
        this);
    explanation->setWordWrap(true);

    field_ = new QLineEdit(command, this);
    field_->setObjectName(QStringLiteral("commandField"));
    field_->setMinimumWidth(360);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    QPushButton *reset = buttons->addButton(QStringLiteral("&Default"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("defaultButton"));
    // A button with the reset role makes the button box emit neither accepted nor rejected, so it
    // needs this connection of its own. It changes only the text: the dialog stays open, and
    // Cancel still rejects.
    connect(reset, &QPushButton::clicked, this, [this] { field_->setText(BuildSettings::defaultCommand()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(field_);
    layout->addWidget(buttons);
    applyProgramFont(this);
}

// The text exactly as typed, possibly empty or with blanks at its ends. It can be read after
// Cancel too, so the caller has to check the dialog's result first.
QString BuildCommandDialog::command() const { return field_->text(); }

} // namespace vantrel
