#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace vantrel {

// The seven coding types in their fixed order: position, tab caption, type-box entry and folder
// name at once.
constexpr int CodingTypeCount = 7;
// The type a new coding gets when no type is chosen, and what the type boxes show at first.
constexpr int CustomPosition = 1;
const QStringList &codingTypeNames();

// Whether a position is that of a type, 0..6.
constexpr bool isCodingTypePosition(int position) { return position >= 0 && position < CodingTypeCount; }

// The type at a position 0..6; an empty text for any other position.
QString codingTypeName(int position);

// The names the "Include" list starts with before any stored list replaces them.
const QStringList &builtInIncludeNames();

// Makes a combo box the type box of the add and remove windows: the seven types, editable, no
// entry chosen and "Custom" shown.
void setUpTypeBox(QComboBox *box);

} // namespace vantrel
