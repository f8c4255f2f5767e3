/*
 * Runs small RTF documents through rtfToPlainText and compares the complete result, so lost text
 * and leaked formatting both fail.
 */
#include "storage/rtf_reader.h"

#include <gtest/gtest.h>

using namespace vantrel;

TEST(RtfReader, KeepsTextAndSkipsFormattingGroups)
{
    // Unicode numbers are signed 16-bit: -3913 + 65536 = 61623, which is 0xF0B7. The "?" after it
    // is the fallback character and is dropped; after uc0 there is none, so "t" stays.
    struct Case {
        const char *name;
        const char *rtf;
        QString text;
    } cases[] = {
        {"paragraphs", "{\\rtf1 one\\par two\\par}", QStringLiteral("one\r\ntwo\r\n")},
        {"escaped braces and backslash", "{\\rtf1 a\\{b\\}c\\\\d}", QStringLiteral("a{b}c\\d")},
        {"info and star destinations", "{\\rtf1{\\info{\\title T}}{\\*\\generator W;}x}", QStringLiteral("x")},
        {"unicode with uc0", "{\\rtf1\\uc0\\u233 t}", QString::fromUtf8("\xc3\xa9t")},
        {"negative unicode", "{\\rtf1\\u-3913?}", QString(QChar(char16_t(0xF0B7)))},
        {"source line breaks ignored", "{\\rtf1 a\r\nb}", QStringLiteral("ab")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rtfToPlainText(QString::fromLatin1(c.rtf)), c.text) << c.name;
}
