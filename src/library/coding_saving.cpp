/*
 * Tells whether a name is taken, and saves a coding as two files followed by a list entry. The
 * name is checked before a path is built from it, and the entry comes last, so an exception from
 * either save leaves the list untouched.
 */
#include "coding_saving.h"

#include "coding_catalog.h"
#include "coding_files.h"

#include "platform/errors.h"
#include "platform/name_list_model.h"
#include "storage/text_holder.h"

#include <QFileInfo>

namespace vantrel {

bool codingExists(const CodingCatalog &catalog, const CodingPlace &place, const QString &name)
{
    // The file test also catches a code file that no entry names.
    return catalog.list(place.listPosition).indexOf(name) >= 0 ||
           QFileInfo::exists(codeFilePath(catalog.homeFolder(), place.folder, name));
}

void saveCoding(CodingCatalog &catalog, const CodingPlace &place, const QString &name, const TextBox &code,
                const TextBox &description, Dialogs &dialogs)
{
    if (const QString problem = codingNameProblem(name); !problem.isEmpty())
        throw Error(problem);
    const QString home = catalog.homeFolder();
    const bool listed = catalog.list(place.listPosition).indexOf(name) >= 0;
    code.save(codeFilePath(home, place.folder, name), &dialogs);
    description.save(descriptionFilePath(home, place.folder, name), &dialogs);
    if (!listed)
        catalog.add(place.listPosition, name);
}

} // namespace vantrel
