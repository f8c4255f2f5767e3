/*
 * Shared helpers for the library tests: they read a box under its text rules, put codings on disk
 * and into the catalogue, and check the last error message. Tests name widgets by form and control
 * name, and types by their names in codingTypeNames().
 */
#include "library_fixture.h"

#include "library/coding_catalog.h"

#include "storage/text_holder.h"

namespace vantrel::test {

TextBox LibraryTest::holder(const char *formName, const char *name, TextBoxKind kind) const
{
    // Code boxes are told apart by the cast; any other control is taken for a plain text box.
    if (auto *codeBox = qobject_cast<CodeBox *>(control(formName, name)))
        return TextBox(codeBox, kind);
    return TextBox(box(formName, name), kind);
}

QString LibraryTest::boxText(const char *formName, const char *name) const
{
    return holder(formName, name, TextBoxKind::PlainText).heldText();
}

void LibraryTest::pasteInto(const char *formName, const char *name, const QString &text) const
{
    CodeBox *box = code(formName, name);
    box->setText(text);
    box->convertEols(QsciScintilla::EolWindows);
}

QStringList LibraryTest::items(const NameList *list) const { return list->items(); }

QString LibraryTest::typeFolder(const QString &type) const
{
    const QString folder = env.home() + QStringLiteral("/Source/") + type;
    QDir().mkpath(folder);
    return folder;
}

void LibraryTest::addCoding(const QString &type, const QString &name, const QByteArray &code,
                            const QByteArray &description)
{
    typeFolder(type);
    writeFile(codePath(type, name), code);
    // An empty string such as "" is not null, so it still writes an empty description file.
    if (!description.isNull())
        writeFile(descriptionPath(type, name), description);
    windows->mainWindow()->catalog().add(int(codingTypeNames().indexOf(type)), name);
}

void LibraryTest::expectReport(const QString &message) const
{
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_FALSE(dialogs.shown().empty());
    const ShownDialog &last = dialogs.shown().back();
    EXPECT_EQ(last.text, message + QLatin1Char('.'));
    EXPECT_EQ(last.caption, QStringLiteral("Cybiko SDK"));
    EXPECT_EQ(last.icon, MessageIcon::Stop);
}

} // namespace vantrel::test
