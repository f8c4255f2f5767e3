#pragma once

#include "storage/ini_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace vantrel {

// One coding as a package file (".pcp") carries it between installations.
struct CodingPackage {
    QString name;
    // The code as a code box holds it: UTF-8, every line followed by CR LF.
    QByteArray code;
    QStringList descriptionLines;
};

// What a package file holds.
struct PackageFile {
    // Nothing when the package is of a version this program does not read.
    std::optional<CodingPackage> coding;
    // The file as read, for where the package's window stood (restorePlacement on packageSection()).
    IniFile file;
};

// The one section of a package file. Its text is a key of the file format, kept as every package
// ever written has it.
const QString &packageSection();

// The package a file holds; nothing when it holds no name, code or description (a missing or
// unreadable file holds none). Names are read as the settings file's texts (quotes and blanks at
// the ends taken off), code lines as UTF-8 where they are and as Windows-1252 where not; a part
// the file lacks comes out empty.
std::optional<PackageFile> readPackage(const QString &path);

// Writes the package into a file, with the place and state of the window that shows it; a file
// already there is replaced whole, nothing of it kept. An empty code or description leaves no section
// of its own. Raises "Unable to write to <path>" with the system's reason when the file cannot be
// written, leaving the file as it was.
void writePackage(const QString &path, const CodingPackage &package, const QWidget *window);

} // namespace vantrel
