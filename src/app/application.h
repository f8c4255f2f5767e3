#pragma once

namespace vantrel {

// What the program sets up once the application object is made and before its first window: its
// name, its icon, its style, and that the run ends only when the main window closes.
void setUpApplication();

} // namespace vantrel
