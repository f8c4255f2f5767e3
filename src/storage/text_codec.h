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
// (an even length, surrogates in pairs); UTF-16 without a mark when it is whole UTF-16 and most of
// its characters have a NUL as their high byte and nearly none as their low byte (text that is
// mostly ASCII); else as decodeText reads it.
TextEncoding fileEncoding(QByteArrayView bytes);
// Whether bytes start with a UTF-16 byte-order mark of either order. Such a file that is not whole
// UTF-16 is refused by the text boxes: read as Windows-1252, a save could make it whole UTF-16
// (a CR added before an LF changes its length), and the next read would show another text.
bool startsWithUtf16Mark(QByteArrayView bytes);

// The line breaks a file has. A file with one kind only is written back with that kind; a file
// with none, or with CR LF only, with CR LF. Mixed: each break the user did not touch is kept as it
// was, and new breaks are CR LF.
enum class LineBreaks { CrLf, Lf, Cr, Mixed };

// What the boxes remember of a file, so that its text goes back in the same form: the encoding,
// whether it has a byte-order mark (which belongs to the encoding, never to the text) and its
// line breaks. The default is the form of new text.
struct FileForm {
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    LineBreaks breaks = LineBreaks::CrLf;
    bool operator==(const FileForm &) const = default;
};
FileForm fileForm(QByteArrayView bytes);
// The bytes of a file after its byte-order mark: those of its text.
QByteArrayView textBytes(QByteArrayView file, const FileForm &form);

// The text of bytes in an encoding, without a byte-order mark of their own (see textBytes).
QString decodeText(QByteArrayView bytes, TextEncoding encoding);
// How a conversion walks UTF-8 and Windows-1252 bytes: eight at a time as one word, or one by one.
// Both give the same result; words are taken only on little-endian machines, where a word's lowest
// byte is the first in the file, and elsewhere a conversion asked for words goes byte by byte.
enum class ByteStep { EightAtATime, OneByOne };

// The text of a file's bytes (after its byte-order mark) in an encoding as UTF-8 with every lone CR
// and lone LF made CR LF: the bytes a code box holds, the same as encodeText of decodeText with those
// breaks. UTF-8 and Windows-1252 are converted from the bytes without a text in between (UTF-8
// eight bytes at a time), and UTF-8 bytes that need no change are given back as they are (shared, not
// copied). An empty input gives an empty result.
QByteArray crLfUtf8(const QByteArray &bytes, TextEncoding encoding, ByteStep step = ByteStep::EightAtATime);
// The name the program shows for an encoding ("Windows-1252").
QString encodingName(TextEncoding encoding);

// The line break of the texts and files the program holds and writes: the kit's tools expect
// CR LF. The same as bytes, for the files written byte by byte.
inline constexpr QByteArrayView CrLfBytes("\r\n");
inline const QString CrLf = QString::fromLatin1(CrLfBytes);
QByteArray encodeText(const QString &text);
// The text in an encoding, without a byte-order mark, or nothing when a character of it has no place
// there (Windows-1252).
std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding);

// A box's text (CR LF breaks) as a file of a form: its mark first where it has one, every CR LF
// written as the form's break (a form with mixed breaks takes the text's breaks as they are).
// Nothing when the encoding cannot hold a character of the text.
std::optional<QByteArray> fileBytes(QString text, const FileForm &form);
// The same for a box's UTF-8 bytes in a UTF-8 form, without a text in between.
QByteArray utf8FileBytes(QByteArray text, const FileForm &form);
// The text of a box that was read from a file with mixed breaks, with the file's own breaks wherever
// the text is as it was read: the file's text before and after the part that changed, the part that
// changed as it is now (its breaks CR LF). A text that did not change gives the file's text back.
QString withBreaksOf(QStringView fileText, QStringView text);

} // namespace vantrel
