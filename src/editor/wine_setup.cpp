/*
 * Answers questions about Wine from paths, the environment and small files, without starting a
 * program. PackageArchitectures::ofThisMachine() gathers the architecture names, and the two
 * command builders turn such a value into one shell line, joined with && so that a failed step
 * stops the rest. An unreadable script or list raises no error: it counts as no loader missing or
 * no foreign architecture.
 */
#include "wine_setup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace vantrel {

namespace {

// A wine script is a few kilobytes; anything longer is no script of a distribution.
constexpr qint64 ScriptLimit = 64 * 1024;

QString debianArchitecture(const QString &cpu)
{
    if (cpu == QLatin1String("x86_64"))
        return QStringLiteral("amd64");
    if (cpu == QLatin1String("i386") || cpu == QLatin1String("i686"))
        return QStringLiteral("i386");
    if (cpu == QLatin1String("arm64"))
        return QStringLiteral("arm64");
    // Other names pass through unchanged, so the result is not always a Debian name.
    return cpu;
}

const QString I386 = QStringLiteral("i386");

} // namespace

bool isWine(const QString &program)
{
    const QString name = QFileInfo(program).fileName();
    return name == QLatin1String("wine") || name == QLatin1String("wine64");
}

QString winePrefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    return prefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : prefix;
}

QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    // The added slash keeps sibling folders out: with home /home/ann, /home/ann/x becomes ~/x but
    // /home/anna stays whole. A home of "/" is never shortened.
    if (home != QLatin1String("/") && (path == home || path.startsWith(home + u'/')))
        return u'~' + path.mid(home.size());
    return path;
}

bool wineFolderSetUp(const QString &prefix) { return QFileInfo(prefix + QStringLiteral("/system.reg")).isFile(); }

QString missing32BitLoader(const QString &wineProgram)
{
    QFile script(wineProgram);
    if (!script.open(QIODevice::ReadOnly) || script.size() > ScriptLimit)
        return {};
    const QByteArray text = script.read(ScriptLimit);
    if (!text.startsWith("#!"))
        return {};
    // The 32-bit loader the script tries first, as it assigns it: wine32=/usr/lib/wine/wine
    static const QRegularExpression assignment(QStringLiteral(R"(^\s*wine32=["']?(/[^"'\s;]+)["']?\s*$)"),
                                               QRegularExpression::MultilineOption);
    // Only a literal absolute path matches, and the first such line wins; a value built from a
    // shell variable yields no match and so an empty result.
    const QRegularExpressionMatch match = assignment.match(QString::fromLocal8Bit(text));
    if (!match.hasMatch())
        return {};
    const QString loader = match.captured(1);
    const QFileInfo file(loader);
    return file.isFile() && file.isExecutable() ? QString() : loader;
}

PackageArchitectures PackageArchitectures::ofThisMachine()
{
    PackageArchitectures machine;
    machine.native = debianArchitecture(QSysInfo::currentCpuArchitecture());
    // The machine's own name is skipped, so foreign holds only additions; without this file it
    // stays empty.
    QFile list(QStringLiteral("/var/lib/dpkg/arch"));
    if (list.open(QIODevice::ReadOnly))
        for (const QByteArray &line : list.read(ScriptLimit).split('\n'))
            if (const QString name = QString::fromLatin1(line.trimmed()); !name.isEmpty() && name != machine.native)
                machine.foreign.append(name);
    return machine;
}

QString wineInstallCommand(const PackageArchitectures &machine)
{
    if (machine.native != QLatin1String("amd64"))
        return QStringLiteral("sudo apt install wine");
    const QString install = QStringLiteral("sudo apt install wine wine32:i386");
    // With i386 already registered, only the package lists need refreshing before the install.
    if (machine.foreign.contains(I386))
        return QStringLiteral("sudo apt update && ") + install;
    return QStringLiteral("sudo dpkg --add-architecture i386 && sudo apt update && ") + install;
}

QString wine32InstallCommand(const PackageArchitectures &machine)
{
    if (machine.native != QLatin1String("amd64") || machine.foreign.contains(I386))
        return QStringLiteral("sudo apt update && sudo apt install wine32:i386");
    return QStringLiteral("sudo dpkg --add-architecture i386 && sudo apt update && sudo apt install wine32:i386");
}

QString brokenPrefixName(const QString &prefix, const QDateTime &when)
{
    QString base = prefix;
    // Without this, "/a/.wine/" would give a name inside the folder being moved. The size check
    // keeps a bare "/" from becoming empty.
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral(".broken-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

} // namespace vantrel
