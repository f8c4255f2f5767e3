#pragma once

#include <QString>

namespace vantrel {

class CodingCatalog;
class Dialogs;
class TextBox;

// Where a coding is saved: the list of a type (0..6) and the folder of its files under the library's
// home, which is the type's name or what the user typed in its place.
struct CodingPlace {
    int listPosition;
    QString folder;
};

// Whether a coding of that name is there already: listed in the place's list, or with a code file
// in its folder.
bool codingExists(const CodingCatalog &catalog, const CodingPlace &place, const QString &name);

// Saves a coding into the library: its code and description, as the two boxes hold them, into its
// two files in the place's folder (new text in the kit's code page, Windows-1252, where every
// character fits, else as UTF-8 once the user agrees through dialogs), then its name at the end of
// the place's list unless it is listed there already. A name that cannot be a coding's, or a file
// that cannot be written, raises; only a coding whose files are both written gets an entry.
void saveCoding(CodingCatalog &catalog, const CodingPlace &place, const QString &name, const TextBox &code,
                const TextBox &description, Dialogs &dialogs);

} // namespace vantrel
