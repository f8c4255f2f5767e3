#pragma once

#include "memory.h"

#include <QByteArray>

namespace vantrel {

// A byte array of `size` bytes, not yet filled, offered large pages (backWithLargePages): for
// buffers of megabytes that are filled at once, such as a file read or converted whole.
inline QByteArray unfilledBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    backWithLargePages(bytes.data(), std::size_t(size));
    return bytes;
}

} // namespace vantrel
