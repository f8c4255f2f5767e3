// A coding's text read as a snippet (storage/snippet.h), on any text: it must end quickly; every
// field's place and every piece of syntax lies inside its text; fields come in Tab order (1, 2, ..,
// then 0); a text read as no snippet is given back as it is; indenting keeps every place inside the
// text and adds only the indent.
#include "fuzz_support.h"

#include "storage/snippet.h"
#include "storage/text_codec.h"

namespace {

using namespace vantrel;

bool placesInside(const FieldedText &text)
{
    for (const TextField &field : text.fields)
        for (const TextSpan &place : field.places)
            if (place.start < 0 || place.length < 0 || place.start + place.length > text.text.size())
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = decodeText(fuzz::bytesOf(data, size));
    const Snippet snippet =
        parseSnippet(source, {QStringLiteral("/p/main.c"), QDate(2026, 1, 2), QStringLiteral("sel")});
    const FieldedText &expansion = snippet.expansion;
    fuzz::check(placesInside(expansion), "a field's place lies outside the text");
    for (const TextSpan &span : snippet.syntax)
        fuzz::check(span.start >= 0 && span.length > 0 && span.start + span.length <= source.size(),
                    "a piece of syntax lies outside the source");
    if (!snippet.isSnippet)
        fuzz::check(expansion.text == source && expansion.fields.empty() && snippet.syntax.empty(),
                    "a text read as no snippet changed");
    int previous = 0;
    for (std::size_t i = 0; i < expansion.fields.size(); ++i) {
        const int number = expansion.fields[i].number;
        fuzz::check(!expansion.fields[i].places.empty(), "a field has no place");
        if (number == 0)
            fuzz::check(i + 1 == expansion.fields.size(), "the final place is not last");
        else
            fuzz::check(number > previous, "the fields are not in Tab order");
        previous = number;
    }
    const FieldedText indented = indentedAfterFirstLine(expansion, QStringLiteral("\t"));
    fuzz::check(placesInside(indented), "an indented field's place lies outside the text");
    fuzz::check(QString(indented.text).remove(u'\t') == QString(expansion.text).remove(u'\t'),
                "indenting changed more than the indent");
    return 0;
}
