#include "recovery_offer.h"

#include "main_window.h"
#include "window_set.h"

#include "platform/dialogs.h"
#include "platform/guard.h"
#include "project/edit_file_window.h"
#include "project/project_opening.h"
#include "storage/file_io.h"
#include "storage/recovery_copy.h"
#include "storage/recovery_session.h"

#include <QFile>

#include <algorithm>

namespace vantrel {

namespace {

struct FoundCopy {
    QString file;
    RecoveryCopy copy;
};

void recover(WindowSet &windows, const RecoveryCopy &copy)
{
    MainWindow &main = *windows.mainWindow();
    if (copy.box == RecoveredBox::FileEditor) {
        windows.window<EditFileWindow>().takeRecoveredText(copy.path, copy.text, copy.form);
    } else {
        if (!copy.project.isEmpty() && isProjectFolder(copy.project))
            openProject(windows, main, existingProjectOpening(copy.project));
        main.documents().takeRecoveredText(copy.path, copy.text, copy.form);
    }
    main.writeRecoveryCopiesNow(); // this run's own copy first: the old one goes next
}

// Out of the way of every later start: in the trash, or else renamed to a name no start offers.
void decline(const QString &file)
{
    if (!QFile::moveToTrash(file))
        QFile::rename(file, file + QStringLiteral(".declined"));
}

} // namespace

QString recoveryQuestion(const RecoveryCopy &copy)
{
    const QString what = !copy.path.isEmpty()               ? copy.path
                         : copy.box == RecoveredBox::Editor ? QStringLiteral("a new C file")
                                                            : QStringLiteral("a new file in Edit a file");
    return QStringLiteral("Vantrel found changes to %1 that were not saved (%2). Recover them?")
        .arg(what, copy.madeAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void offerRecoveredChanges(WindowSet &windows)
{
    MainWindow &main = *windows.mainWindow();
    // The ended runs stay held while they are offered, so that a copy starting now offers none.
    std::vector<LeftRun> runs = main.recovery().takeLeftRuns();
    std::vector<FoundCopy> found;
    for (const LeftRun &run : runs)
        for (const QString &file : run.copies)
            if (const std::optional<QByteArray> bytes = readWholeFile(file))
                if (std::optional<RecoveryCopy> copy = readRecoveryCopy(*bytes))
                    found.push_back({file, std::move(*copy)});
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundCopy &a, const FoundCopy &b) { return a.copy.madeAt < b.copy.madeAt; });
    Dialogs &dialogs = windows.dialogs();
    for (const FoundCopy &each : found) {
        const Answer answer = dialogs.message(&main, recoveryQuestion(each.copy), confirmationCaption(),
                                              MessageButtons::YesNo, MessageIcon::Question);
        if (answer != Answer::Yes) {
            decline(each.file);
            continue;
        }
        // A failure is shown and the copy stays for the next start; the other copies are still offered.
        bool recovered = false;
        runGuarded(dialogs, [&] {
            recover(windows, each.copy);
            recovered = true;
        });
        if (recovered)
            QFile::remove(each.file);
    }
}

} // namespace vantrel
