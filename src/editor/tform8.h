/*
 * Declares a form whose only addition to its base is a constructor.
 */
#pragma once

#include "platform/form.h"

namespace vantrel {

// "OpenFile"
class TForm8 : public Form {
    Q_OBJECT
public:
    explicit TForm8(Forms &forms);
};

} // namespace vantrel
