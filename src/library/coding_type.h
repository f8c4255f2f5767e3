#pragma once

#include <QString>
#include <QStringList>

namespace vantrel {

// The seven coding types in their fixed order: position, tab caption, type-box entry and folder
// name at once.
constexpr int CodingTypeCount = 7;
const QStringList &codingTypeNames();

// The type at a position 0..6; an empty text for any other position.
QString codingTypeName(int position);

// The names the "Include" list starts with before any stored list replaces them.
const QStringList &builtInIncludeNames();

} // namespace vantrel
