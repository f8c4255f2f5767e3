/*
 * Builds the resizable 600 by 509 "Setup root.inf" window, nothing more.
 */
#include "tform4.h"

namespace vantrel {

TForm4::TForm4(Forms &forms)
    : Form(forms, {QStringLiteral("TForm4"), QStringLiteral("Setup root.inf"), QSize(600, 509), FormBorder::Sizeable, true})
{
}

} // namespace vantrel
