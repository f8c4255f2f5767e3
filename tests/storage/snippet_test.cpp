/*
 * Checks how snippet source becomes plain text plus the places where its fields lie. parseSnippet
 * takes the source and the variables' values and returns the expansion, the spans of its syntax
 * and whether it is a snippet at all. indentedAfterFirstLine then works on that expansion, moving
 * text and field places together. Places are a start and a length in the expanded text, while
 * syntax spans count in the source.
 */
#include "storage/snippet.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

QString q(const char16_t *text) { return QString::fromUtf16(text); }

// Writes fields out for failure messages: field 1 with an empty place at 2 becomes "$1: [2,0]; ".
std::string shown(const std::vector<TextField> &fields)
{
    std::string out;
    for (const TextField &field : fields) {
        out += "$" + std::to_string(field.number) + ":";
        for (const TextSpan &place : field.places)
            out += " [" + std::to_string(place.start) + "," + std::to_string(place.length) + "]";
        out += "; ";
    }
    return out;
}

struct ExpansionCase {
    const char *name;
    QString source;
    QString text;
    std::vector<TextField> fields;
    // False where nothing in the source was recognised; the text then stays untouched, backslashes
    // included. Variables alone make a snippet even though they leave no fields.
    bool isSnippet = true;
};

// The file name variables come from the path's last part, main.c and main, and month and day are
// padded to two digits, 03 and 07.
const SnippetVariables Variables{QStringLiteral("/home/u/Demo/src/main.c"), QDate(2026, 3, 7), QStringLiteral("x();")};

TEST(Snippet, ExpandsFieldsMirrorsVariablesAndLeavesTheRestAsItStands)
{
    const ExpansionCase cases[] = {
        {"no field: exactly as it is, backslashes too",
         q(uR"(printf("a\\n\$");)"),
         q(uR"(printf("a\\n\$");)"),
         {},
         false},
        {"tab stop", q(u"f($1);"), q(u"f();"), {{1, {{2, 0}}}}},
        {"default and mirrors",
         q(u"for (${1:i} = 0; $1 < ${2:n}; $1++)"),
         q(u"for (i = 0; i < n; i++)"),
         {{1, {{5, 1}, {12, 1}, {19, 1}}}, {2, {{16, 1}}}}},
        {"a mirror before its default", q(u"$1 = ${1:x};"), q(u"x = x;"), {{1, {{0, 1}, {4, 1}}}}},
        {"braced stops, Tab order 1, 2, then 0",
         q(u"${2:b}${0}${1:a}"),
         q(u"ba"),
         {{1, {{1, 1}}}, {2, {{0, 1}}}, {0, {{1, 0}}}}},
        {"final place only", q(u"{\r\n\t$0\r\n}"), q(u"{\r\n\t\r\n}"), {{0, {{4, 0}}}}},
        {"escapes", q(uR"(\$1 ${1:a\}b} \\)"), q(uR"($1 a}b \)"), {{1, {{3, 3}}}}},
        {"nested default", q(u"${1:foo(${2:arg})}"), q(u"foo(arg)"), {{1, {{0, 8}}}, {2, {{4, 3}}}}},
        {"choice", q(u"${1|int,long|} x;"), q(u"int x;"), {{1, {{0, 3}}}}},
        {"variables",
         q(u"$TM_FILENAME $TM_FILENAME_BASE ${CURRENT_YEAR}-$CURRENT_MONTH-$CURRENT_DATE"),
         q(u"main.c main 2026-03-07"),
         {}},
        {"selected text", q(u"if (${1:ok}) {$TM_SELECTED_TEXT}"), q(u"if (ok) {x();}"), {{1, {{4, 2}}}}},
        {"a variable's default is not used when it has a value", q(u"${TM_FILENAME:${1:new.c}}"), q(u"main.c"), {}},
        {"invalid syntax stays",
         q(u"$ ${ } $FOO ${FOO} ${x ${1|a ${1:open"),
         q(u"$ ${ } $FOO ${FOO} ${x ${1|a ${1:open"),
         {},
         false},
        {"invalid beside valid", q(u"${x $1 ${FOO:bar}"), q(u"${x  ${FOO:bar}"), {{1, {{4, 0}}}}},
    };
    for (const ExpansionCase &c : cases) {
        const Snippet snippet = parseSnippet(c.source, Variables);
        EXPECT_EQ(snippet.expansion.text, c.text) << c.name << ": " << snippet.expansion.text.toStdString();
        // The order counts as well as the places: fields are listed by number with 0 last, and the
        // places of one field by position, wherever the default stood.
        EXPECT_EQ(snippet.expansion.fields, c.fields) << c.name << ": " << shown(snippet.expansion.fields);
        EXPECT_EQ(snippet.isSnippet, c.isSnippet) << c.name;
    }
}

TEST(Snippet, AnEmptyVariableTakesItsDefaultAndTheSyntaxIsFound)
{
    const Snippet unnamed = parseSnippet(q(u"/* ${TM_FILENAME:${1:new.c}} */"), {});
    EXPECT_EQ(unnamed.expansion.text, q(u"/* new.c */"));
    EXPECT_EQ(unnamed.expansion.fields, (std::vector<TextField>{{1, {{3, 5}}}}));
    // Where the preview highlights: each field and variable of the source, the nested one too.
    EXPECT_EQ(unnamed.syntax, (std::vector<TextSpan>{{3, 25}, {17, 10}}));
}

TEST(Snippet, LinesAfterTheFirstAreIndentedWithTheirFields)
{
    const Snippet snippet = parseSnippet(q(u"for (${1:i};;) {\r\n$0\r\n\r\n\t${2:step}();\r\n}"), {});
    const FieldedText indented = indentedAfterFirstLine(snippet.expansion, QStringLiteral("  "));
    EXPECT_EQ(indented.text, q(u"for (i;;) {\r\n  \r\n\r\n  \tstep();\r\n  }"));
    // Each indented line before a field moves it by two: step goes from 18 to 22, past two
    // indents, and the final place from 13 to 15. The line holding only $0 is indented although it
    // has no text, while the truly empty line is not.
    EXPECT_EQ(indented.fields, (std::vector<TextField>{{1, {{5, 1}}}, {2, {{22, 4}}}, {0, {{15, 0}}}}))
        << shown(indented.fields);
}

TEST(Snippet, DeepOrUnclosedNestingStaysQuick)
{
    // 80000 characters with 20000 openings and no closing brace. Searching to the end again for
    // each opening would take hundreds of millions of steps.
    QString hostile;
    for (int i = 0; i < 20000; ++i)
        hostile += QStringLiteral("${1:");
    const Snippet unclosed = parseSnippet(hostile, {});
    EXPECT_EQ(unclosed.expansion.text, hostile);
    EXPECT_FALSE(unclosed.isSnippet);
    // Nested deeper than five, the inner ones stay as they stand.
    const Snippet deep = parseSnippet(QStringLiteral("${1:${2:${3:${4:${5:${6:x}}}}}}"), {});
    EXPECT_EQ(deep.expansion.text, QStringLiteral("${6:x}"));
    // The five outer fields all enclose the same six characters, the sixth field's source left as
    // text.
    EXPECT_EQ(deep.expansion.fields.size(), 5u);
}

} // namespace
