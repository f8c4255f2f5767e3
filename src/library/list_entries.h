#pragma once

#include <QString>

namespace vantrel {

class NameList;

// The entry at a position; "List index out of bounds" when there is none.
QString entryAt(const NameList *list, int position);
// Removes the entry at a position, when there is one, without running the list's selection
// handlers: a removal is not a click.
void removeEntryAt(NameList *list, int position);

} // namespace vantrel
