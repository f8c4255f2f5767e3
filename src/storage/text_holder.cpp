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

namespace vantrel {

namespace {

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

// The widget's own form: one paragraph per line, separated by LF.
QString toParagraphs(const QString &text)
{
    QString result = text;
    result.replace(CrLf, QStringLiteral("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

bool endsWithBreak(const QString &text) { return text.endsWith(u'\n') || text.endsWith(u'\r'); }

QString readTextFile(const QString &path)
{
    QString reason;
    const std::optional<QByteArray> bytes = readWholeFile(path, &reason);
    if (!bytes)
        throw cannotOpenFile(path, reason);
    return decodeText(*bytes);
}

void writeTextFile(const QString &path, const QString &text)
{
    QString reason;
    if (!writeWholeFile(path, encodeText(text), &reason))
        throw cannotCreateFile(path, reason);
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
    const qsizetype breaks = std::count_if(raw.cbegin(), raw.cend(), isBreak);
    if (breaks == 0)
        return raw;
    QString text;
    text.reserve(raw.size() + breaks);
    qsizetype start = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (!isBreak(raw.at(i)))
            continue;
        text.append(QStringView(raw).sliced(start, i - start));
        text.append(CrLf);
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
    if (paragraphs.contains(u'\r'))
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

} // namespace vantrel
