#pragma once

#include "dialogs.h"

#include <QString>

class QWidget;

namespace vantrel {

// Asks "Save Changes?" (Yes/No/Cancel) about unsaved edits, captioned "Confimation".
Answer askSaveChanges(Dialogs &dialogs, QWidget *parent);

// Asks "<path> already exists. Replace it?" (Yes/No) when something is there under that name. True
// when nothing is there or the user answered Yes.
bool mayReplaceFile(Dialogs &dialogs, QWidget *parent, const QString &path);

} // namespace vantrel
