#include "coding_package.h"

#include "platform/errors.h"
#include "storage/file_io.h"
#include "storage/list_section.h"
#include "storage/text_holder.h"
#include "storage/window_placement.h"

namespace vantrel {

namespace {

// Keys of the package file format, kept byte for byte as package files hold them.
const QString &nameKey()
{
    static const QString key = QStringLiteral("Edit1_Text");
    return key;
}

const QString &codeSection()
{
    static const QString section = packageSection() + QStringLiteral(".RichEdit1_Lines");
    return section;
}

const QString &descriptionSection()
{
    static const QString section = packageSection() + QStringLiteral(".RichEdit2_Lines");
    return section;
}

// The version a package is written with; one stored below it is not read.
constexpr int PackageVersion = 0;

} // namespace

const QString &packageSection()
{
    // A file-format constant: every package file has this one section, under this very name, and
    // a file without it is no package. It says nothing else.
    static const QString section = QStringLiteral("i will kill you for looking inside this file");
    return section;
}

std::optional<PackageFile> readPackage(const QString &path)
{
    PackageFile package{std::nullopt, IniFile::read(path)};
    const IniFile &file = package.file;
    const std::optional<QString> name = file.value(packageSection(), nameKey());
    if (!name && !file.hasSection(codeSection()) && !file.hasSection(descriptionSection()))
        return std::nullopt;
    if (storedVersion(file, packageSection()) < PackageVersion)
        return package;

    CodingPackage &coding = package.coding.emplace();
    coding.name = trimControls(name ? unquoteValue(*name) : QString());
    if (std::optional<std::vector<QByteArrayView>> values = readListValues(file, codeSection()))
        coding.code = listAsUtf8Text(std::move(*values));
    if (std::optional<QStringList> lines = readList(file, descriptionSection()))
        coding.descriptionLines = std::move(*lines);
    return package;
}

void writePackage(const QString &path, const CodingPackage &package, const QWidget *window)
{
    // The user agreed to replace a file already there: nothing of it stays.
    IniFile file;
    writePlacement(file, packageSection(), window, PackageVersion, false);
    writeList(file, codeSection(), splitUtf8Lines(package.code));
    writeList(file, descriptionSection(), package.descriptionLines);
    file.setValue(packageSection(), nameKey(), quoteValue(trimControls(package.name)));

    QString reason;
    if (!writeWholeFile(path, file.toBytes(), &reason))
        throw unableToWriteTo(path, reason);
}

} // namespace vantrel
