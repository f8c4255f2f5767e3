#pragma once

#include "platform/form.h"

namespace vantrel {

// "Add Pre Coding"
class TForm2 : public Form {
    Q_OBJECT
public:
    explicit TForm2(Forms &forms);
};

} // namespace vantrel
