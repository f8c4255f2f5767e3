#include "storage/text_codec.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(TextCodec, Utf8RoundTripsAndOtherTextReadsAsWindows1252Throughout)
{
    const QByteArray utf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
    EXPECT_EQ(encodeText(decodeText(utf8)), utf8);

    // A lone 0xE9 is not UTF-8: the text is Windows-1252, every byte one character, so that it
    // goes back as the same bytes.
    const QByteArray windows("caf\xe9 \x80 \xc3\xa9 \x81");
    EXPECT_EQ(decodeText(windows), QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xc3\x83\xc2\xa9 \xc2\x81"));
    EXPECT_EQ(encodeText(decodeText(windows), TextEncoding::Windows1252), windows);
    EXPECT_EQ(decodeText(QByteArray("a\xc3")), QString::fromUtf8("a\xc3\x83"));
    EXPECT_EQ(decodeText(QByteArray("\xc0\xaf")), QString::fromUtf8("\xc3\x80\xc2\xaf"));
    // What Windows-1252 has no place for.
    EXPECT_EQ(encodeText(QStringLiteral("\u2192"), TextEncoding::Windows1252), std::nullopt);
    EXPECT_EQ(encodeText(QString(QChar(0x80)), TextEncoding::Windows1252), std::nullopt);
}

TEST(TextCodec, AFileIsUtf16OnlyWhenItIsWholeUtf16)
{
    const struct {
        const char *name;
        QByteArray bytes;
        TextEncoding encoding;
    } files[] = {
        {"little-endian",
         QByteArray("\xff\xfe"
                    "a\0",
                    4),
         TextEncoding::Utf16LittleEndian},
        {"big-endian", QByteArray("\xfe\xff\0a", 4), TextEncoding::Utf16BigEndian},
        {"a surrogate pair", QByteArray("\xff\xfe=\xd8\0\xde", 6), TextEncoding::Utf16LittleEndian},
        {"odd length",
         QByteArray("\xff\xfe"
                    "a\0b",
                    5),
         TextEncoding::Windows1252},
        {"lone high surrogate", QByteArray("\xff\xfe=\xd8", 4), TextEncoding::Windows1252},
        {"lone low surrogate",
         QByteArray("\xff\xfe\0\xde"
                    "a\0",
                    6),
         TextEncoding::Windows1252},
        {"UTF-8 mark",
         "\xef\xbb\xbf"
         "a",
         TextEncoding::Utf8},
        {"empty", QByteArray(), TextEncoding::Utf8},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fileEncoding(f.bytes), f.encoding);
        EXPECT_EQ(encodeText(decodeText(f.bytes, f.encoding), f.encoding), f.bytes);
    }
    // Text that lost its byte-order mark gets it back.
    EXPECT_EQ(encodeText(QStringLiteral("a"), TextEncoding::Utf16BigEndian), QByteArray("\xfe\xff\0a", 4));
}

// What a code box is given for a file: the file's text with CR LF breaks, in UTF-8. The bytes made
// in one pass must be those of the text: decoded, every break made CR LF, encoded again.
TEST(TextCodec, CodeBoxBytesAreTheTextWithCrLfBreaks)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"empty", QByteArray()},
        {"LF", "int a;\nint b;\n"},
        {"CR LF", "int a;\r\nint b;\r\n"},
        {"lone CR", "int a;\rint b;\r"},
        {"mixed, no final break", "a\r\n\nb\r\r\nc\n\rd"},
        {"only breaks", "\n\r\r\n\n\r"},
        {"NUL kept", QByteArray("a\0\nb\r", 5)},
        {"UTF-8 mark and letters", "\xef\xbb\xbf"
                                   "caf\xc3\xa9\n\xe2\x82\xac \xf0\x9f\x98\x80\r"},
        {"Windows-1252 high bytes", "caf\xe9\n\x80\x81\x8d\x9f\xa0\xff\r\n\x85\r"},
        {"Windows-1252, CR LF only", "caf\xe9\r\n\x99\r\n"},
        {"Windows-1252, long lines", "/* a plain ASCII stretch, then caf\xe9 cr\xe8me br\xfbl\xe9"
                                     "e \x80 */\nint x; /* \x93quoted\x94"
                                     " and so on, ASCII to the end of the line */\n"},
        {"UTF-16 with LF", QByteArray("\xff\xfe"
                                      "a\0\n\0b\0",
                                      8)},
    };
    const auto expectTheText = [](const QByteArray &bytes) {
        const TextEncoding encoding = fileEncoding(bytes);
        QString text = decodeText(bytes, encoding);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        text.replace(QStringLiteral("\n"), CrLf);
        EXPECT_EQ(crLfUtf8(bytes, encoding), text.toUtf8());
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        expectTheText(f.bytes);
    }
    // Long text is taken eight bytes at a time: every kind of break at every place around the
    // edges of those blocks, in the middle and at the end.
    for (const char *breaks : {"\r\n", "\r", "\n", "\n\r", "\r\r\n", "\n\n"}) {
        for (int before = 0; before < 18; ++before) {
            const QByteArray lead(before, 'x');
            SCOPED_TRACE(QByteArray(breaks).toHex().toStdString() + " after " + std::to_string(before));
            expectTheText(lead + breaks);
            expectTheText(lead + breaks + "int x;\r\n" + lead + breaks + "y");
        }
    }
    // UTF-8 that needs no change is the very same bytes.
    const QByteArray crLf("int a;\r\n");
    EXPECT_EQ(crLfUtf8(crLf, TextEncoding::Utf8).constData(), crLf.constData());
}
