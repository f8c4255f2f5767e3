#pragma once

#include "platform/form.h"

namespace vantrel {

// "Make a Coding Package"
class TForm10 : public Form {
    Q_OBJECT
public:
    explicit TForm10(Forms &forms);
};

} // namespace vantrel
