#pragma once

#include "recovery_copy.h"

#include <QFuture>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace vantrel {

class CodeBox;
class RecoverySession;

// Keeps a recovery copy of a code box's text while the box holds unsaved changes: a moment after
// typing pauses, never at every key, the text is taken from the box and written on a worker thread,
// so that writing ten megabytes never holds up a key. The copy goes once the text is saved or its
// changes are dropped.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // How long typing pauses before a copy is written.
    static constexpr int PauseMilliseconds = 2000;

    // describe tells what the copy of the box's text is (its box, file, project and form; the text
    // and the time are filled in here) while the box holds unsaved changes, and nothing while it
    // holds none. The keeper follows the box's edits itself; call changed() when the answer may
    // have changed otherwise (a save, a discard).
    RecoveryKeeper(RecoverySession &session, RecoveredBox box, CodeBox *codeBox,
                   std::function<std::optional<RecoveryCopy>()> describe, QObject *parent = nullptr);
    // Waits for a write under way.
    ~RecoveryKeeper() override;

    void changed();
    // Writes the copy now, on this thread, when changes are not in it yet: at an end the user did
    // not ask for. Waits for a write under way first.
    void writeNow();
    // Whether a copy of the latest text is on disk or being written.
    bool isUpToDate() const { return !pause_.isActive() && !writeAgain_; }
    // The time typing must pause; tests shorten it.
    void setPause(int milliseconds) { pause_.setInterval(milliseconds); }

signals:
    // A write ended (for tests and benchmarks): whether the copy was written.
    void writeEnded(bool written);

private:
    std::optional<RecoveryCopy> snapshot() const;
    void startWriting();
    void writingEnded();
    void discard();

    RecoverySession &session_;
    QString path_;
    CodeBox *box_;
    std::function<std::optional<RecoveryCopy>()> describe_;
    QTimer pause_;
    QFuture<bool> writing_;
    bool writeAgain_ = false; // the text changed while a write was under way
    bool copyOnDisk_ = false;
};

} // namespace vantrel
