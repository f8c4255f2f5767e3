#pragma once

#include "platform/form.h"

namespace vantrel {

// "Save File"
class TForm6 : public Form {
    Q_OBJECT
public:
    explicit TForm6(Forms &forms);
};

} // namespace vantrel
