/*
 * Matches a typed word against the names in the catalogue's lists and reads the text of one chosen
 * coding. codingChoices looks at names alone and opens no file, so it also offers codings whose
 * files are missing. codingSummary and codingCode then take one of its choices and read that
 * coding's file again on each call.
 */
#include "coding_completion.h"

#include "coding_catalog.h"
#include "coding_files.h"
#include "coding_types.h"

#include "platform/errors.h"
#include "platform/name_list_model.h"
#include "storage/file_io.h"
#include "storage/text_codec.h"
#include "storage/text_holder.h"

#include <algorithm>

namespace vantrel {

namespace {
// A file's text as the boxes read it, without its byte-order mark.
QString fileText(const QByteArray &bytes)
{
    const FileForm form = fileForm(bytes);
    return decodeText(textBytes(bytes, form), form.encoding);
}
} // namespace

std::vector<CodingChoice> codingChoices(const CodingCatalog &catalog, const QString &word, int limit)
{
    struct Found {
        bool starts;
        CodingChoice choice;
    };
    std::vector<Found> found;
    for (int position = 0; position < CodingTypeCount; ++position) {
        const NameListModel &list = catalog.list(position);
        for (int row = 0; row < list.count(); ++row) {
            QString name = list.text(row);
            // An empty word is found at 0, which puts every name in the group that starts with it.
            const qsizetype at = name.indexOf(word, 0, Qt::CaseInsensitive);
            if (at >= 0)
                found.push_back({at == 0, {position, std::move(name)}});
        }
    }
    // For "sort", "Sorter" comes before "BubbleSort". Names that are equal but for case within one
    // type keep their list order, because the sort is stable.
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        if (a.starts != b.starts)
            return a.starts;
        const int byName = a.choice.name.compare(b.choice.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        return a.choice.position < b.choice.position;
    });
    std::vector<CodingChoice> choices;
    for (Found &one : found) {
        // The limit applies after sorting, so what it drops are the last matches in the order,
        // whichever list they came from.
        if (int(choices.size()) >= limit)
            break;
        choices.push_back(std::move(one.choice));
    }
    return choices;
}

QString codingSummary(const QString &home, const CodingChoice &choice)
{
    const std::optional<QByteArray> bytes =
        readWholeFile(descriptionFilePath(home, codingTypeName(choice.position), choice.name));
    if (!bytes)
        return {};
    // Blank lines are passed over; a description of nothing but blank lines gives the same empty
    // text as a missing one.
    for (const QString &line : splitLines(fileText(*bytes)))
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    return {};
}

QString codingCode(const QString &home, const CodingChoice &choice)
{
    const QString path = codeFilePath(home, codingTypeName(choice.position), choice.name);
    const std::optional<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        throw Error(QStringLiteral("Cannot open file %1").arg(path));
    return splitLines(fileText(*bytes)).join(CrLf);
}

} // namespace vantrel
