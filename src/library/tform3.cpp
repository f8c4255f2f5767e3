/*
 * Sets up a 371 by 574 dialog form without placing controls.
 */
#include "tform3.h"

namespace vantrel {

TForm3::TForm3(Forms &forms)
    : Form(forms, {QStringLiteral("TForm3"), QStringLiteral("Remove Pre Coding/Make Package"), QSize(371, 574), FormBorder::Dialog, true})
{
}

} // namespace vantrel
