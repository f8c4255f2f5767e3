#pragma once

#include <QString>

namespace vantrel {

class CodingCatalog;

// What the library's windows need of the main window: the coding catalogue. The main window
// provides it.
class CodingLibrary {
public:
    // The seven lists and the library's home folder; every change of a list goes through it.
    virtual CodingCatalog &catalog() const = 0;
    // The root of the coding library: the folder the program was started in.
    virtual QString homeFolder() const = 0;

protected:
    ~CodingLibrary() = default;
};

} // namespace vantrel
