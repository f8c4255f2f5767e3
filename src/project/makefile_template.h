#pragma once

#include <QStringList>

namespace vantrel {

// The kit makefile a new project starts from; the user fills in its XXXX places.
const QStringList &makefileTemplate();

} // namespace vantrel
