#pragma once

#include "platform/form.h"

namespace vantrel {

// "Remove Pre Coding/Make Package"
class TForm3 : public Form {
    Q_OBJECT
public:
    explicit TForm3(Forms &forms);
};

} // namespace vantrel
