#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share. Each target defines LLVMFuzzerTestOneInput; libFuzzer drives it in
// the fuzzing build, and the replay program feeds it every file of the target's corpus on each test
// run.
namespace vantrel::fuzz {

// The offscreen application that targets making widgets need: made on the first call, kept for the
// whole run. Qt's own warnings are dropped so that they do not slow the run down.
void ensureApplication();

// A path in a folder of this run, for the files a target writes and reads back.
QString scratchPath(const QString &name);

QByteArray bytesOf(const uint8_t *data, size_t size);

// Writes a file of the scratch folder; stops the run when that fails, since the target would test
// nothing.
void putFile(const QString &path, const QByteArray &bytes);
QByteArray takeFile(const QString &path);

// Stops the run when a property does not hold: libFuzzer keeps the input that broke it, and the
// replay test fails.
[[noreturn]] void fail(const char *what, const QString &detail = QString());
inline void check(bool holds, const char *what)
{
    if (!holds)
        fail(what);
}

} // namespace vantrel::fuzz
