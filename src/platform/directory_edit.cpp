#include "directory_edit.h"

#include "dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QStyle>

namespace vantrel {

DirectoryEdit::DirectoryEdit(Dialogs &dialogs, QWidget *parent) : QLineEdit(parent), dialogs_(dialogs)
{
    browse_ = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse_->setObjectName(QStringLiteral("BrowseButton"));
    browse_->setToolTip(QStringLiteral("Browse"));
    connect(browse_, &QAction::triggered, this, &DirectoryEdit::browse);
}

void DirectoryEdit::browse()
{
    const QString start = QFileInfo(text()).isDir() ? text() : QString();
    const QString folder = dialogs_.chooseFolder(window(), start);
    const bool accepted = !folder.isEmpty();
    if (accepted)
        setText(folder);
    emit afterDialog(folder, accepted);
}

} // namespace vantrel
