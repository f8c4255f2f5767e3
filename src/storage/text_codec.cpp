#include "text_codec.h"

#include "platform/unfilled_bytes.h"

#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace vantrel {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes map to
// themselves as Windows does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t cp1252(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? Cp1252High[byte - 0x80] : char16_t(byte); }

QString decodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(cp1252(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<QByteArray> encodeWindows1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF) || (unit >= 0x80 && unit < 0xA0 && cp1252(unit) == unit)) {
            *out++ = char(unit);
            continue;
        }
        const auto *found = std::find(std::begin(Cp1252High), std::end(Cp1252High), unit);
        if (found == std::end(Cp1252High))
            return std::nullopt;
        *out++ = char(0x80 + (found - std::begin(Cp1252High)));
    }
    return bytes;
}

char16_t utf16Unit(const unsigned char *pair, bool bigEndian)
{
    return bigEndian ? char16_t(pair[0] << 8 | pair[1]) : char16_t(pair[1] << 8 | pair[0]);
}

// Whether the bytes after a byte-order mark are whole UTF-16: every surrogate in its pair.
bool isWholeUtf16(QByteArrayView bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return false;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    bool expectLow = false;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t unit = utf16Unit(data + i, bigEndian);
        const bool low = QChar::isLowSurrogate(unit);
        if (low != expectLow)
            return false;
        expectLow = QChar::isHighSurrogate(unit);
    }
    return !expectLow;
}

QString decodeUtf16(QByteArrayView bytes, bool bigEndian)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    QString text(bytes.size() / 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        *out++ = QChar(utf16Unit(data + i, bigEndian));
    return text;
}

QByteArray encodeUtf16(const QString &text, bool bigEndian)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    }
    return bytes;
}

QByteArrayView byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return "\xEF\xBB\xBF";
    case TextEncoding::Utf16LittleEndian: return "\xFF\xFE";
    case TextEncoding::Utf16BigEndian: return "\xFE\xFF";
    case TextEncoding::Windows1252: break;
    }
    return {};
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LittleEndian || encoding == TextEncoding::Utf16BigEndian;
}

// Hands each run of bytes between line breaks to `run` (as its start and length), and each line
// break (CR LF, lone CR, lone LF) once to `lineBreak`. The breaks are found with memchr, a line
// at a time.
template <typename Run, typename LineBreak>
void forEachRunAndBreak(QByteArrayView bytes, Run run, LineBreak lineBreak)
{
    if (bytes.isEmpty()) // an empty array may have no data at all, which memchr must not be given
        return;
    const char *at = bytes.data();
    const char *const end = at + bytes.size();
    const auto next = [end](const char *from, char c) {
        const void *found = std::memchr(from, c, size_t(end - from));
        return found ? static_cast<const char *>(found) : end;
    };
    const char *nextLf = next(at, '\n');
    const char *nextCr = next(at, '\r');
    while (at != end) {
        if (nextLf < at)
            nextLf = next(at, '\n');
        if (nextCr < at)
            nextCr = next(at, '\r');
        const char *lineEnd = std::min(nextLf, nextCr);
        if (lineEnd != at)
            run(at, qsizetype(lineEnd - at));
        if (lineEnd == end)
            return;
        at = lineEnd + 1;
        if (*lineEnd == '\r' && at != end && *at == '\n')
            ++at;
        lineBreak();
    }
}

// Eight bytes as a number whose lowest byte is the first, whatever the machine's byte order: the
// masks and shifts below take the bytes in that order.
std::uint64_t eightAt(const char *bytes)
{
    std::uint64_t eight;
    std::memcpy(&eight, bytes, 8);
    return qFromLittleEndian(eight);
}

// Whether a conversion may take eight bytes as one word: only where it was asked to and on a
// little-endian machine, where eightAt is a plain load and the words' shifts run as tested; a
// big-endian machine takes the byte path, which depends on no byte order.
bool eightAtATime(ByteStep step)
{
    return step == ByteStep::EightAtATime && std::endian::native == std::endian::little;
}

// Calls visit with the place and value of each byte of 0x80 and over; ASCII is passed over eight
// bytes at a time where the step allows it.
template <typename Visit>
void forEachHighByte(const char *bytes, qsizetype size, ByteStep step, Visit visit)
{
    const bool words = eightAtATime(step);
    qsizetype i = 0;
    while (i < size) {
        if (words && size - i >= 8) {
            if ((eightAt(bytes + i) & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80)
            visit(i, byte);
        ++i;
    }
}

// The UTF-8 length of what a Windows-1252 byte stands for.
qsizetype windows1252Utf8Length(unsigned char byte)
{
    if (byte < 0x80)
        return 1;
    return cp1252(byte) < 0x800 ? 2 : 3;
}

// Writes the UTF-8 of one Windows-1252 byte.
char *putWindows1252(char *out, unsigned char byte)
{
    const char16_t unit = cp1252(byte);
    if (unit < 0x80) {
        *out++ = char(unit);
    } else if (unit < 0x800) {
        *out++ = char(0xC0 | unit >> 6);
        *out++ = char(0x80 | (unit & 0x3F));
    } else {
        *out++ = char(0xE0 | unit >> 12);
        *out++ = char(0x80 | (unit >> 6 & 0x3F));
        *out++ = char(0x80 | (unit & 0x3F));
    }
    return out;
}

// Eight bytes at a time: the top bit of each byte of `eight` that equals `byte`, and nothing else
// (no sum carries from one byte into the next).
std::uint64_t bytesEqualTo(std::uint64_t eight, unsigned char byte)
{
    constexpr std::uint64_t Low7 = 0x7f7f7f7f7f7f7f7fu;
    const std::uint64_t zeroWhereEqual = eight ^ (0x0101010101010101u * byte);
    return ~(((zeroWhereEqual & Low7) + Low7) | zeroWhereEqual | Low7);
}

// How many bytes such a mask marks: its bits, one at the top of each byte, summed into the top byte.
int markedBytes(std::uint64_t mask) { return int((mask >> 7) * 0x0101010101010101u >> 56); }

// The CRs and LFs of a text, and how many of them are CR LF pairs.
struct BreakCount {
    qsizetype cr = 0, lf = 0, crLf = 0;
    bool crBefore = false; // whether the last character counted was a CR

    void add(char16_t c)
    {
        cr += c == u'\r';
        lf += c == u'\n';
        crLf += crBefore && c == u'\n';
        crBefore = c == u'\r';
    }
};

// Counted eight bytes at a time where the step allows it.
BreakCount countBreaks(QByteArrayView bytes, ByteStep step)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    BreakCount count;
    qsizetype i = 0;
    for (; eightAtATime(step) && i + 8 <= size; i += 8) {
        const std::uint64_t eight = eightAt(data + i);
        const std::uint64_t lf = bytesEqualTo(eight, '\n');
        const std::uint64_t cr = bytesEqualTo(eight, '\r');
        const std::uint64_t afterCr = cr << 8 | (count.crBefore ? 0x80u : 0u);
        count.cr += markedBytes(cr);
        count.lf += markedBytes(lf);
        count.crLf += markedBytes(lf & afterCr);
        count.crBefore = cr >> 63;
    }
    for (; i < size; ++i)
        count.add(char16_t(static_cast<unsigned char>(data[i])));
    return count;
}

BreakCount countUtf16Breaks(QByteArrayView bytes, bool bigEndian)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    BreakCount count;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        count.add(utf16Unit(data + i, bigEndian));
    return count;
}

LineBreaks lineBreaks(const BreakCount &count)
{
    if (count.cr == count.crLf && count.lf == count.crLf)
        return LineBreaks::CrLf; // none at all included
    if (count.cr == 0)
        return LineBreaks::Lf;
    if (count.lf == 0)
        return LineBreaks::Cr;
    return LineBreaks::Mixed;
}

// The size of UTF-8 bytes once every lone CR and lone LF is CR LF: each lone break adds a byte, and
// a break is lone when it is not a CR followed by an LF.
qsizetype crLfSize(QByteArrayView bytes, ByteStep step)
{
    const BreakCount count = countBreaks(bytes, step);
    return bytes.size() + count.cr + count.lf - 2 * count.crLf;
}

// UTF-16 without a byte-order mark, told by where its NUL bytes are: in text that is mostly ASCII,
// the high byte of more than three characters of four, and the low byte of hardly any (a file of
// NULs alone is not taken for UTF-16). Counted eight bytes at a time.
std::optional<TextEncoding> unmarkedUtf16(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    if (size < 2 || size % 2 != 0 || !std::memchr(bytes.data(), 0, size_t(size)))
        return std::nullopt;
    qsizetype atEven = 0, atOdd = 0; // NULs at even and at odd places from the start
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t nul = bytesEqualTo(eightAt(bytes.data() + i), 0);
        atEven += markedBytes(nul & 0x0080008000800080u);
        atOdd += markedBytes(nul & 0x8000800080008000u);
    }
    for (; i < size; ++i)
        (i % 2 == 0 ? atEven : atOdd) += bytes[i] == 0;
    const qsizetype units = size / 2;
    const auto most = [units](qsizetype nuls) { return nuls * 4 > units * 3; };
    const auto hardlyAny = [units](qsizetype nuls) { return nuls * 16 <= units; };
    if (most(atOdd) && hardlyAny(atEven) && isWholeUtf16(bytes, false))
        return TextEncoding::Utf16LittleEndian;
    if (most(atEven) && hardlyAny(atOdd) && isWholeUtf16(bytes, true))
        return TextEncoding::Utf16BigEndian;
    return std::nullopt;
}

// Writes UTF-8 bytes with every lone CR and lone LF made CR LF to `out`, which has crLfSize room.
// Where the step allows it, eight bytes without a break are copied at once; the others one by one.
void writeCrLf(QByteArrayView bytes, ByteStep step, char *out)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    bool crBefore = false;
    const auto put = [&](char c) {
        if (crBefore) {
            crBefore = false;
            *out++ = '\n';
            if (c == '\n')
                return;
        }
        if (c == '\n')
            *out++ = '\r';
        *out++ = c;
        crBefore = c == '\r';
    };
    qsizetype i = 0;
    for (; eightAtATime(step) && i + 8 <= size; i += 8) {
        const std::uint64_t eight = eightAt(data + i);
        if (!crBefore && (bytesEqualTo(eight, '\n') | bytesEqualTo(eight, '\r')) == 0) {
            std::memcpy(out, data + i, 8);
            out += 8;
            continue;
        }
        for (qsizetype k = i; k < i + 8; ++k)
            put(data[k]);
    }
    for (; i < size; ++i)
        put(data[i]);
    if (crBefore)
        *out = '\n';
}

} // namespace

bool isAscii(QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        if (eightAt(data + i) & 0x8080808080808080u)
            return false;
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}

QByteArray crLfUtf8(const QByteArray &bytes, TextEncoding encoding, ByteStep step)
{
    if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Windows1252)
        return crLfUtf8(decodeText(bytes, encoding).toUtf8(), TextEncoding::Utf8, step);
    if (encoding == TextEncoding::Utf8) {
        const qsizetype size = crLfSize(bytes, step);
        // UTF-8 keeps its size only when every break already is CR LF: then nothing changes.
        if (size == bytes.size())
            return bytes;
        QByteArray converted = unfilledBytes(size);
        writeCrLf(bytes, step, converted.data());
        return converted;
    }
    // Windows-1252: the first pass sizes the result exactly, so the second writes it without
    // growing it.
    qsizetype size = 0;
    forEachRunAndBreak(
        bytes,
        [&](const char *run, qsizetype length) {
            size += length;
            forEachHighByte(run, length, step,
                            [&](qsizetype, unsigned char byte) { size += windows1252Utf8Length(byte) - 1; });
        },
        [&] { size += 2; });
    QByteArray converted = unfilledBytes(size);
    char *out = converted.data();
    forEachRunAndBreak(
        bytes,
        [&](const char *run, qsizetype length) {
            qsizetype copied = 0;
            forEachHighByte(run, length, step, [&](qsizetype at, unsigned char byte) {
                std::memcpy(out, run + copied, size_t(at - copied));
                out = putWindows1252(out + (at - copied), byte);
                copied = at + 1;
            });
            std::memcpy(out, run + copied, size_t(length - copied));
            out += length - copied;
        },
        [&] {
            *out++ = '\r';
            *out++ = '\n';
        });
    return converted;
}

QString decodeText(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    // The byte-order mark is kept as a character, so that a file saved again still has it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

bool isUtf8Text(QByteArrayView bytes)
{
    // Most text is ASCII, and so UTF-8: told so here faster than by a full check.
    return isAscii(bytes) || bytes.isValidUtf8();
}

bool startsWithUtf16Mark(QByteArrayView bytes) { return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"); }

TextEncoding fileEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith(byteOrderMark(TextEncoding::Utf16LittleEndian)) && isWholeUtf16(bytes, false))
        return TextEncoding::Utf16LittleEndian;
    if (bytes.startsWith(byteOrderMark(TextEncoding::Utf16BigEndian)) && isWholeUtf16(bytes, true))
        return TextEncoding::Utf16BigEndian;
    if (!startsWithUtf16Mark(bytes))
        if (const std::optional<TextEncoding> utf16 = unmarkedUtf16(bytes))
            return *utf16;
    return isUtf8Text(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

FileForm fileForm(QByteArrayView bytes)
{
    FileForm form;
    form.encoding = fileEncoding(bytes);
    const QByteArrayView mark = byteOrderMark(form.encoding);
    form.byteOrderMark = !mark.isEmpty() && bytes.startsWith(mark);
    const QByteArrayView text = textBytes(bytes, form);
    form.breaks =
        lineBreaks(isUtf16(form.encoding) ? countUtf16Breaks(text, form.encoding == TextEncoding::Utf16BigEndian)
                                          : countBreaks(text, ByteStep::EightAtATime));
    return form;
}

QByteArrayView textBytes(QByteArrayView file, const FileForm &form)
{
    return form.byteOrderMark ? file.sliced(byteOrderMark(form.encoding).size()) : file;
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return decodeText(bytes);
    case TextEncoding::Windows1252: return decodeWindows1252(bytes);
    case TextEncoding::Utf16LittleEndian: return decodeUtf16(bytes, false);
    case TextEncoding::Utf16BigEndian: return decodeUtf16(bytes, true);
    }
    return {};
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Windows1252: return QStringLiteral("Windows-1252");
    case TextEncoding::Utf16LittleEndian: return QStringLiteral("UTF-16 (little-endian)");
    case TextEncoding::Utf16BigEndian: return QStringLiteral("UTF-16 (big-endian)");
    }
    return {};
}

QByteArray encodeText(const QString &text) { return text.toUtf8(); }

std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return text.toUtf8();
    case TextEncoding::Windows1252: return encodeWindows1252(text);
    case TextEncoding::Utf16LittleEndian: return encodeUtf16(text, false);
    case TextEncoding::Utf16BigEndian: return encodeUtf16(text, true);
    }
    return std::nullopt;
}

namespace {

// Copies UTF-8 text to `out` with every CR LF written as the one byte `lineBreak`; gives the end of
// what was written. The CRs are found with memchr.
char *putWithBreak(QByteArrayView text, char lineBreak, char *out)
{
    if (text.isEmpty()) // an empty view may have no data at all, which memchr must not be given
        return out;
    const char *at = text.data();
    const char *const end = at + text.size();
    while (at != end) {
        const void *found = std::memchr(at, '\r', size_t(end - at));
        const char *cr = found ? static_cast<const char *>(found) : end;
        std::memcpy(out, at, size_t(cr - at));
        out += cr - at;
        if (cr == end)
            break;
        const bool pair = cr + 1 != end && cr[1] == '\n';
        *out++ = pair ? lineBreak : '\r';
        at = cr + (pair ? 2 : 1);
    }
    return out;
}

// The length of the line break that starts at `at`: 2 for CR LF, 1 for a lone CR or LF, else 0.
qsizetype breakAt(QStringView text, qsizetype at)
{
    if (text[at] == u'\r')
        return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
    return text[at] == u'\n' ? 1 : 0;
}

// The same for the break that ends at `end`, starting no sooner than `from`.
qsizetype breakBefore(QStringView text, qsizetype end, qsizetype from)
{
    if (text[end - 1] == u'\n')
        return end - 2 >= from && text[end - 2] == u'\r' ? 2 : 1;
    return text[end - 1] == u'\r' ? 1 : 0;
}

bool crLfAt(QStringView text, qsizetype at) { return text.sliced(at).startsWith(CrLf); }

} // namespace

QByteArray utf8FileBytes(QByteArray text, const FileForm &form)
{
    const bool oneByteBreaks = form.breaks == LineBreaks::Lf || form.breaks == LineBreaks::Cr;
    if (!form.byteOrderMark && !oneByteBreaks)
        return text;
    const QByteArrayView mark = byteOrderMark(TextEncoding::Utf8);
    QByteArray bytes = unfilledBytes((form.byteOrderMark ? mark.size() : 0) + text.size());
    char *end = bytes.data();
    if (form.byteOrderMark) {
        std::memcpy(end, mark.data(), size_t(mark.size()));
        end += mark.size();
    }
    if (oneByteBreaks) {
        end = putWithBreak(text, form.breaks == LineBreaks::Lf ? '\n' : '\r', end);
    } else if (!text.isEmpty()) {
        std::memcpy(end, text.constData(), size_t(text.size()));
        end += text.size();
    }
    bytes.truncate(end - bytes.constData());
    return bytes;
}

std::optional<QByteArray> fileBytes(QString text, const FileForm &form)
{
    if (form.breaks == LineBreaks::Lf)
        text.replace(CrLf, QStringLiteral("\n"));
    else if (form.breaks == LineBreaks::Cr)
        text.replace(CrLf, QStringLiteral("\r"));
    std::optional<QByteArray> bytes = encodeText(text, form.encoding);
    if (bytes && form.byteOrderMark)
        bytes->prepend(byteOrderMark(form.encoding));
    return bytes;
}

QString withBreaksOf(QStringView fileText, QStringView text)
{
    // Each break of the file became one CR LF of the text: a break matches a CR LF, any other
    // character itself. First from the start, then from the end, no further back than the first
    // part matched.
    qsizetype file = 0, held = 0;
    while (file < fileText.size() && held < text.size()) {
        const qsizetype fileBreak = breakAt(fileText, file);
        if (fileBreak && crLfAt(text, held)) {
            file += fileBreak;
            held += 2;
        } else if (fileText[file] == text[held]) {
            ++file;
            ++held;
        } else {
            break;
        }
    }
    qsizetype fileEnd = fileText.size(), heldEnd = text.size();
    while (fileEnd > file && heldEnd > held) {
        const qsizetype fileBreak = breakBefore(fileText, fileEnd, file);
        if (fileBreak && heldEnd - 2 >= held && crLfAt(text, heldEnd - 2)) {
            fileEnd -= fileBreak;
            heldEnd -= 2;
        } else if (fileText[fileEnd - 1] == text[heldEnd - 1]) {
            --fileEnd;
            --heldEnd;
        } else {
            break;
        }
    }
    QString kept;
    kept.reserve(file + (heldEnd - held) + (fileText.size() - fileEnd));
    kept.append(fileText.first(file));
    kept.append(text.sliced(held, heldEnd - held));
    kept.append(fileText.sliced(fileEnd));
    return kept;
}

} // namespace vantrel
