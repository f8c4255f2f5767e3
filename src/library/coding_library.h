#pragma once

#include <QString>

namespace vantrel {

class NameList;

// What the library's windows need of the main window: its coding list of each type and the
// library's home folder. The main window provides it.
class CodingLibrary {
public:
    // The list box of the type at a position 0..6; "List index out of bounds" for any other.
    virtual NameList *codingList(int position) const = 0;
    // The root of the coding library: the folder the program was started in.
    virtual QString homeFolder() const = 0;

protected:
    ~CodingLibrary() = default;
};

} // namespace vantrel
