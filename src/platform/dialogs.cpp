/*
 * Shows the program's message boxes, file dialogs and folder chooser through Qt. The two
 * ready-made reports of the base class go through the virtual message call, so another
 * implementation of the service receives them as well. The Qt implementation translates the icon
 * and button choices into Qt's, runs the box modally and turns the pressed button back into an
 * Answer. Opening and saving share runFileDialog and differ only in the mode they pass.
 */
#include "dialogs.h"

#include "file_dialog.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vantrel {

void Dialogs::information(QWidget *parent, const QString &text)
{
    message(parent, text, applicationTitle(), MessageButtons::Ok, MessageIcon::None);
}

void Dialogs::exceptionReport(const QString &text, const QString &detail)
{
    message(nullptr, text + QLatin1Char('.'), applicationTitle(), MessageButtons::Ok, MessageIcon::Stop, detail);
}

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::SetUpAgainNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

int showModally(QFileDialog &dialog) { return dialog.exec(); }

} // namespace

Answer QtDialogs::message(QWidget *parent, const QString &text, const QString &caption, MessageButtons buttons,
                          MessageIcon icon, const QString &detail)
{
    QMessageBox box(toQtIcon(icon), caption, text, toQtButtons(buttons), parent);
    box.setInformativeText(detail);
    // The Yes button exists here because toQtButtons asks for Yes and No for this set; button()
    // returns null for one the box lacks. Relabelled, it still reports Yes, so the switch below
    // needs no case for it.
    if (buttons == MessageButtons::SetUpAgainNo) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Set Up Again"));
        box.setDefaultButton(QMessageBox::No);
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Ok lands here too, so a box with only that button answers Ok however it is closed.
    default: break;
    }
    // Closing a question box by its title bar counts as Cancel: the user answered neither Yes nor No.
    return buttons == MessageButtons::Ok ? Answer::Ok : Answer::Cancel;
}

FileDialogResult QtDialogs::openFile(const FileDialogRequest &request)
{
    return runFileDialog(request, FileDialogMode::Open, showModally);
}

FileDialogResult QtDialogs::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(request, FileDialogMode::Save, showModally);
}

QString QtDialogs::chooseFolder(QWidget *parent, const QString &startFolder)
{
    // An empty start folder is replaced by the process's working folder.
    return QFileDialog::getExistingDirectory(parent, QString(),
                                             startFolder.isEmpty() ? QDir::currentPath() : startFolder);
}

int QtDialogs::execModal(QDialog *dialog) { return dialog->exec(); }

} // namespace vantrel
