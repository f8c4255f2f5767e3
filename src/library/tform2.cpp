/*
 * Sets up a 427 by 393 dialog form without placing controls.
 */
#include "tform2.h"

namespace vantrel {

TForm2::TForm2(Forms &forms)
    : Form(forms, {QStringLiteral("TForm2"), QStringLiteral("Add Pre Coding"), QSize(427, 393), FormBorder::Dialog, true})
{
}

} // namespace vantrel
