/*
 * Builds the Help menu and answers its two items. Choosing the guide searches a list of folders at
 * that moment, takes the first match and hands it to the desktop; a missing guide or a failed
 * opening is raised as an Error with advice in its detail. The search starts from the running
 * program's folder and may go on to the build and source folders fixed at compile time. The menu's
 * handlers keep references to the library and the forms, so both must outlive the items.
 */
#include "help_menu.h"

#include "library/coding_library.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/shell.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace vantrel {

namespace {

// The order is a preference within one folder only: findUserGuide tries all these names in a place
// before it goes on, so a README.md in an earlier place wins over a user-guide.html in a later
// one.
const QStringList GuideNames = {QStringLiteral("user-guide.html"), QStringLiteral("user-guide.md"),
                                QStringLiteral("README.md")};

// Resolves symbolic links, so that two routes to one folder compare equal. canonicalFilePath() is
// empty for a path that does not exist; the cleaned absolute path is used then.
QString canonical(const QString &folder)
{
    const QFileInfo info(folder);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

bool isInside(const QString &folder, const QString &parent)
{
    if (parent.isEmpty())
        return false;
    const QString inner = canonical(folder);
    const QString outer = canonical(parent);
    // The added slash keeps neighbours apart: /work/build-old starts with /work/build but is not
    // inside it.
    return inner == outer || inner.startsWith(outer + u'/');
}

QString firstGuideIn(const QString &folder)
{
    for (const QString &name : GuideNames) {
        const QString path = QDir::cleanPath(folder + u'/' + name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void openUserGuide(Forms &forms)
{
    const QString guide = findUserGuide(QCoreApplication::applicationDirPath(), QStringLiteral(VANTREL_BUILD_DIR),
                                        QStringLiteral(VANTREL_SOURCE_DIR));
    if (guide.isEmpty())
        throw Error(QStringLiteral("The user guide is not installed"),
                    QStringLiteral("It belongs in share/doc/vantrel beside the program's installation."));
    if (!forms.shell().open(guide, ShowNormal))
        throw Error(QStringLiteral("The desktop could not open the user guide %1").arg(guide),
                    guide.endsWith(QLatin1String(".html"))
                        ? QStringLiteral("Open that file in a web browser.")
                        : QStringLiteral("Open that file in a text editor or a Markdown viewer."));
}

} // namespace

QString findUserGuide(const QString &programFolder, const QString &buildFolder, const QString &sourceFolder)
{
    // For /opt/v/bin the first entry gives /opt/v/share/doc/vantrel; for /opt/v/libexec/vantrel
    // the second one does. firstGuideIn cleans the ".." away.
    QStringList places = {programFolder + QStringLiteral("/../share/doc/vantrel"),
                          programFolder + QStringLiteral("/../../share/doc/vantrel")};
    // A program in its build folder has no installed guide; the one beside it is current.
    if (isInside(programFolder, buildFolder))
        places << buildFolder + QStringLiteral("/docs") << sourceFolder + QStringLiteral("/docs") << sourceFolder;
    for (const QString &place : places) {
        const QString guide = firstGuideIn(place);
        if (!guide.isEmpty())
            return guide;
    }
    return {};
}

QString aboutText(const QString &libraryFolder)
{
    // One arg() call with three values fills the places in a single pass, so a folder name that
    // contains "%1" is shown as it is.
    return QStringLiteral("Vantrel %1\n\nA workbench for C programs of the Cybiko handheld.\n\nLicence: %2\n\n"
                          "Coding library in use: %3")
        .arg(QStringLiteral(VANTREL_VERSION), QStringLiteral(VANTREL_LICENSE), libraryFolder);
}

void addHelpMenu(QMenuBar *bar, QWidget *mainWindow, const CodingLibrary &library, Forms &forms)
{
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction *guide = help->addAction(QStringLiteral("&User Guide"));
    guide->setObjectName(QStringLiteral("userGuideItem"));
    guide->setShortcut(QKeySequence::HelpContents);
    QAction *about = help->addAction(QStringLiteral("&About Vantrel"));
    about->setObjectName(QStringLiteral("aboutItem"));
    for (QAction *item : {guide, about})
        item->setParent(mainWindow); // reachable by name from the window, as the other items

    Dialogs &dialogs = forms.dialogs();
    connectGuarded(dialogs, guide, &QAction::triggered, mainWindow, [&forms] { openUserGuide(forms); });
    connectGuarded(dialogs, about, &QAction::triggered, mainWindow, [&forms, &library, mainWindow] {
        // The library's folder is asked for when the item is chosen, not when the menu is built.
        forms.dialogs().message(mainWindow, aboutText(library.homeFolder() + QStringLiteral("/Source")),
                                QStringLiteral("About Vantrel"), MessageButtons::Ok, MessageIcon::Information);
    });
}

} // namespace vantrel
