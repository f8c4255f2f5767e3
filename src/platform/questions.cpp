#include "questions.h"

#include "dialogs.h"

#include <QFileInfo>

namespace vantrel {

Answer askSaveChanges(Dialogs &dialogs, QWidget *parent)
{
    return dialogs.message(parent, QStringLiteral("Save Changes?"), confirmationCaption(), MessageButtons::YesNoCancel,
                           MessageIcon::Question);
}

bool mayReplaceFile(Dialogs &dialogs, QWidget *parent, const QString &path)
{
    const QFileInfo file(path);
    // A link that points nowhere is still a name the write would go through.
    if (!file.exists() && !file.isSymLink())
        return true;
    return dialogs.message(parent, QStringLiteral("%1 already exists. Replace it?").arg(path), confirmationCaption(),
                           MessageButtons::YesNo, MessageIcon::Question) == Answer::Yes;
}

} // namespace vantrel
