#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace vantrel {

// The encodings a text file is read in and written back in.
enum class TextEncoding {
    Utf8,        // ASCII included
    Windows1252, // what Windows installations wrote
    Utf16LittleEndian,
    Utf16BigEndian,
};

// Text files are UTF-8. A text that is not valid UTF-8 is read as Windows-1252 throughout, so files
// made by Windows installations keep their letters and every byte stands for one character. Both
// round-trip byte for byte through encodeText in their encoding, a UTF-8 byte-order mark included
// (it is held as U+FEFF).
QString decodeText(QByteArrayView bytes);
// Whether decodeText reads the bytes as UTF-8, so that encodeText gives the same bytes back.
bool isUtf8Text(QByteArrayView bytes);
// Whether every byte is below 0x80.
bool isAscii(QByteArrayView bytes);

// The encoding of a whole file: UTF-16 when it starts with that byte-order mark and is whole UTF-16
// (an even length, surrogates in pairs), else as decodeText reads it.
TextEncoding fileEncoding(QByteArrayView bytes);
// Whether bytes start with a UTF-16 byte-order mark of either order. Such a file that is not whole
// UTF-16 is refused by the text boxes: read as Windows-1252, a save could make it whole UTF-16
// (a CR added before an LF changes its length), and the next read would show another text.
bool startsWithUtf16Mark(QByteArrayView bytes);
// The text of bytes in an encoding; a UTF-16 byte-order mark is held as U+FEFF.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);
// The text of a file's bytes in an encoding as UTF-8 with every lone CR and lone LF made CR LF: the
// bytes a code box holds, the same as encodeText of decodeText with those breaks. UTF-8 and
// Windows-1252 are converted from the bytes without a text in between (UTF-8 eight bytes at a time),
// and UTF-8 bytes that need no change are given back as they are (shared, not copied). An empty input gives an
// empty result.
QByteArray crLfUtf8(const QByteArray &bytes, TextEncoding encoding);
// The name the program shows for an encoding ("Windows-1252").
QString encodingName(TextEncoding encoding);

// The line break of the texts and files the program holds and writes: the kit's tools expect
// CR LF. The same as bytes, for the files written byte by byte.
inline constexpr QByteArrayView CrLfBytes("\r\n");
inline const QString CrLf = QString::fromLatin1(CrLfBytes);
QByteArray encodeText(const QString &text);
// The text in an encoding, or nothing when a character of it has no place there (Windows-1252).
// UTF-16 starts with its byte-order mark, which is added when the text does not hold it.
std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding);

} // namespace vantrel
