#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vantrel::test {

// A folder of scripts standing in for programs ("wine", "xdg-open"), put first on the PATH while
// the object lives; the PATH is put back afterwards.
class FakePrograms {
public:
    // alone: the folder is the whole PATH, so that no program of the system is found either.
    explicit FakePrograms(bool alone = false);
    ~FakePrograms();
    FakePrograms(const FakePrograms &) = delete;
    FakePrograms &operator=(const FakePrograms &) = delete;

    // Writes an executable /bin/sh script of that name; body follows the "#!/bin/sh" line.
    QString add(const QString &name, const QByteArray &body) const;
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray previousPath_;
};

// Whether a process has ended: gone, or a zombie that only waits to be reaped.
bool processEnded(qint64 pid);

} // namespace vantrel::test
