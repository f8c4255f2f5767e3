#include "file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace vantrel {

namespace {

QString openedPath(const QString &chosen, const QString &defaultSuffix)
{
    const QFileInfo file(chosen);
    if (defaultSuffix.isEmpty() || file.exists() || file.fileName().contains(u'.'))
        return chosen;
    return chosen + u'.' + defaultSuffix;
}

} // namespace

FileDialogResult runFileDialog(const FileDialogRequest &request, FileDialogMode mode, const ShowFileDialog &show)
{
    // Qt would otherwise open where the previous file dialog of the run was left.
    const QString folder = request.directory.isEmpty() ? QDir::currentPath() : request.directory;
    QFileDialog dialog(request.parent, request.title, folder, request.filter);
    dialog.setAcceptMode(mode == FileDialogMode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds the suffix to every name without a dot; an open dialog adds it itself, below.
    if (mode == FileDialogMode::Save)
        dialog.setDefaultSuffix(request.defaultSuffix);
    // Names of files that do not exist are accepted and existing files are not asked about.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (show(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString chosen = dialog.selectedFiles().constFirst();
    if (mode == FileDialogMode::Open)
        chosen = openedPath(chosen, request.defaultSuffix);
    return {chosen, dialog.selectedNameFilter()};
}

} // namespace vantrel
