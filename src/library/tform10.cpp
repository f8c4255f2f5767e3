/*
 * Sets up a 420 by 303 dialog form without placing controls.
 */
#include "tform10.h"

namespace vantrel {

TForm10::TForm10(Forms &forms)
    : Form(forms, {QStringLiteral("TForm10"), QStringLiteral("Make a Coding Package"), QSize(420, 303), FormBorder::Dialog, true})
{
}

} // namespace vantrel
