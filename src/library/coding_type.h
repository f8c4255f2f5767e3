#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace vantrel {

class Forms;

// The seven coding types in their fixed order: position, tab caption, type-box entry and folder
// name at once.
constexpr int CodingTypeCount = 7;
// The type a new coding gets when no type is chosen, and what the type boxes show at first.
constexpr int CustomPosition = 1;
const QStringList &codingTypeNames();

// The type at a position 0..6; an empty text for any other position.
QString codingTypeName(int position);

// The names the "Include" list starts with before any stored list replaces them.
const QStringList &builtInIncludeNames();

// The two files of a coding: home + "/Source/" + type + "/" + name + ".SrcCde" (".SrcCdei" for the
// description). Plain concatenation: nothing is trimmed or normalised.
QString codeFilePath(const QString &home, const QString &type, const QString &name);
QString descriptionFilePath(const QString &home, const QString &type, const QString &name);

// Why a name cannot be a coding's name, or an empty text when it can. Names arrive from package
// files made elsewhere and become part of a path, so an empty name, "." and "..", separators and
// control characters are refused.
QString codingNameProblem(const QString &name);

// The root of the coding library: the main window's hidden label Label1.
QString homeDirectory(const Forms &forms);
// The main window's list box of the type at a position 0..6.
QListWidget *codingList(const Forms &forms, int position);

// The position of a list box's selected entry, or -1 when none is selected.
int selectedPosition(const QListWidget *list);
// The entry at a position; "List index out of bounds" when there is none.
QString entryAt(const QListWidget *list, int position);
// Removes the entry at a position, when there is one, without running the list's selection
// handlers: a removal is not a click.
void removeEntryAt(QListWidget *list, int position);

// Makes a combo box the type box of the add and remove windows: the seven types, editable, no
// entry chosen and "Custom" shown.
void setUpTypeBox(QComboBox *box);

} // namespace vantrel
