#pragma once

#include <QString>

namespace vantrel {

// Turns a file name from a build's output into the file on this machine. Windows tools running
// under Wine write Windows paths: "Z:\home\..." is the Linux root, the other drive letters are the
// links in the Wine prefix's "dosdevices" folder. Relative and bare names are looked up against the
// project folder, then its "src". Windows names ignore letter case, so a name that is not found as
// written is looked up without regard to case.
class BuildPathMapper {
public:
    BuildPathMapper(QString projectFolder, QString winePrefix);

    // The canonical local path of the file, when one exists; otherwise the best guess (the name under the
    // project folder), so that opening it says which file is missing. Empty for an empty name or a
    // drive letter the prefix does not know.
    QString localPath(const QString &written) const;

private:
    QString driveFolder(QChar letter) const;

    QString projectFolder_;
    QString winePrefix_;
};

} // namespace vantrel
