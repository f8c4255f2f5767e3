#pragma once

namespace vantrel {

// The main window's coding panel as the find window uses it.
class CodingPanel {
public:
    // Selects the tab of the type at a position 0..6 and the entry at a row of its list, and shows
    // that coding as a click in the list does; an entry already selected is shown again.
    virtual void showCoding(int position, int row) = 0;

protected:
    ~CodingPanel() = default;
};

} // namespace vantrel
