#include "build_message.h"

#include <QRegularExpression>

#include <algorithm>

namespace vantrel {

namespace {

// "file:12: ..." and "file:12:5: ...", the file possibly starting with a drive letter.
const QRegularExpression &colonForm()
{
    static const QRegularExpression form(QStringLiteral(R"(^((?:[A-Za-z]:)?[^:]+):(\d+):(?:(\d+):)?(?:\s(.*))?$)"));
    return form;
}

// "file(12): ..." and "file(12,5) : ..."
const QRegularExpression &parenthesisForm()
{
    static const QRegularExpression form(QStringLiteral(R"(^(.+?)\((\d+)(?:,(\d+))?\)\s*:(?:\s*(.*))?$)"));
    return form;
}

// What gcc writes before the files an error was included from.
const QString IncludedFrom = QStringLiteral("In file included from ");
const QString AlsoFrom = QStringLiteral("from ");

// A file name as compilers write it: no blanks at its ends, none of the characters that no path
// holds, a colon only after a drive letter, and a folder, an extension or a makefile's name, so
// that "at 12:30:45" is no file.
bool looksLikeFile(const QString &file)
{
    if (file.isEmpty() || file.front().isSpace() || file.back().isSpace())
        return false;
    for (qsizetype i = 0; i < file.size(); ++i) {
        const QChar c = file[i];
        if (c == u':' && !(i == 1 && file[0].isLetter()))
            return false;
        if (c == u'"' || c == u'<' || c == u'>' || c == u'|' || c == u'*' || c == u'?' || c < u' ')
            return false;
    }
    const qsizetype lastSeparator = std::max(file.lastIndexOf(u'/'), file.lastIndexOf(u'\\'));
    const QString name = file.mid(lastSeparator + 1);
    if (name.isEmpty())
        return false;
    return lastSeparator >= 0 || name.contains(u'.') || name.compare(u"makefile", Qt::CaseInsensitive) == 0;
}

BuildSeverity severityOf(QStringView text)
{
    const QStringView word = text.trimmed();
    if (word.startsWith(u"warning", Qt::CaseInsensitive))
        return BuildSeverity::Warning;
    if (word.startsWith(u"note", Qt::CaseInsensitive))
        return BuildSeverity::Note;
    return BuildSeverity::Error;
}

} // namespace

std::optional<BuildMessage> parseBuildMessage(QStringView line)
{
    QString text = line.toString();
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    // The files an error came through are places too, shown as notes: "In file included from
    // a.h:2," and "                 from main.c:3:".
    bool inclusion = false;
    if (text.startsWith(IncludedFrom)) {
        text.remove(0, IncludedFrom.size());
        inclusion = true;
    } else if (!text.isEmpty() && text.front().isSpace() && text.trimmed().startsWith(AlsoFrom)) {
        text = text.trimmed().mid(AlsoFrom.size());
        inclusion = true;
    }
    if (inclusion && text.endsWith(u','))
        text.back() = u':';

    // The colon form first: the message after "file:12:" may itself hold "(1):".
    for (const QRegularExpression *form : {&colonForm(), &parenthesisForm()}) {
        const QRegularExpressionMatch match = form->match(text);
        if (!match.hasMatch() || !looksLikeFile(match.captured(1)))
            continue;
        BuildMessage message;
        message.file = match.captured(1);
        message.line = match.captured(2).toInt();
        if (message.line <= 0)
            continue;
        message.column = match.captured(3).toInt();
        message.severity = inclusion ? BuildSeverity::Note : severityOf(match.captured(4));
        return message;
    }
    return std::nullopt;
}

} // namespace vantrel
