// Loading a file into each kind of box and saving it again. A file read and saved with no edit comes
// back byte for byte, whatever its encoding (UTF-8, Windows-1252, UTF-16 with or without its
// byte-order mark), its line breaks (CR LF, LF, CR, mixed, none) and its NUL bytes; only a plain-text
// box ends its text at a NUL, and a description box reads RTF as new text. Where a file does not come back,
// a second load and save gives the same bytes as the first. A code box, which is filled from the
// file's bytes, holds the file's decoded text with CR LF breaks and without the byte-order mark; a
// line put at its top is saved in the file's form before the file's own bytes.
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
    QPlainTextEdit linesBox, descriptionBox, plainTextBox;
    CodeBox code{CodeLanguage::C};
};

Holders &holders()
{
    fuzz::ensureApplication();
    static Holders *made = new Holders;
    return *made;
}

// Loads the input file into a holder and saves it; returns the saved bytes.
template <class Holder>
QByteArray loadAndSave(Holder &&holder, const QString &from, const QString &to)
{
    holder.load(from);
    holder.save(to);
    return fuzz::takeFile(to);
}

// The first save gives the file's own bytes when they are expected back; a second load and save of
// what was saved gives the same again, unless the file was told to be UTF-16 by its NUL bytes alone
// and the save changed it: a text cut short at a NUL can be told otherwise.
template <class Holder>
void roundTrip(Holder &&holder, const QByteArray &input, bool comesBack, bool toldByNuls, const char *kind,
               bool readsRtf = false)
{
    const QString in = fuzz::scratchPath(QStringLiteral("in"));
    const QString out = fuzz::scratchPath(QStringLiteral("out"));
    const QString again = fuzz::scratchPath(QStringLiteral("again"));
    fuzz::putFile(in, input);
    const QByteArray saved = loadAndSave(holder, in, out);
    if (comesBack && saved != input)
        fuzz::fail("a file read and saved with no edit did not come back byte for byte from",
                   QString::fromLatin1(kind));
    // Text that reads as RTF in a formatted box is not read as it stands.
    if ((readsRtf && looksLikeRtf(decodeText(saved))) || (toldByNuls && saved != input))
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

// A line put at the top of a code box that holds the file: saved, it is the one change. A file of
// one kind of break has the line's break written as that kind before its own bytes; in a file of
// mixed breaks the new break is CR LF and every other is the file's, wherever the line went.
void lineAtTheTop(CodeBox &code, const QByteArray &input, const FileForm &form)
{
    const QString out = fuzz::scratchPath(QStringLiteral("edited"));
    const QString line = QStringLiteral("x") + CrLf;
    code.insertAt(line, 0, 0);
    TextBox(&code, TextBoxKind::Code).save(out);
    const QByteArray saved = fuzz::takeFile(out);
    const QByteArrayView text = textBytes(input, form);
    const QByteArray mark = input.first(input.size() - text.size());
    if (form.breaks != LineBreaks::Mixed) {
        fuzz::check(saved == mark + fileBytes(line, {form.encoding, false, form.breaks}).value() + text.toByteArray(),
                    "a line put at the top changed more than that line");
        return;
    }
    const qsizetype lineSize = fileBytes(line, {form.encoding, false, LineBreaks::CrLf})->size();
    fuzz::check(saved.startsWith(mark) && saved.size() == input.size() + lineSize &&
                    crLfUtf8(textBytes(saved, form).toByteArray(), form.encoding) == code.heldUtf8(),
                "a line put at the top of a file of mixed breaks changed more than that line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Holders &boxes = holders();
    const QByteArray input = fuzz::bytesOf(data, size);
    const FileForm form = fileForm(input);
    // The boxes refuse a file that starts as UTF-16 but is not whole UTF-16.
    if (startsWithUtf16Mark(input) && !form.byteOrderMark)
        return 0;
    const QString text = decodeText(textBytes(input, form), form.encoding);
    const QString in = fuzz::scratchPath(QStringLiteral("in"));
    fuzz::putFile(in, input);
    TextBox(&boxes.code, TextBoxKind::Code).load(in);
    fuzz::check(boxes.code.heldUtf8() == withCrLfBreaks(text).toUtf8(),
                "a code box does not hold the file's text with CR LF breaks");
    lineAtTheTop(boxes.code, input, form);

    const bool noNul = !text.contains(QChar(u'\0'));
    const bool toldByNuls = !form.byteOrderMark && (form.encoding == TextEncoding::Utf16LittleEndian ||
                                                    form.encoding == TextEncoding::Utf16BigEndian);
    roundTrip(TextBox(&boxes.code, TextBoxKind::Code), input, true, toldByNuls, "a code box");
    roundTrip(TextBox(&boxes.linesBox, TextBoxKind::Code), input, noNul, toldByNuls, "a plain box of code");
    roundTrip(TextBox(&boxes.plainTextBox, TextBoxKind::PlainText), input, noNul, toldByNuls, "a plain-text box");
    roundTrip(TextBox(&boxes.descriptionBox, TextBoxKind::RtfDescription), input, noNul && !looksLikeRtf(text),
              toldByNuls, "a description box", true);
    return 0;
}
