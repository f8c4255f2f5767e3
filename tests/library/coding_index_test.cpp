/*
 * Builds a small library of code and description files in a temporary home, reads it into an index
 * and checks which codings a query finds, in what order and with which line shown. The tests on
 * disk pass one cache to every read, so a later read meets what an earlier one left there; several
 * change the files or the home in between. The SearchText tests at the end need no disk: they give
 * bytes straight to the text class and check the decoded text and the position of a match.
 */
#include "library/coding_files.h"
#include "library/coding_library_reader.h"
#include "library/coding_types.h"
#include "support/test_environment.h"

#include <QDir>
#include <QTemporaryDir>

#include <cctype>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// A small library on disk: the codings of the seven lists and their files.
class CodingIndexTest : public ::testing::Test {
protected:
    TestEnvironment env;
    QList<ListedCoding> listed;
    // Shared by all reads within one test, which is what lets a test show that an outdated entry
    // is not used.
    CodingFileCache cache;

    CodingIndexTest()
    {
        // The word line is in the name, the description and the code of this coding, so a query
        // for it shows which of the three wins.
        add(0, "Draw Line", "void drawLine(int x, int y)\r\n{\r\n\tputPixel(x, y);\r\n}\r\n",
            "Draws a line\r\nbetween two points\r\n");
        add(0, "beep", "tone(440);", "Sound on the line out");
        add(1, "Pixel", "int px;", "");
        add(3, "sprite", "/* LINE */ blit();", "Moves a sprite along a line");
        // The long runs on both sides of tile_index make the code line too long to be shown whole.
        add(3, "tiles", "fill(" + QByteArray(200, 'a') + " tile_index " + QByteArray(200, 'b') + ");",
            "Row of tiles\nin a line");
        addListed(4, "gone");                      // listed, no files
        add(5, "menu", "int m;", "Caf\xe9 table"); // Windows-1252, as an older installation wrote it
    }

    // Writes both files and then lists the coding. The type folder is made first, as the files go
    // straight into it.
    void add(int type, const char *name, const QByteArray &code, const QByteArray &description)
    {
        QDir().mkpath(env.home() + QStringLiteral("/Source/") + codingTypeName(type));
        writeFile(codeFilePath(env.home(), codingTypeName(type), QString::fromUtf8(name)), code);
        writeFile(descriptionFilePath(env.home(), codingTypeName(type), QString::fromUtf8(name)), description);
        addListed(type, name);
    }
    // The row is the number of codings of the same type listed so far: sprite gets row 0 of type 3
    // and tiles row 1. Codings must therefore be added in the order of their rows.
    void addListed(int type, const char *name)
    {
        int row = 0;
        for (const ListedCoding &coding : listed)
            row += coding.type == type;
        listed.append({type, row, QString::fromUtf8(name)});
    }
    QString path(int type, const char *name, bool code = true) const
    {
        const QString type_ = codingTypeName(type);
        return code ? codeFilePath(env.home(), type_, QString::fromUtf8(name))
                    : descriptionFilePath(env.home(), type_, QString::fromUtf8(name));
    }

    // Reads the library again at each call, so a query through it sees the files as they are now.
    // The callback answers true throughout to let the read run to its end; if there is no result,
    // the test fails but goes on with an empty index.
    CodingIndex index()
    {
        std::optional<CodingIndex> read = readCodingIndex(env.home(), listed, cache, [](qsizetype) { return true; });
        EXPECT_TRUE(read.has_value());
        return read.value_or(CodingIndex());
    }
    // Each result as "type/name: shown".
    QStringList rows(const QString &query) { return rows(index(), query); }
    // Searches an index already read, for tests that put several queries to one read or read from
    // another home.
    static QStringList rows(const CodingIndex &index, const QString &query)
    {
        QStringList rows;
        for (const FoundCoding &found : index.find(query))
            rows.append(codingTypeName(found.type) + u'/' + found.name + QStringLiteral(": ") + found.shown);
        return rows;
    }
};

TEST_F(CodingIndexTest, QueriesFindEveryWordIgnoringCaseInNameThenDescriptionThenCode)
{
    // The cut keeps 30 characters before the match (29 letters and a blank) and 60 after it (a
    // blank and 59 letters). With the 10 of tile_index that makes 100 between the dots.
    const QString longCut = QStringLiteral("...") + QString(29, u'a') + QStringLiteral(" tile_index ") +
                            QString(59, u'b') + QStringLiteral("...");
    struct Case {
        const char *query;
        QStringList rows;
    };
    // Results are compared in order: matches in names come first, then those in descriptions, then
    // those in code. For line, sprite is shown by its description although its code has the word
    // too.
    const Case cases[] = {
        {"line",
         {u"Basic/Draw Line: name"_s, u"Basic/beep: Sound on the line out"_s,
          u"Graphic/sprite: Moves a sprite along a line"_s, u"Graphic/tiles: in a line"_s}},
        // Names first even from a later tab; the code line without its indentation.
        {"PIXEL", {u"Custom/Pixel: name"_s, u"Basic/Draw Line: putPixel(x, y);"_s}},
        // Every word, anywhere; the first word says where.
        {"line pixel", {u"Basic/Draw Line: name"_s}},
        {"pixel   line", {u"Basic/Draw Line: putPixel(x, y);"_s}},
        {"two POINTS", {u"Basic/Draw Line: between two points"_s}},
        {"blit line", {u"Graphic/sprite: /* LINE */ blit();"_s}},
        {"gone", {u"Include/gone: name"_s}},
        {"CAF\u00c9", {u"Memory/menu: Caf\u00e9 table"_s}},
        {"TILE_INDEX", {u"Graphic/tiles: "_s + longCut}},
        {"line zzz", {}},
        {"  ", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rows(QString::fromUtf8(c.query)), c.rows) << c.query;
}

TEST_F(CodingIndexTest, TheShownMatchMarksTheFirstWord)
{
    for (const char *query : {"pixel", "points", "tile_index", "caf\u00e9"}) {
        const std::vector<FoundCoding> found = index().find(QString::fromUtf8(query));
        ASSERT_FALSE(found.empty()) << query;
        // For pixel the last result is the code line putPixel(x, y); shown without its tab. The
        // match must be counted in the shown text, so it starts at 3; for tile_index the three
        // dots count as well, and it starts at 33.
        const FoundCoding &last = found.back();
        EXPECT_EQ(last.shown.mid(last.matchStart, last.matchLength).toCaseFolded(),
                  QString::fromUtf8(query).toCaseFolded())
            << query;
    }
}

TEST_F(CodingIndexTest, FilesChangedOrGoneSinceTheLastReadAreSeen)
{
    // This first read puts the old text into the cache; without it the change below would prove
    // nothing.
    EXPECT_EQ(rows(u"tone"_s), QStringList{u"Basic/beep: tone(440);"_s});
    // The same size, written at once: only the file's stamp tells.
    writeFile(path(0, "beep"), "bell(440);");
    EXPECT_EQ(rows(u"tone"_s), QStringList());
    EXPECT_EQ(rows(u"bell"_s), QStringList{u"Basic/beep: bell(440);"_s});

    QFile::remove(path(0, "beep"));
    QFile::remove(path(0, "beep", false));
    EXPECT_EQ(rows(u"bell"_s), QStringList());
    // The coding is still listed, so its name is found although both files are gone.
    EXPECT_EQ(rows(u"beep"_s), QStringList{u"Basic/beep: name"_s});
}

TEST_F(CodingIndexTest, UnreadableAndHugeFilesDoNotStopTheOthers)
{
    // A folder, and a pipe that nobody writes to, where files should be.
    QFile::remove(path(1, "Pixel"));
    QDir().mkpath(path(1, "Pixel"));
    QFile::remove(path(3, "sprite", false));
    // Opening a pipe for reading normally waits for a writer, so a reader that opened it like a
    // plain file would hang here. The description was removed first because mkfifo fails on a path
    // that exists.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(3, "sprite", false)).constData(), 0600), 0);
    // 50 MB of code, the word on its last line.
    writeFile(path(5, "menu"), QByteArray(50 * 1024 * 1024, ' ') + "\r\nlast_line();");

    // One read serves both queries, so the huge file is not read twice.
    const CodingIndex read = index();
    // With its description unreadable, sprite is found by its code instead and moves behind tiles,
    // which still matches in its description.
    EXPECT_EQ(
        rows(read, u"line"_s),
        (QStringList{u"Basic/Draw Line: name"_s, u"Basic/beep: Sound on the line out"_s, u"Graphic/tiles: in a line"_s,
                     u"Graphic/sprite: /* LINE */ blit();"_s, u"Memory/menu: last_line();"_s}));
    EXPECT_EQ(rows(read, u"pixel"_s), (QStringList{u"Custom/Pixel: name"_s, u"Basic/Draw Line: putPixel(x, y);"_s}));
}

TEST_F(CodingIndexTest, ReadingStopsWhenToldAndLeavesTheCacheUsable)
{
    qsizetype calls = 0;
    EXPECT_FALSE(readCodingIndex(env.home(), listed, cache, [&](qsizetype done) {
        ++calls;
        return done < 2;
    }));
    // The second call was the one that answered false, and no further call came after it.
    EXPECT_EQ(calls, 2);
    // A full read with the same cache still gives all four results, so the stopped read left
    // nothing behind that hides a coding.
    EXPECT_EQ(rows(u"line"_s).size(), 4);
}

TEST_F(CodingIndexTest, AnotherHomeWithTheSameNamesIsReadAnew)
{
    EXPECT_EQ(rows(u"tone"_s), QStringList{u"Basic/beep: tone(440);"_s});
    QTemporaryDir otherHome;
    const QString folder = otherHome.path() + QStringLiteral("/Source/Basic");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(codeFilePath(otherHome.path(), u"Basic"_s, u"beep"_s), "bell(440);"); // the same size

    // The same list and cache are used with the other home; a cache that went by type, name and
    // size alone would give back tone(440); here.
    const std::optional<CodingIndex> other =
        readCodingIndex(otherHome.path(), listed, cache, [](qsizetype) { return true; });
    ASSERT_TRUE(other);
    EXPECT_EQ(rows(*other, u"tone"_s), QStringList());
    EXPECT_EQ(rows(*other, u"bell"_s), QStringList{u"Basic/beep: bell(440);"_s});
    // The other home has only the code of beep. Its description, which had the word line, is not
    // there, so only the name Draw Line matches.
    EXPECT_EQ(rows(*other, u"line"_s), QStringList{u"Basic/Draw Line: name"_s});
}

// ASCII text is held folded, with a bit for each capital: texts of every length around the blocks
// of eight letters, starting at every place of a block, with the characters on either side of 'A'-'Z'
// and 'a'-'z', come back as they were and are found ignoring case. The bytes given stay as they were.
TEST(SearchText, AsciiTextComesBackAndIsFoundIgnoringCase)
{
    const QByteArray letters = "@AZ[`az{Hello WORLD, mIxEd_Case 0123456789 ~ZZZZZZZZZaaaaaaaaB";
    // Eight starting places cover each position within a block of eight; the lengths then run from
    // empty to the rest of the letters.
    for (qsizetype from = 0; from < 8; ++from) {
        for (qsizetype length = 0; from + length <= letters.size(); ++length) {
            const QByteArray bytes = letters.mid(from, length);
            const SearchText text = SearchText::ofFile(bytes);
            EXPECT_EQ(bytes, letters.mid(from, length));
            EXPECT_EQ(text.text(), QString::fromLatin1(bytes)) << bytes.constData();
            if (length == 0)
                continue;
            // Searches for the last five characters, or the whole text if shorter, with the case
            // of each letter turned round: Hello is looked for as hELLO.
            const QByteArray tail = bytes.right(std::min<qsizetype>(length, 5));
            QByteArray swapped = tail;
            for (char &c : swapped)
                c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : char(std::toupper(c));
            // The tail can occur earlier in the text, as within the run of Z, so the expected
            // place is the first occurrence in a lowered copy and not the length less five.
            EXPECT_EQ(text.find(FoldedWord(QString::fromLatin1(swapped))), bytes.toLower().indexOf(tail.toLower()))
                << bytes.constData() << " / " << swapped.constData();
        }
    }
}

} // namespace

namespace {

// A coding file in any encoding a file may have is searched as its text, its mark left out.
TEST(SearchText, EveryEncodingOfAFileIsSearchedAsItsText)
{
    const QString text = QStringLiteral("beep(Caf\u00e9);");
    // Writes each UTF-16 unit as two bytes in the order asked for: b becomes 62 00 in
    // little-endian and 00 62 in big-endian.
    auto utf16 = [&](bool bigEndian, bool mark) {
        QByteArray bytes = mark ? (bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe")) : QByteArray();
        for (QChar c : text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
            // The length of 1 is given because the high byte is zero for these characters, and a
            // zero would otherwise end the string.
            bytes +=
                bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
        }
        return bytes;
    };
    const struct {
        const char *name;
        QByteArray bytes;
    } rows[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with a mark", "\xef\xbb\xbf" + text.toUtf8()},
        {"Windows-1252", "beep(Caf\xe9);"},
        {"UTF-16 little-endian with a mark", utf16(false, true)},
        {"UTF-16 big-endian with a mark", utf16(true, true)},
        {"UTF-16 little-endian without a mark", utf16(false, false)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const SearchText search = SearchText::ofFile(row.bytes);
        EXPECT_EQ(search.text(), text);
        // The position counts characters of the text, not bytes of the file: beep( takes 0 to 4,
        // so the word is at 5 in every encoding, with or without a mark.
        EXPECT_EQ(search.find(FoldedWord(QStringLiteral("CAF\u00c9"))), 5);
    }
}

} // namespace
