#pragma once

class QString;

namespace vantrel {

class WindowSet;
struct RecoveryCopy;

// What the offer asks about a copy: "Vantrel found changes to <path> that were not saved (<date
// time>). Recover them?"
QString recoveryQuestion(const RecoveryCopy &copy);

// Offers the unsaved text that ended runs left in the recovery folder, one copy at a time, oldest
// first: Yes opens the project and the file (or a file without a name) with the text as unsaved
// changes, and the copy goes once this run has its own; No moves the copy to the trash (where no
// trash takes it, it is set aside in the folder and never offered again). A copy of a program still
// running is not offered. A copy that cannot be read stays where it is.
void offerRecoveredChanges(WindowSet &windows);

} // namespace vantrel
