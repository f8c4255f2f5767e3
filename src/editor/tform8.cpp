/*
 * Sets up a dialog-bordered form of 420 by 302 without adding controls.
 */
#include "tform8.h"

namespace vantrel {

TForm8::TForm8(Forms &forms)
    : Form(forms, {QStringLiteral("TForm8"), QStringLiteral("OpenFile"), QSize(420, 302), FormBorder::Dialog, false})
{
}

} // namespace vantrel
