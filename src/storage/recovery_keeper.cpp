/*
 * Turns edits of a code box into delayed recovery writes through the session. An edit restarts the
 * pause timer; its timeout takes a snapshot on this object's thread and hands it to a worker, so
 * one write runs at a time. The end of that write comes back through a watcher, which starts
 * another if changes were left over. When describe_ returns nothing, the copy is dropped instead.
 */
#include "recovery_keeper.h"

#include "recovery_session.h"

#include "platform/code_box.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace vantrel {

RecoveryKeeper::RecoveryKeeper(RecoverySession &session, RecoveredBox box, CodeBox *codeBox,
                               std::function<std::optional<RecoveryCopy>()> describe, QObject *parent)
    : QObject(parent), session_(session), path_(session.copyPath(box)), box_(codeBox), describe_(std::move(describe))
{
    pause_.setSingleShot(true);
    pause_.setInterval(PauseMilliseconds);
    connect(&pause_, &QTimer::timeout, this, &RecoveryKeeper::startWriting);
    connect(codeBox, &CodeBox::textChanged, this, &RecoveryKeeper::changed);
}

// The worker uses the session through a plain pointer, so the session must outlive this wait.
RecoveryKeeper::~RecoveryKeeper() { writing_.waitForFinished(); }

void RecoveryKeeper::changed()
{
    if (!describe_()) {
        discard();
        return;
    }
    if (writing_.isRunning())
        writeAgain_ = true;
    pause_.start(); // again: a copy is written once typing pauses
}

void RecoveryKeeper::discard()
{
    pause_.stop();
    writeAgain_ = false;
    writing_.waitForFinished(); // a write under way would bring the copy back
    if (copyOnDisk_) {
        session_.remove(path_);
        copyOnDisk_ = false;
    }
}

std::optional<RecoveryCopy> RecoveryKeeper::snapshot() const
{
    std::optional<RecoveryCopy> copy = describe_();
    if (copy) {
        copy->text = box_->heldUtf8();
        copy->madeAt = QDateTime::currentDateTime();
    }
    return copy;
}

void RecoveryKeeper::startWriting()
{
    if (writing_.isRunning()) {
        writeAgain_ = true;
        return;
    }
    writeAgain_ = false;
    // The box is read here, before the worker starts, so the worker only touches its own copy of
    // the text.
    std::optional<RecoveryCopy> copy = snapshot();
    if (!copy) {
        discard();
        return;
    }
    // Set before the write ends, so that a discard() meanwhile still removes the file.
    copyOnDisk_ = true;
    RecoverySession *session = &session_;
    writing_ = QtConcurrent::run(
        [session, path = path_, copy = std::move(*copy)] { return session->write(path, recoveryCopyBytes(copy)); });
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        watcher->deleteLater();
        writingEnded();
    });
    // Set after the connection, so that a write that ends at once is still reported.
    watcher->setFuture(writing_);
}

void RecoveryKeeper::writingEnded()
{
    const bool written = writing_.isValid() && writing_.result();
    emit writeEnded(written);
    // Changes made meanwhile wait for their own pause, unless it has passed already.
    if (writeAgain_ && !pause_.isActive())
        startWriting();
}

void RecoveryKeeper::writeNow()
{
    writing_.waitForFinished();
    // With no pause running and no rewrite due, the write just waited for had the latest text.
    if (isUpToDate())
        return;
    pause_.stop();
    writeAgain_ = false;
    if (std::optional<RecoveryCopy> copy = snapshot()) {
        copyOnDisk_ = true;
        session_.write(path_, recoveryCopyBytes(*copy));
    }
}

} // namespace vantrel
