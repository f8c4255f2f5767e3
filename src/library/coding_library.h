#pragma once

#include <QString>

namespace vantrel {

class CodingCatalog;
class NameList;

// What the library's windows need of the main window: the coding catalogue, and the list box that
// shows each of its lists. The main window provides it.
class CodingLibrary {
public:
    // The seven lists and the library's home folder; every change of a list goes through it.
    virtual CodingCatalog &catalog() const = 0;
    // The list box that shows the list of the type at a position 0..6; "List index out of bounds"
    // for any other.
    virtual NameList *codingList(int position) const = 0;
    // The root of the coding library: the folder the program was started in.
    virtual QString homeFolder() const = 0;

protected:
    ~CodingLibrary() = default;
};

} // namespace vantrel
