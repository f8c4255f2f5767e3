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
    // A path set by the program shows from its start, as a field without the focus does.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!hasFocus())
            setCursorPosition(0);
    });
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
