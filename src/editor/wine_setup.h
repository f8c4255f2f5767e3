#pragma once

#include <QString>
#include <QStringList>

class QDateTime;

namespace vantrel {

// What the build needs to know of the machine's Wine before it runs anything: where Wine keeps
// its folder of Windows programs, whether that folder is set up, whether the 32-bit part that
// runs the kit's tools is there, and how to install what is missing. All is read from files;
// nothing here depends on what Wine prints.

// Whether a program is Wine ("wine" or "wine64", by its file name).
bool isWine(const QString &program);

// Wine's folder for this user: WINEPREFIX, else ~/.wine.
QString winePrefix();

// A path as the user reads it: "~" for the home folder.
QString shownPath(const QString &path);

// Whether Wine has set the folder up: its system registry (system.reg) is there. Wine writes it
// last, so a set-up that was cut short counts as not done.
bool wineFolderSetUp(const QString &prefix);

// The 32-bit loader that the distribution's wine script starts Windows programs with, when the
// script names one (Debian's: "wine32=/usr/lib/wine/wine", used when "test -x" finds it executable)
// and it cannot be run; empty when it can, or when the program is no such script.
QString missing32BitLoader(const QString &wineProgram);

// The package architectures of the machine: its own (Debian's name, "amd64") and those added
// beside it ("i386").
struct PackageArchitectures {
    QString native;
    QStringList foreign;

    // This machine's: the processor's, and the list dpkg keeps in /var/lib/dpkg/arch.
    static PackageArchitectures ofThisMachine();
};

// The whole command that installs Wine able to run 32-bit Windows programs on such a machine.
QString wineInstallCommand(const PackageArchitectures &machine);
// The whole command that adds the 32-bit part to an installed Wine.
QString wine32InstallCommand(const PackageArchitectures &machine);

// The name the folder is moved aside to when it is set up again: "<prefix>.broken-<date-time>".
QString brokenPrefixName(const QString &prefix, const QDateTime &when);

} // namespace vantrel
