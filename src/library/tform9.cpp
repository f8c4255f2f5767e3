/*
 * Sets up a 419 by 312 dialog form without placing controls.
 */
#include "tform9.h"

namespace vantrel {

TForm9::TForm9(Forms &forms)
    : Form(forms, {QStringLiteral("TForm9"), QStringLiteral("Load Precoding Package"), QSize(419, 312), FormBorder::Dialog, true})
{
}

} // namespace vantrel
