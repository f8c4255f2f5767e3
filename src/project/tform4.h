#pragma once

#include "platform/form.h"

namespace vantrel {

// "Setup root.inf"
class TForm4 : public Form {
    Q_OBJECT
public:
    explicit TForm4(Forms &forms);
};

} // namespace vantrel
