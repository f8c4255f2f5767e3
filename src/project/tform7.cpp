/*
 * Builds the resizable "Edit a file" window, 427 by 269.
 */
#include "tform7.h"

namespace vantrel {

TForm7::TForm7(Forms &forms)
    : Form(forms, {QStringLiteral("TForm7"), QStringLiteral("Edit a file"), QSize(427, 269), FormBorder::Sizeable, false})
{
}

} // namespace vantrel
