#pragma once

#include <QString>

namespace vantrel {

// Whether a text is a Rich Text Format document ("{\rtf" at its start).
bool looksLikeRtf(const QString &text);

// The plain text of a Rich Text Format document: paragraphs become line breaks (CR LF), \'hh and
// \uN become their characters, \tab a tab; font, colour, style and info groups and \* destinations
// are skipped. Unknown control words are dropped.
QString rtfToPlainText(const QString &rtf);

} // namespace vantrel
