#pragma once

#include "platform/form.h"

namespace vantrel {

// "Setup a new project"
class TForm5 : public Form {
    Q_OBJECT
public:
    explicit TForm5(Forms &forms);
};

} // namespace vantrel
