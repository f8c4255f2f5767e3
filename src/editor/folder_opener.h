#pragma once

#include <QString>

#include <functional>

namespace vantrel {

class Shell;

// Hands a folder (the project's, for "Make") to the desktop's "open" action, whole, in a normal
// window. An empty folder opens nothing. Returns false only when the desktop could not start opening
// it; when it starts and then opens nothing, failedLater is called from the event loop.
bool openFolder(Shell &shell, const QString &folder, const std::function<void()> &failedLater = {});

} // namespace vantrel
