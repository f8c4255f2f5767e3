#pragma once

#include <QString>

namespace vantrel::test {

// A small tmpfs mounted on an existing folder for one test, which the test fills so that the next
// write there fails for want of space, as on a full disk. Mounting needs root (as in CI); when it
// cannot be done, reason() says why and the test skips.
class FullDisk {
public:
    explicit FullDisk(const QString &folder);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }
    // Takes every free block with a filler file ".filler"; empty files can still be made.
    void fill();
    // Makes the file system read-only: every change in it fails, root's too.
    void makeReadOnly();

private:
    QString folder_;
    bool mounted_ = false;
    QString reason_;
};

} // namespace vantrel::test
