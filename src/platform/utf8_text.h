#pragma once

#include <QByteArrayView>
#include <QString>

namespace vantrel {

// The text of UTF-8 bytes, a byte-order mark at the start kept as a character (QString::fromUtf8
// drops it), so that the text encoded again gives the same bytes.
QString utf8Text(QByteArrayView bytes);

} // namespace vantrel
