#pragma once

#include <QString>

#include <vector>

namespace vantrel {

class CodingCatalog;

// One coding offered by completion: its type's position 0..6 and its name.
struct CodingChoice {
    int position = 0;
    QString name;
    bool operator==(const CodingChoice &) const = default;
};

// The codings of the catalogue's seven lists whose names match a word, letter case ignored: those
// that start with it first, then those that contain it; each group by name, then by type. An empty
// word matches every name. At most limit of them.
std::vector<CodingChoice> codingChoices(const CodingCatalog &catalog, const QString &word, int limit = 200);

// The first line of a coding's description, or an empty text when it has none.
QString codingSummary(const QString &home, const CodingChoice &choice);

// The lines of a coding's code file joined by CR LF, without a final line break: what "Insert at
// Cursor" puts in. Raises "Cannot open file %s" when the file cannot be read.
QString codingCode(const QString &home, const CodingChoice &choice);

} // namespace vantrel
