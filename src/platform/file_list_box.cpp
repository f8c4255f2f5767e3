/*
 * Shows the files of one folder that match a mask. A change of folder or mask runs fill() again,
 * which rebuilds the entries from disk, while mouse clicks and key moves both end in fileClicked.
 */
#include "file_list_box.h"

#include <QDir>
#include <QKeyEvent>

namespace vantrel {

FileListBox::FileListBox(QWidget *parent) : QListWidget(parent), directory_(QDir::currentPath())
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    fill();
    connect(this, &QListWidget::itemClicked, this, &FileListBox::fileClicked);
}

void FileListBox::setMask(const QString &mask)
{
    mask_ = mask;
    fill();
}

void FileListBox::setDirectory(const QString &path)
{
    directory_ = path;
    fill();
}

QString FileListBox::fileName() const
{
    const QListWidgetItem *item = currentItem();
    // The current item can be unselected, and then counts as no choice.
    if (!item || !item->isSelected())
        return {};
    return QDir(directory_).filePath(item->text());
}

void FileListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Emits only when the key moved the current row; clicks arrive through itemClicked instead.
    if (currentRow() != before && currentRow() >= 0)
        emit fileClicked();
}

void FileListBox::fill()
{
    clear();
    const QStringList patterns = mask_.split(u';', Qt::SkipEmptyParts);
    // Without QDir::CaseSensitive the patterns ignore letter case.
    addItems(QDir(directory_).entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase));
}

} // namespace vantrel
