#include "text_holder.h"

#include "file_io.h"
#include "rtf_reader.h"
#include "text_codec.h"

#include "platform/code_box.h"
#include "platform/dialogs.h"
#include "platform/errors.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <iterator>

namespace vantrel {

namespace {

// The form of a box's file, kept with the box's widget so that a save writes the text back so; and
// the file's bytes when its line breaks are mixed, whose breaks the text no longer tells.
constexpr char FormProperty[] = "vantrelFileForm";
constexpr char FileBytesProperty[] = "vantrelFileBytes";

// A form as one number: the encoding, the byte-order mark and the line breaks.
int packed(const FileForm &form)
{
    return int(form.encoding) | (form.byteOrderMark ? 0x10 : 0) | int(form.breaks) << 8;
}

FileForm unpacked(int packed) { return {TextEncoding(packed & 0xF), (packed & 0x10) != 0, LineBreaks(packed >> 8)}; }

QString upToFirstNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Whether a text has a line break that is not CR LF.
bool hasLoneBreak(QStringView text)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n')
            return true;
        if (c == u'\r') {
            if (i + 1 == size || text.at(i + 1) != u'\n')
                return true;
            ++i;
        }
    }
    return false;
}

// Every lone CR and lone LF becomes CR LF.
QString withCrLfBreaks(const QString &text)
{
    // Files with CR LF breaks throughout, the usual case, are taken as they are.
    if (!hasLoneBreak(text))
        return text;
    QString result;
    result.reserve(text.size() + text.size() / 32);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            result += CrLf;
            if (i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            result += CrLf;
        } else {
            result += c;
        }
    }
    return result;
}

// Characters that the widget's document would take as line, paragraph or frame breaks. Inside the
// widget each is held as a lone low surrogate, which no decoded file text can contain, and is given
// back when the text is read, so a file holding them is saved with them. A line separator typed
// in the box (Shift+Return) is a line break like any other.
constexpr char16_t DocumentBreaks[] = {0x2028, 0x2029, 0xFDD0, 0xFDD1};
constexpr char16_t StandIn = 0xDC00;

bool isDocumentBreak(QChar c)
{
    return std::find(std::begin(DocumentBreaks), std::end(DocumentBreaks), c.unicode()) != std::end(DocumentBreaks);
}

// The widget's own form: one paragraph per line, separated by LF.
QString toParagraphs(const QString &text)
{
    QString result = text;
    result.replace(CrLf, QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    if (std::any_of(result.cbegin(), result.cend(), isDocumentBreak))
        for (QChar &c : result)
            for (size_t i = 0; i < std::size(DocumentBreaks); ++i)
                if (c.unicode() == DocumentBreaks[i])
                    c = QChar(char16_t(StandIn + i));
    return result;
}

// Appends a piece of the widget's text with every stand-in given back as the character it holds.
// A low surrogate after a high one is half of a character beyond 16 bits, not a stand-in.
void appendRestored(QString &out, QStringView piece)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char16_t unit = piece[i].unicode();
        if (unit < StandIn || unit >= StandIn + std::size(DocumentBreaks) || (i > 0 && piece[i - 1].isHighSurrogate()))
            continue;
        out.append(piece.sliced(start, i - start));
        out.append(QChar(DocumentBreaks[unit - StandIn]));
        start = i + 1;
    }
    out.append(piece.sliced(start));
}

// Calls visit with each line of a text (a QStringView or UTF-8 bytes) split at every CR LF, lone
// CR and lone LF; a final line break adds no empty line.
template <typename View, typename Visit>
void forEachLine(View text, Visit visit)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        visit(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        visit(text.sliced(start));
}

bool endsWithBreak(const QString &text) { return text.endsWith(u'\n') || text.endsWith(u'\r'); }

QByteArray readFileBytes(const QString &path)
{
    QString reason;
    std::optional<QByteArray> bytes = readWholeFile(path, &reason);
    if (!bytes)
        throw cannotOpenFile(path, reason);
    return std::move(*bytes);
}

QString joinEachFollowedBy(const QStringList &lines, QStringView end)
{
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size() + end.size();
    QString text;
    text.reserve(length);
    for (const QString &line : lines) {
        text += line;
        text += end;
    }
    return text;
}

} // namespace

QStringList splitLines(const QString &wholeText)
{
    QStringList lines;
    forEachLine(QStringView(upToFirstNul(wholeText)), [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

std::vector<QByteArrayView> splitUtf8Lines(QByteArrayView text)
{
    const qsizetype nul = text.indexOf('\0');
    std::vector<QByteArrayView> lines;
    forEachLine(nul < 0 ? text : text.first(nul), [&](QByteArrayView line) { lines.push_back(line); });
    return lines;
}

QString joinLines(const QStringList &lines) { return joinEachFollowedBy(lines, CrLf); }

QString TextBox::heldText() const
{
    if (code_)
        return code_->heldText();
    // One pass, each piece appended once: QString::replace with a longer replacement moves the
    // rest of the text again for every block of matches, which grows with the square of the size.
    const QString raw = edit_->document()->toRawText();
    const auto special = [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c.isLowSurrogate();
    };
    if (std::none_of(raw.cbegin(), raw.cend(), special))
        return raw;
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != QChar::ParagraphSeparator && raw.at(i) != QChar::LineSeparator)
            continue;
        appendRestored(text, QStringView(raw).sliced(start, i - start));
        text.append(CrLf);
        start = i + 1;
    }
    appendRestored(text, QStringView(raw).sliced(start));
    return text;
}

QStringList TextBox::lines() const
{
    if (code_)
        return splitLines(code_->heldText());
    // Straight from the widget's text, without building heldText() first: the pieces between its
    // breaks, up to the first NUL character, and no empty piece after a final break.
    const QString raw = edit_->document()->toRawText();
    const qsizetype nul = raw.indexOf(QChar(u'\0'));
    const QStringView text = nul < 0 ? QStringView(raw) : QStringView(raw).first(nul);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar::ParagraphSeparator && text[i] != QChar::LineSeparator)
            continue;
        if (i == text.size() && start == i)
            break;
        QString line;
        appendRestored(line, text.sliced(start, i - start));
        lines.append(std::move(line));
        start = i + 1;
    }
    return lines;
}

QString TextBox::text() const
{
    if (kind_ == TextBoxKind::PlainText)
        return heldText();
    return joinLines(lines());
}

void TextBox::hold(const QString &crlfText)
{
    forgetForm();
    if (code_)
        code_->replaceText(crlfText);
    else
        edit_->setPlainText(toParagraphs(crlfText));
}

void TextBox::setText(const QString &text)
{
    if (kind_ == TextBoxKind::PlainText) {
        const QString held = withCrLfBreaks(text);
        if (held != heldText())
            hold(held);
        return;
    }
    assignLines(splitLines(text));
}

void TextBox::add(const QString &string)
{
    const QString held = heldText();
    const QString piece = held.isEmpty() || endsWithBreak(held) ? string + CrLf : CrLf + string;
    if (code_) {
        code_->appendText(withCrLfBreaks(piece));
        return;
    }
    QTextCursor cursor(edit_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toParagraphs(piece));
}

void TextBox::assignLines(const QStringList &lines)
{
    if (code_) {
        hold(withCrLfBreaks(joinLines(lines)));
        return;
    }
    // Straight into the widget's paragraph form; breaks inside a line still split it.
    QString paragraphs = joinEachFollowedBy(lines, u"\n");
    if (paragraphs.contains(u'\r') || std::any_of(paragraphs.cbegin(), paragraphs.cend(), isDocumentBreak))
        paragraphs = toParagraphs(paragraphs);
    forgetForm();
    edit_->setPlainText(paragraphs);
}

void TextBox::clear()
{
    forgetForm();
    if (code_)
        code_->clear();
    else
        edit_->clear();
}

QWidget *TextBox::widget() const
{
    if (code_)
        return code_;
    return edit_;
}

FileForm TextBox::form() const
{
    const QVariant held = widget()->property(FormProperty);
    return held.isValid() ? unpacked(held.toInt()) : FileForm();
}

void TextBox::rememberForm(const FileForm &form, const QByteArray &fileBytes) const
{
    widget()->setProperty(FormProperty, packed(form));
    widget()->setProperty(FileBytesProperty, form.breaks == LineBreaks::Mixed ? QVariant(fileBytes) : QVariant());
}

void TextBox::adoptForm(const FileForm &form) const { rememberForm(form); }

void TextBox::forgetForm() const
{
    widget()->setProperty(FormProperty, QVariant());
    widget()->setProperty(FileBytesProperty, QVariant());
}

bool TextBox::holdsNewText() const { return !widget()->property(FormProperty).isValid(); }

void TextBox::load(const QString &path)
{
    QByteArray bytes = readFileBytes(path);
    const FileForm read = fileForm(bytes);
    if (startsWithUtf16Mark(bytes) && !read.byteOrderMark)
        throw cannotOpenFile(path, QStringLiteral("It starts as UTF-16 text but is not whole UTF-16"));
    // Only a file with mixed breaks is kept: of any other the text and its form tell every byte.
    const QByteArray kept = read.breaks == LineBreaks::Mixed ? bytes : QByteArray();
    // The byte-order mark is the encoding's, not the text's: the box never holds it.
    if (read.byteOrderMark)
        bytes.remove(0, bytes.size() - textBytes(bytes, read).size());
    // A code box holds UTF-8 with CR LF breaks: the file's bytes are made so byte by byte, and a
    // UTF-8 file with CR LF breaks goes in as it is.
    if (code_ && kind_ != TextBoxKind::RtfDescription) {
        const QByteArray held = crLfUtf8(bytes, read.encoding);
        bytes.clear(); // the file's bytes go before the box makes its own copy
        code_->replaceUtf8(held);
        rememberForm(read, kept);
        return;
    }
    QString text = decodeText(bytes, read.encoding);
    // Text taken out of RTF is new plain text, not the file's, and is saved as any new text is.
    const bool fromRtf = kind_ == TextBoxKind::RtfDescription && looksLikeRtf(text);
    if (fromRtf)
        text = rtfToPlainText(text);
    hold(withCrLfBreaks(text));
    if (!fromRtf)
        rememberForm(read, kept);
}

void TextBox::save(const QString &path, Dialogs *dialogs) const
{
    FileForm form = this->form();
    // New text goes in the kit's code page, Windows-1252, when every character fits.
    const bool newText = holdsNewText();
    if (newText)
        form.encoding = TextEncoding::Windows1252;
    // A code box's UTF-8 goes to the file without a text in between.
    if (form.encoding == TextEncoding::Utf8 && form.breaks != LineBreaks::Mixed && code_ &&
        kind_ != TextBoxKind::PlainText) {
        writeFileOrRaise(path, utf8FileBytes(code_->heldUtf8(), form));
        return;
    }
    const QString held = heldText();
    QString text = kind_ == TextBoxKind::PlainText ? upToFirstNul(held) : held;
    if (form.breaks == LineBreaks::Mixed) {
        const QByteArray file = widget()->property(FileBytesProperty).toByteArray();
        text = withBreaksOf(decodeText(textBytes(file, form), form.encoding), text);
    }
    std::optional<QByteArray> bytes = fileBytes(text, form);
    if (!bytes) {
        // Asked once: agreed, the file is UTF-8 from now on, its line breaks as they were. New text
        // with no one to ask is UTF-8, as it was typed.
        const QString why =
            newText ? QStringLiteral("The text holds characters that Windows-1252, the kit's code page, cannot hold")
                    : QStringLiteral("The text was read as %1, which cannot hold every character now in it")
                          .arg(encodingName(form.encoding));
        if (!dialogs && !newText)
            throw cannotCreateFile(path, why);
        const QString question = QStringLiteral("%1. Save %2 as UTF-8?").arg(why, path);
        if (dialogs && dialogs->message(widget()->window(), question, confirmationCaption(), MessageButtons::YesNo,
                                        MessageIcon::Question) != Answer::Yes)
            abortSilently();
        form.encoding = TextEncoding::Utf8;
        form.byteOrderMark = false;
        bytes = fileBytes(text, form);
        // The file as written is what later saves keep the breaks of.
        rememberForm(form, *bytes);
    }
    writeFileOrRaise(path, *bytes);
}

} // namespace vantrel
