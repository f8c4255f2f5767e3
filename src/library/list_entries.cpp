#include "list_entries.h"

#include "platform/errors.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace vantrel {

int selectedPosition(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.constFirst());
}

QString entryAt(const QListWidget *list, int position)
{
    if (position < 0 || position >= list->count())
        throw Error(QStringLiteral("List index out of bounds"));
    return list->item(position)->text();
}

void removeEntryAt(QListWidget *list, int position)
{
    if (position < 0 || position >= list->count())
        return;
    const QSignalBlocker quiet(list);
    const bool wasSelected = selectedPosition(list) == position;
    delete list->takeItem(position);
    // The view would hand the selection on to a neighbour; a removed selection leaves none.
    if (wasSelected)
        list->clearSelection();
}

} // namespace vantrel
