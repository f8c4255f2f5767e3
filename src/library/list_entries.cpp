#include "list_entries.h"

#include "platform/errors.h"
#include "platform/name_list.h"

#include <QSignalBlocker>

namespace vantrel {

QString entryAt(const NameList *list, int position)
{
    if (position < 0 || position >= list->count())
        throw Error(QStringLiteral("List index out of bounds"));
    return list->text(position);
}

void removeEntryAt(NameList *list, int position)
{
    if (position < 0 || position >= list->count())
        return;
    const QSignalBlocker quiet(list);
    const bool wasSelected = list->selectedRow() == position;
    list->removeItem(position);
    // The view would hand the selection on to a neighbour; a removed selection leaves none.
    if (wasSelected)
        list->clearSelection();
}

} // namespace vantrel
