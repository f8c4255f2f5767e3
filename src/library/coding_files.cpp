/*
 * Turns a coding's type and name into the paths and names of its files, and tells why a name is
 * refused. The path functions do no checking, so a name from elsewhere has to pass
 * codingNameProblem first.
 */
#include "coding_files.h"

#include <QFile>

namespace vantrel {

namespace {
constexpr char CodeSuffix[] = ".SrcCde";
constexpr char DescriptionSuffix[] = ".SrcCdei";
} // namespace

QString typeFolderPath(const QString &home, const QString &type) { return home + QStringLiteral("/Source/") + type; }

QString codeFilePath(const QString &home, const QString &type, const QString &name)
{
    return typeFolderPath(home, type) + QLatin1Char('/') + name + QLatin1String(CodeSuffix);
}

QString descriptionFilePath(const QString &home, const QString &type, const QString &name)
{
    return typeFolderPath(home, type) + QLatin1Char('/') + name + QLatin1String(DescriptionSuffix);
}

// The path functions return a QString, while this is the name as bytes in the file system's
// encoding, to be looked up within a folder.
QByteArray codeFileName(const QString &name) { return QFile::encodeName(name) + CodeSuffix; }

QByteArray descriptionFileName(const QString &name) { return QFile::encodeName(name) + DescriptionSuffix; }

QString codingNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Please give the coding a name");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("A coding cannot be named \"%1\"").arg(name);
    // The first refused character decides the message. Both separators are refused on every
    // platform.
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\')
            return QStringLiteral("A coding name cannot hold \"/\" or \"\\\"");
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("A coding name cannot hold control characters");
    }
    return {};
}

} // namespace vantrel
