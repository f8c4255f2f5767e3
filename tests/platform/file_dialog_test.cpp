/*
 * Checks where file dialogs start and which path they give back, without showing one. A test
 * passes runFileDialog a callable in place of the real showing; it notes the start folder, selects
 * a name and returns the dialog code. The fixture works in a temporary folder with "work" as the
 * working folder and "elsewhere" as a rival, and the working folder is shared by the whole
 * process, so it is put back afterwards.
 */
#include "platform/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// The Qt file dialog as the program builds it, answered without being shown.
class FileDialogTest : public ::testing::Test {
protected:
    FileDialogTest()
    {
        previousFolder_ = QDir::currentPath();
        QDir(root.path()).mkpath(QStringLiteral("work"));
        QDir(root.path()).mkpath(QStringLiteral("elsewhere"));
        QDir::setCurrent(work());
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // folder by the time it is removed.
    ~FileDialogTest() override { QDir::setCurrent(previousFolder_); }

    QString work() const { return root.filePath(QStringLiteral("work")); }
    QString elsewhere() const { return root.filePath(QStringLiteral("elsewhere")); }

    // Types a name into the dialog and confirms it, noting the folder the dialog started in.
    ShowFileDialog typing(const QString &name)
    {
        // The name is captured by value because the callable runs after typing() has returned. The
        // start folder is read before selectFile, as a name with a path can move the dialog to
        // another folder.
        return [this, name](QFileDialog &dialog) {
            startFolder = dialog.directory().absolutePath();
            dialog.selectFile(name);
            return int(QDialog::Accepted);
        };
    }

    QTemporaryDir root;
    QString startFolder;

private:
    QString previousFolder_;
};

TEST_F(FileDialogTest, ADialogThatNamesNoFolderStartsInTheWorkingFolderAfterAnotherWasElsewhere)
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Pre Coding Package (*.pcp)");
    // The first dialog confirms a file in "elsewhere", which makes Qt remember that folder for
    // later dialogs.
    request.directory = elsewhere();
    runFileDialog(request, FileDialogMode::Open, typing(elsewhere() + QStringLiteral("/a.pcp")));
    EXPECT_EQ(startFolder, elsewhere());
    // Qt by itself would now open every dialog without a folder in "elsewhere".
    ASSERT_EQ(QFileDialog(nullptr, {}, {}).directory().absolutePath(), elsewhere());

    for (FileDialogMode mode : {FileDialogMode::Open, FileDialogMode::Save}) {
        runFileDialog(FileDialogRequest{}, mode, typing(QStringLiteral("x")));
        EXPECT_EQ(startFolder, work());
    }
}

TEST_F(FileDialogTest, AnOpenDialogTakesATypedExistingNameAsItIsAndAddsTheSuffixOnlyToANewOne)
{
    QFile(work() + QStringLiteral("/makefile")).open(QIODevice::WriteOnly);
    FileDialogRequest request;
    request.filter = QStringLiteral("makefile (makefile);;Filer.list (Filer.list);;Pre Coding (*.SrcCde)");
    request.defaultSuffix = QStringLiteral("mak");
    // The three cases differ in why a suffix is added or not: "makefile" exists and stays, "other"
    // is new and has no dot, so it becomes "other.mak", and "new.list" is new but already has a
    // suffix.
    const struct {
        QString typed;
        QString chosen;
    } cases[] = {
        {QStringLiteral("makefile"), work() + QStringLiteral("/makefile")},
        {QStringLiteral("other"), work() + QStringLiteral("/other.mak")},
        {QStringLiteral("new.list"), work() + QStringLiteral("/new.list")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(runFileDialog(request, FileDialogMode::Open, typing(c.typed)).path, c.chosen)
            << c.typed.toStdString();

    // A save dialog gives every name without a dot the suffix, as Qt does.
    request.defaultSuffix = QStringLiteral("pcp");
    // "pack" exists before the dialog runs, which in Open mode would keep the name as typed; Save
    // mode still turns it into "pack.pcp".
    QFile(work() + QStringLiteral("/pack")).open(QIODevice::WriteOnly);
    EXPECT_EQ(runFileDialog(request, FileDialogMode::Save, typing(QStringLiteral("pack"))).path,
              work() + QStringLiteral("/pack.pcp"));
}

TEST_F(FileDialogTest, ACancelledDialogChoosesNothing)
{
    // The callable returns Rejected without touching the dialog, so acceptance depends on the
    // returned code alone.
    const FileDialogResult result =
        runFileDialog(FileDialogRequest{}, FileDialogMode::Open, [](QFileDialog &) { return int(QDialog::Rejected); });
    EXPECT_FALSE(result.accepted());
}

} // namespace
