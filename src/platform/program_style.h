#pragma once

namespace vantrel {

// Gives the application the desktop's style with one change: the arrow a menu bar shows when its
// menus do not fit is drawn by the style, not read from an image file. Reading an image file of a
// built-in format first makes Qt load every image-format plugin, to ask each whether it reads that
// format; a menu bar asks for its arrow when it is made, so every start paid for it (about 3 ms).
// Called once, after the application object is made and before any window.
void useProgramStyle();

} // namespace vantrel
