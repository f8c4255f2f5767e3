#pragma once

#include <QString>

class QListWidget;

namespace vantrel {

// The position of a list box's selected entry, or -1 when none is selected.
int selectedPosition(const QListWidget *list);
// The entry at a position; "List index out of bounds" when there is none.
QString entryAt(const QListWidget *list, int position);
// Removes the entry at a position, when there is one, without running the list's selection
// handlers: a removal is not a click.
void removeEntryAt(QListWidget *list, int position);

} // namespace vantrel
