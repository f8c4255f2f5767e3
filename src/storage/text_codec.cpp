#include "text_codec.h"

#include <QStringDecoder>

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

// Length of the valid UTF-8 sequence starting at data[i], or 0 when it is not one.
int validSequenceLength(const unsigned char *data, qsizetype i, qsizetype size)
{
    const unsigned char lead = data[i];
    int length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > size)
        return 0;
    if (data[i + 1] < low || data[i + 1] > high)
        return 0;
    for (int k = 2; k < length; ++k)
        if (data[i + k] < 0x80 || data[i + k] > 0xBF)
            return 0;
    return length;
}

QString decodeMixed(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    qsizetype runStart = 0; // start of the current run of valid UTF-8
    auto flushRun = [&](qsizetype end) {
        if (end > runStart)
            text += QString::fromUtf8(bytes.sliced(runStart, end - runStart));
    };
    qsizetype i = 0;
    while (i < size) {
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = validSequenceLength(data, i, size);
        if (length > 0) {
            i += length;
            continue;
        }
        flushRun(i);
        text += QChar(cp1252(data[i]));
        runStart = ++i;
    }
    flushRun(size);
    return text;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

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
    return decodeMixed(bytes);
}

bool isUtf8Text(QByteArrayView bytes)
{
    // Most text is ASCII, and so UTF-8: a short name is told so here faster than by a full check.
    unsigned char any = 0;
    for (const char c : bytes)
        any |= static_cast<unsigned char>(c);
    return any < 0x80 || bytes.isValidUtf8();
}

QByteArray encodeText(const QString &text) { return text.toUtf8(); }

} // namespace vantrel
