// Loading a file into each kind of box and saving it again. The saved text is stable: a second
// load and save gives the same bytes. A file whose line breaks are already CR LF, and that has no
// NUL, comes back byte for byte, whatever its encoding (UTF-8, Windows-1252, UTF-16). A code box,
// which is filled from the file's bytes, holds the file's decoded text with CR LF breaks.
#include "fuzz_support.h"

#include "platform/code_box.h"
#include "storage/rtf_reader.h"
#include "storage/text_codec.h"
#include "storage/text_holder.h"

#include <QPlainTextEdit>

#include <optional>

namespace {

using namespace vantrel;

struct Holders {
    QPlainTextEdit richPlain, richFormatted, memo;
    CodeBox code{CodeLanguage::C};
};

Holders &holders()
{
    fuzz::ensureApplication();
    static Holders *made = new Holders;
    return *made;
}

// Whether every CR and LF of a text belongs to a CR LF pair.
bool onlyCrLfBreaks(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n'))
            return false;
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            return false;
    }
    return true;
}

// Loads the input file into a holder and saves it; returns the saved bytes.
template <class Holder>
QByteArray loadAndSave(Holder &&holder, const QString &from, const QString &to)
{
    holder.load(from);
    holder.save(to);
    return fuzz::takeFile(to);
}

// The first save gives the expected bytes when they are known; a second load and save of what was
// saved gives the same again.
template <class Holder>
void roundTrip(Holder &&holder, const QByteArray &input, const std::optional<QByteArray> &expected, const char *kind,
               bool readsRtf = false)
{
    const QString in = fuzz::scratchPath(QStringLiteral("in"));
    const QString out = fuzz::scratchPath(QStringLiteral("out"));
    const QString again = fuzz::scratchPath(QStringLiteral("again"));
    fuzz::putFile(in, input);
    const QByteArray saved = loadAndSave(holder, in, out);
    if (expected && saved != *expected)
        fuzz::fail("a file did not come back byte for byte from", QString::fromLatin1(kind));
    // Text that reads as RTF in a formatted box is not read as it stands.
    if (readsRtf && looksLikeRtf(decodeText(saved)))
        return;
    if (saved != loadAndSave(holder, out, again))
        fuzz::fail("a second load and save changed the text in", QString::fromLatin1(kind));
}

// The text with every lone CR and lone LF made CR LF, the slow way.
QString withCrLfBreaks(QString text)
{
    text.replace(CrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), CrLf);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Holders &boxes = holders();
    const QByteArray input = fuzz::bytesOf(data, size);
    const TextEncoding encoding = fileEncoding(input);
    // The boxes refuse a file that starts as UTF-16 but is not whole UTF-16.
    if (startsWithUtf16Mark(input) && encoding != TextEncoding::Utf16LittleEndian &&
        encoding != TextEncoding::Utf16BigEndian)
        return 0;
    const QString text = decodeText(input, encoding);
    const bool exact = onlyCrLfBreaks(text) && !text.contains(QChar(u'\0'));
    std::optional<QByteArray> asIs, asFormatted;
    if (exact) {
        asIs = input;
        if (!looksLikeRtf(text))
            asFormatted = input;
    }
    const QString in = fuzz::scratchPath(QStringLiteral("in"));
    fuzz::putFile(in, input);
    TextBox(&boxes.code, TextBoxKind::RichPlain).load(in);
    fuzz::check(boxes.code.heldUtf8() == withCrLfBreaks(text).toUtf8(),
                "a code box does not hold the file's text with CR LF breaks");
    roundTrip(TextBox(&boxes.richPlain, TextBoxKind::RichPlain), input, asIs, "a rich-edit box");
    roundTrip(TextBox(&boxes.code, TextBoxKind::RichPlain), input, asIs, "a code box");
    roundTrip(TextBox(&boxes.memo, TextBoxKind::Memo), input, asIs, "a memo");
    roundTrip(TextBox(&boxes.richFormatted, TextBoxKind::RichFormatted), input, asFormatted, "a formatted box", true);
    return 0;
}
