/*
 * Lets tests put shell scripts in place of real programs by changing PATH for the object's
 * lifetime, and tells whether a process has ended.
 */
#include "fake_programs.h"

#include "test_environment.h"

#include <QFile>

namespace vantrel::test {

FakePrograms::FakePrograms(bool alone) : previousPath_(qgetenv("PATH"))
{
    const QByteArray folder = QFile::encodeName(dir_.path());
    // With alone set, programs elsewhere on PATH are not found by name; otherwise the fakes are
    // found first.
    qputenv("PATH", alone ? folder : folder + ':' + previousPath_);
}

FakePrograms::~FakePrograms() { qputenv("PATH", previousPath_); }

QString FakePrograms::add(const QString &name, const QByteArray &body) const
{
    const QString path = dir_.filePath(name);
    writeFile(path, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (name) state ...": the state follows the name's closing parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    // A zombie, state Z, has exited and only waits for its parent to collect it, so it counts as
    // ended.
    return end >= 0 && line.mid(end + 2, 1) == "Z";
}

} // namespace vantrel::test
