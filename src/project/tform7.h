#pragma once

#include "platform/form.h"

namespace vantrel {

// "Edit a file"
class TForm7 : public Form {
    Q_OBJECT
public:
    explicit TForm7(Forms &forms);
};

} // namespace vantrel
