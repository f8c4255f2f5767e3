#include "coding_files.h"

namespace vantrel {

QString codeFilePath(const QString &home, const QString &type, const QString &name)
{
    return home + QStringLiteral("/Source/") + type + QLatin1Char('/') + name + QStringLiteral(".SrcCde");
}

QString descriptionFilePath(const QString &home, const QString &type, const QString &name)
{
    return codeFilePath(home, type, name) + QLatin1Char('i');
}

QString codingNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Please give the coding a name");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("A coding cannot be named \"%1\"").arg(name);
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\')
            return QStringLiteral("A coding name cannot hold \"/\" or \"\\\"");
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("A coding name cannot hold control characters");
    }
    return {};
}

} // namespace vantrel
