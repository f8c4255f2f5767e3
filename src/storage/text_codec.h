#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vantrel {

// Text files are UTF-8. Bytes that are not valid UTF-8 are read as Windows-1252, so files made
// by Windows installations keep their letters. ASCII and UTF-8 files round-trip byte for byte, a
// byte-order mark included (it is held as U+FEFF).
QString decodeText(QByteArrayView bytes);
// Whether decodeText reads the bytes as UTF-8, so that encodeText gives the same bytes back.
bool isUtf8Text(QByteArrayView bytes);

// The line break of the texts the program holds and writes: the kit's tools expect CR LF.
inline const QString CrLf = QStringLiteral("\r\n");
QByteArray encodeText(const QString &text);

} // namespace vantrel
