#pragma once

#include "platform/forms.h"

#include <QIcon>

#include <memory>

namespace vantrel {

class TForm1;

// The program's icon, built into the program: every window and message box wears it.
QIcon programIcon();

// The program's ten windows, created once, in order, with the main window first. Each window set
// is independent, so a test can build several.
class WindowSet : public Forms {
public:
    WindowSet(Dialogs &dialogs, Shell &shell);
    ~WindowSet() override;

    TForm1 *mainWindow() const { return main_; }

private:
    std::vector<std::unique_ptr<QWidget>> windows_;
    TForm1 *main_ = nullptr;
};

} // namespace vantrel
