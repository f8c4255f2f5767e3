/*
 * Passes the base form its name, caption, size and dialog border, adding no controls.
 */
#include "tform6.h"

namespace vantrel {

TForm6::TForm6(Forms &forms)
    : Form(forms, {QStringLiteral("TForm6"), QStringLiteral("Save File"), QSize(175, 90), FormBorder::Dialog, true})
{
}

} // namespace vantrel
