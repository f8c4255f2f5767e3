#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// The two files of a coding: home + "/Source/" + type + "/" + name + ".SrcCde" (".SrcCdei" for the
// description). Plain concatenation: nothing is trimmed or normalised.
QString codeFilePath(const QString &home, const QString &type, const QString &name);
QString descriptionFilePath(const QString &home, const QString &type, const QString &name);

// The folder of a type's files, and the names of a coding's two files in it as the file system
// names them.
QString typeFolderPath(const QString &home, const QString &type);
QByteArray codeFileName(const QString &name);
QByteArray descriptionFileName(const QString &name);

// Why a name cannot be a coding's name, or an empty text when it can. Names arrive from package
// files made elsewhere and become part of a path, so an empty name, "." and "..", separators and
// control characters are refused.
QString codingNameProblem(const QString &name);

} // namespace vantrel
