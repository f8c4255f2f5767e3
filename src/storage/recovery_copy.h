#pragma once

#include "text_codec.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace vantrel {

// Which box a recovery copy holds the text of.
enum class RecoveredBox {
    Editor,     // the main window's C editor
    FileEditor, // "Edit a file"
};

// A copy of a box's unsaved text, kept in the recovery folder so that a crash, a kill or a power
// cut loses nothing typed before the last pause. It knows the file the text belongs to, the project
// that was open, the form the file was read in and when the copy was made.
struct RecoveryCopy {
    RecoveredBox box = RecoveredBox::Editor;
    // The file the text is saved to; empty when it has no name yet.
    QString path;
    // The project folder open in the program; empty when none was.
    QString project;
    // The form the file was read in; nothing for new text (typed, never read from a file).
    std::optional<FileForm> form;
    QDateTime madeAt;
    // The text as the box holds it: UTF-8 with CR LF breaks.
    QByteArray text;

    bool operator==(const RecoveryCopy &) const = default;
};

// The bytes of a copy's file: a few header lines of its own, an empty line, then the text as it is.
QByteArray recoveryCopyBytes(const RecoveryCopy &copy);
// The copy a file holds; nothing when the bytes are not a recovery copy. Any bytes are safe here:
// no number read from them sizes anything.
std::optional<RecoveryCopy> readRecoveryCopy(const QByteArray &bytes);

// The folder of the recovery copies: $XDG_STATE_HOME/vantrel/recovery, ~/.local/state/vantrel/recovery
// where that is not set.
QString recoveryFolder();

} // namespace vantrel
