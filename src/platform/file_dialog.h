#pragma once

#include "dialogs.h"

#include <functional>

class QFileDialog;

namespace vantrel {

enum class FileDialogMode { Open, Save };

// Shows a dialog and returns its result code; the program runs it modally, tests answer it.
using ShowFileDialog = std::function<int(QFileDialog &)>;

// Runs a Qt file dialog for a request. A request that names no folder starts in the working
// folder, never in the one an earlier dialog showed. An open dialog takes a typed name of an
// existing file as it is and adds the default suffix only to a name without a dot that does not
// exist; a save dialog adds it to every name without a dot.
FileDialogResult runFileDialog(const FileDialogRequest &request, FileDialogMode mode, const ShowFileDialog &show);

} // namespace vantrel
