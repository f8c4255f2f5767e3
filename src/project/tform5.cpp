/*
 * Builds the 270 by 117 dialog-bordered "Setup a new project" window.
 */
#include "tform5.h"

namespace vantrel {

TForm5::TForm5(Forms &forms)
    : Form(forms, {QStringLiteral("TForm5"), QStringLiteral("Setup a new project"), QSize(270, 117), FormBorder::Dialog, true})
{
}

} // namespace vantrel
