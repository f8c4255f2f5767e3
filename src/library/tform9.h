#pragma once

#include "platform/form.h"

namespace vantrel {

// "Load Precoding Package"
class TForm9 : public Form {
    Q_OBJECT
public:
    explicit TForm9(Forms &forms);
};

} // namespace vantrel
