#include "storage/text_codec.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace Qt::StringLiterals;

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

// A file's form: its encoding, its byte-order mark and its line breaks. Its text (the bytes after the
// mark) written back in that form is the file again.
TEST(TextCodec, AFileIsReadInItsFormAndItsTextWrittenBackSoIsTheFile)
{
    using enum TextEncoding;
    using enum LineBreaks;
    const struct {
        const char *name;
        QByteArray bytes;
        FileForm form;
    } files[] = {
        {"empty", QByteArray(), {Utf8, false, CrLf}},
        {"UTF-8 mark",
         "\xef\xbb\xbf"
         "a\r\n",
         {Utf8, true, CrLf}},
        {"UTF-8 mark alone", "\xef\xbb\xbf", {Utf8, true, CrLf}},
        {"UTF-8 mark on Windows-1252",
         "\xef\xbb\xbf"
         "caf\xe9",
         {Windows1252, false, CrLf}},
        {"LF only", "a\nb\n", {Utf8, false, Lf}},
        {"CR only", "a\rb", {Utf8, false, Cr}},
        {"CR LF and a lone LF", "a\r\nb\n", {Utf8, false, Mixed}},
        {"LF then CR", "a\n\rb", {Utf8, false, Mixed}},
        {"Windows-1252, LF", "caf\xe9\n", {Windows1252, false, Lf}},
        {"UTF-16 LE with mark",
         QByteArray("\xff\xfe"
                    "a\0\n\0",
                    6),
         {Utf16LittleEndian, true, Lf}},
        {"UTF-16 BE with mark", QByteArray("\xfe\xff\0a\0\r\0\n", 8), {Utf16BigEndian, true, CrLf}},
        {"UTF-16 mark alone", "\xff\xfe", {Utf16LittleEndian, true, CrLf}},
        {"a surrogate pair", QByteArray("\xff\xfe=\xd8\0\xde", 6), {Utf16LittleEndian, true, CrLf}},
        // Bytes after a mark that are not whole UTF-16 are another file (the boxes refuse it).
        {"mark, odd length",
         QByteArray("\xff\xfe"
                    "a\0b",
                    5),
         {Windows1252, false, CrLf}},
        {"mark, lone high surrogate", QByteArray("\xff\xfe=\xd8", 4), {Windows1252, false, CrLf}},
        {"UTF-16 LE without mark", QByteArray("i\0n\0t\0 \0a\0;\0\r\0\n\0", 16), {Utf16LittleEndian, false, CrLf}},
        {"UTF-16 BE without mark, LF", QByteArray("\0i\0n\0t\0\xe9\0\n", 10), {Utf16BigEndian, false, Lf}},
        {"UTF-16 without mark, a character beyond 16 bits",
         QByteArray("a\0=\xd8\x01\xde"
                    "b\0c\0d\0e\0f\0g\0h\0",
                    20),
         {Utf16LittleEndian, false, CrLf}},
        // NULs that do not make UTF-16: too few, at both places, an odd length, a lone surrogate.
        {"some NULs", QByteArray("a\0b\r\n\0", 6), {Utf8, false, CrLf}},
        {"NULs alone", QByteArray(8, '\0'), {Utf8, false, CrLf}},
        {"NULs, odd length", QByteArray("a\0b\0c\0d", 7), {Utf8, false, CrLf}},
        {"NULs, lone surrogate", QByteArray("a\0b\0c\0d\0\x01\xdc", 10), {Windows1252, false, CrLf}},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const FileForm form = fileForm(f.bytes);
        EXPECT_EQ(form, f.form);
        const QString text = decodeText(textBytes(f.bytes, form), form.encoding);
        const QString held = QString::fromUtf8(crLfUtf8(textBytes(f.bytes, form).toByteArray(), form.encoding));
        EXPECT_EQ(fileBytes(form.breaks == Mixed ? withBreaksOf(text, held) : held, form), f.bytes);
    }
    // A second mark is a character of the text.
    const QByteArray twoMarks("\xef\xbb\xbf\xef\xbb\xbf"
                              "a");
    EXPECT_EQ(decodeText(textBytes(twoMarks, fileForm(twoMarks)), TextEncoding::Utf8), QStringLiteral("\ufeffa"));
}

// The UTF-8 of a box goes to a file without a text in between: the same bytes as through the text.
TEST(TextCodec, Utf8FileBytesAreThoseOfTheText)
{
    const QString texts[] = {QString(),
                             QStringLiteral("a\r\nb\r\n"),
                             QStringLiteral("\r\n\r\n"),
                             QStringLiteral("a\rb\r\nc\n"),
                             QStringLiteral("caf\u00e9\r"),
                             QStringLiteral("\r")};
    for (const bool mark : {false, true}) {
        for (const LineBreaks breaks : {LineBreaks::CrLf, LineBreaks::Lf, LineBreaks::Cr, LineBreaks::Mixed}) {
            const FileForm form{TextEncoding::Utf8, mark, breaks};
            for (const QString &text : texts) {
                SCOPED_TRACE(text.toStdString() + " breaks " + std::to_string(int(breaks)) + " mark " +
                             std::to_string(mark));
                EXPECT_EQ(utf8FileBytes(text.toUtf8(), form), fileBytes(text, form));
            }
        }
    }
    EXPECT_EQ(fileBytes(QStringLiteral("a\r\nb\r\n"), {TextEncoding::Utf16BigEndian, true, LineBreaks::Lf}),
              QByteArray("\xfe\xff\0a\0\n\0b\0\n", 10));
}

// A file of mixed line breaks keeps each of its breaks wherever the box's text is as it was read; what
// changed is taken as it is now.
TEST(TextCodec, MixedBreaksAreKeptAroundAnEdit)
{
    const struct {
        const char *name;
        QString file, held, kept;
    } cases[] = {
        {"no edit", u"a\nb\r\nc\rd\n"_s, u"a\r\nb\r\nc\r\nd\r\n"_s, u"a\nb\r\nc\rd\n"_s},
        {"CR before CR LF", u"a\r\r\nb"_s, u"a\r\n\r\nb"_s, u"a\r\r\nb"_s},
        {"a letter typed in a line", u"a\nb\rc"_s, u"a\r\nbX\r\nc"_s, u"a\nbX\rc"_s},
        {"a line at the top", u"a\nb\r"_s, u"x\r\na\r\nb\r\n"_s, u"x\r\na\nb\r"_s},
        {"a line at the end", u"a\nb\r"_s, u"a\r\nb\r\nx"_s, u"a\nb\rx"_s},
        {"a line in the middle", u"a\nb\r"_s, u"a\r\nx\r\nb\r\n"_s, u"a\nx\r\nb\r"_s},
        {"two lines joined", u"a\nb\rc"_s, u"a\r\nbc"_s, u"a\nbc"_s},
        {"a break removed at the end", u"a\nb\r"_s, u"a\r\nb"_s, u"a\nb"_s},
        {"all removed", u"a\nb\r"_s, QString(), QString()},
        {"typed into nothing", QString(), u"x\r\ny"_s, u"x\r\ny"_s},
        {"beyond 16 bits changed", u"\U0001F600\n\r"_s, u"\U0001F601\r\n\r\n"_s, u"\U0001F601\n\r"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withBreaksOf(c.file, c.held), c.kept);
    }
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
    // Eight bytes at a time and one by one give the same bytes.
    const auto expectTheText = [](const QByteArray &bytes) {
        const TextEncoding encoding = fileEncoding(bytes);
        QString text = decodeText(bytes, encoding);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        text.replace(QStringLiteral("\n"), CrLf);
        EXPECT_EQ(crLfUtf8(bytes, encoding, ByteStep::EightAtATime), text.toUtf8());
        EXPECT_EQ(crLfUtf8(bytes, encoding, ByteStep::OneByOne), text.toUtf8());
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
    // The fuzz seeds, read as UTF-8 and as Windows-1252 whatever they hold.
    const QDir seeds(QStringLiteral(VANTREL_FUZZ_CORPUS));
    const QStringList seedFiles = seeds.entryList(QDir::Files);
    ASSERT_FALSE(seedFiles.isEmpty());
    for (const QString &name : seedFiles) {
        SCOPED_TRACE(name.toStdString());
        QFile file(seeds.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        expectTheText(bytes);
        for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Windows1252})
            EXPECT_EQ(crLfUtf8(bytes, encoding, ByteStep::EightAtATime), crLfUtf8(bytes, encoding, ByteStep::OneByOne));
    }
    // UTF-8 that needs no change is the very same bytes.
    const QByteArray crLf("int a;\r\n");
    EXPECT_EQ(crLfUtf8(crLf, TextEncoding::Utf8).constData(), crLf.constData());
}
