#include "storage/text_codec.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(TextCodec, Utf8RoundTripsAndInvalidBytesReadAsWindows1252)
{
    const QByteArray utf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80");
    EXPECT_EQ(encodeText(decodeText(utf8)), utf8);

    // A lone 0xE9 is not UTF-8: it is the Windows letter, and valid sequences around it still read.
    EXPECT_EQ(decodeText(QByteArray("caf\xe9 \x80 \xc3\xa9")), QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xc3\xa9"));
    // A truncated sequence at the end and an overlong form fall back byte by byte.
    EXPECT_EQ(decodeText(QByteArray("a\xc3")), QString::fromUtf8("a\xc3\x83"));
    EXPECT_EQ(decodeText(QByteArray("\xc0\xaf")), QString::fromUtf8("\xc3\x80\xc2\xaf"));
}
