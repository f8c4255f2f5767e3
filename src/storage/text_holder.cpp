#include "text_holder.h"

#include "file_io.h"
#include "rtf_reader.h"
#include "text_codec.h"

#include "platform/errors.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iterator>

namespace vantrel {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString upToFirstNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// Every lone CR and lone LF becomes CR LF.
QString withCrLfBreaks(const QString &text)
{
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

QChar fromStandIn(QChar c)
{
    const char16_t unit = c.unicode();
    return unit >= StandIn && unit < StandIn + std::size(DocumentBreaks) ? QChar(DocumentBreaks[unit - StandIn]) : c;
}

bool endsWithBreak(const QString &text) { return text.endsWith(u'\n') || text.endsWith(u'\r'); }

QString readTextFile(const QString &path)
{
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        throw cannotOpenFile(path);
    return decodeText(*bytes);
}

void writeTextFile(const QString &path, const QString &text)
{
    if (!writeWholeFile(path, encodeText(text)))
        throw cannotCreateFile(path);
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
    const QString text = upToFirstNul(wholeText);
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList &lines) { return joinEachFollowedBy(lines, CrLf); }

QString TextBox::heldText() const
{
    // One pass: QString::replace with a longer replacement moves the rest of the text again for
    // every block of matches, which grows with the square of the size for large files.
    const QString raw = edit_->document()->toRawText();
    auto isBreak = [](QChar c) { return c == QChar::ParagraphSeparator || c == QChar::LineSeparator; };
    auto isSpecial = [&](QChar c) { return isBreak(c) || c.isLowSurrogate(); };
    const qsizetype breaks = std::count_if(raw.cbegin(), raw.cend(), isSpecial);
    if (breaks == 0)
        return raw;
    QString text;
    text.reserve(raw.size() + breaks);
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (!isSpecial(c) || (c.isLowSurrogate() && i > 0 && raw.at(i - 1).isHighSurrogate()))
            continue;
        text.append(QStringView(raw).sliced(start, i - start));
        if (isBreak(c))
            text.append(CrLf);
        else
            text.append(fromStandIn(c));
        start = i + 1;
    }
    text.append(QStringView(raw).sliced(start));
    return text;
}

QStringList TextBox::lines() const { return splitLines(heldText()); }

QString TextBox::text() const
{
    if (kind_ == TextBoxKind::Memo)
        return heldText();
    return joinLines(lines());
}

void TextBox::hold(const QString &crlfText) { edit_->setPlainText(toParagraphs(crlfText)); }

void TextBox::setText(const QString &text)
{
    if (kind_ == TextBoxKind::Memo) {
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
    QTextCursor cursor(edit_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toParagraphs(piece));
}

void TextBox::assignLines(const QStringList &lines)
{
    // Straight into the widget's paragraph form; breaks inside a line still split it.
    QString paragraphs = joinEachFollowedBy(lines, u"\n");
    if (paragraphs.contains(u'\r') || std::any_of(paragraphs.cbegin(), paragraphs.cend(), isDocumentBreak))
        paragraphs = toParagraphs(paragraphs);
    edit_->setPlainText(paragraphs);
}

void TextBox::clear() { edit_->clear(); }

void TextBox::load(const QString &path)
{
    QString text = readTextFile(path);
    if (kind_ == TextBoxKind::RichFormatted && looksLikeRtf(text))
        text = rtfToPlainText(text);
    hold(withCrLfBreaks(text));
}

void TextBox::save(const QString &path) const
{
    const QString held = heldText();
    writeTextFile(path, kind_ == TextBoxKind::Memo ? upToFirstNul(held) : held);
}

QStringList ListHolder::items() const
{
    QStringList items;
    items.reserve(list_->count());
    for (int i = 0; i < list_->count(); ++i)
        items.append(list_->item(i)->text());
    return items;
}

void ListHolder::add(const QString &item) { list_->addItem(item); }

void ListHolder::assignLines(const QStringList &items)
{
    list_->clear();
    list_->addItems(items);
}

void ListHolder::load(const QString &path) { setText(readTextFile(path)); }

void ListHolder::save(const QString &path) const { writeTextFile(path, upToFirstNul(text())); }

} // namespace vantrel
