// Every file the program writes, against every way a write fails: the command's own message, the
// previous file as it was, no temporary file left beside it, and the rest of the command not done.
#include "app/main_window.h"
#include "platform/code_box.h"
#include "support/full_disk.h"
#include "support/window_set_test.h"

#include "platform/name_list.h"
#include "storage/project.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

enum class Fault { ParentIsAFile, TargetIsAFolder, FullDisk, ReadOnly };

const char *faultName(Fault fault)
{
    switch (fault) {
    case Fault::ParentIsAFile: return "parent is a regular file";
    case Fault::TargetIsAFolder: return "target is a folder";
    case Fault::FullDisk: return "full disk";
    case Fault::ReadOnly: return "read-only";
    }
    return "";
}

const QByteArray OldBytes = "old content\r\nkept byte for byte\r\n";

// The process acts as an ordinary user while it lives: root may write anywhere. The saved user stays
// root, so that root comes back at the end.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() { active_ = ::geteuid() == 0 && ::setegid(65534) == 0 && ::seteuid(65534) == 0; }
    ~AsOrdinaryUser()
    {
        if (active_ && ::seteuid(0) == 0)
            (void)::setegid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;
    bool active() const { return active_; }

private:
    bool active_ = false;
};

// Lets an ordinary user reach the folder and write its files, but make nothing new in it.
void lockFolderButNotItsFiles(const QString &root, const QString &folder)
{
    for (QString reach = folder; reach.startsWith(root) && reach != QFileInfo(root).absolutePath();
         reach = QFileInfo(reach).absolutePath())
        ::chmod(QFile::encodeName(reach).constData(), 0755);
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files))
        ::chmod(QFile::encodeName(file.absoluteFilePath()).constData(), 0666);
}

class WriteFaults : public TableDrivenWindowSetTest {
public:
    static inline const QString TypedName = QStringLiteral("Demo game");
    QString projects() const { return env.path(QStringLiteral("projects")); }
    QString project() const { return projects() + QStringLiteral("/Demo"); }
    QString library(const char *type) const { return env.home() + QStringLiteral("/Source/") + QLatin1String(type); }

    void click(const char *formName, const char *button)
    {
        auto *push = control<QPushButton>(formName, button);
        push->setEnabled(true);
        push->click();
    }
    void trigger(const char *formName, const char *item) { control<QAction>(formName, item)->trigger(); }
    void setText(const char *formName, const char *box, const QString &text)
    {
        QWidget *widget = control(formName, box);
        if (auto *code = qobject_cast<CodeBox *>(widget))
            code->replaceText(text);
        else
            static_cast<QPlainTextEdit *>(widget)->setPlainText(text);
    }

    // The new-project window names the project folder "projects/Demo" below the test's folder.
    void nameProject()
    {
        control<QLineEdit>("NewProjectWindow", "projectsFolderField")->setText(projects());
        control<QLineEdit>("NewProjectWindow", "projectNameField")->setText(QStringLiteral("Demo"));
    }
    void addCoding(const QString &code, const QString &description)
    {
        control<QLineEdit>("AddCodingWindow", "nameField")->setText(QStringLiteral("beep"));
        control<QComboBox>("AddCodingWindow", "typeBox")->setCurrentIndex(0);
        setText("AddCodingWindow", "codeBox", code);
        setText("AddCodingWindow", "descriptionBox", description);
        if (QFileInfo::exists(library("Basic") + QStringLiteral("/beep.SrcCde")))
            dialogs.answerMessage(Answer::Yes); // the coding exists already: replace it
        click("AddCodingWindow", "saveButton");
    }
    // The program-information window open on the project, with this text for res/root.inf.
    void readyProjectFiles(const QString &rootInf)
    {
        QDir().mkpath(project() + QStringLiteral("/res"));
        nameProject();
        form("ProgramInfoWindow")->show();
        setText("ProgramInfoWindow", "rootInfBox", rootInf);
        control<QLineEdit>("ProgramInfoWindow", "desktopNameField")->setText(TypedName);
    }
    // A failed Save in "Setup root.inf" leaves what the user typed, ready to save again.
    void expectTypedFieldsKept() const
    {
        EXPECT_EQ(control<QLineEdit>("ProgramInfoWindow", "desktopNameField")->text(), TypedName);
        EXPECT_TRUE(control<QPushButton>("ProgramInfoWindow", "saveButton")->isEnabled());
    }
    // Save in the program-information window, agreeing to replace the project's files when asked.
    void saveProjectFiles()
    {
        const QString folder = project();
        if (QFileInfo::exists(folder + QStringLiteral("/makefile")) ||
            QFileInfo::exists(folder + QStringLiteral("/res/root.inf")) ||
            QFileInfo(folder + QStringLiteral("/res/Filer.list")).size() > 0)
            dialogs.answerMessage(Answer::Yes);
        click("ProgramInfoWindow", "saveButton");
    }
    // The messages shown, questions left out.
    QStringList reports() const
    {
        QStringList texts;
        for (const ShownDialog &shown : dialogs.shown())
            if (shown.kind == DialogKind::Message && shown.icon != MessageIcon::Question)
                texts << shown.text;
        return texts;
    }
    bool codingListed() const
    {
        return control<NameList>("MainWindow", "basicList")->items().contains(QStringLiteral("beep"));
    }
};

struct WrittenFile {
    const char *name;
    std::function<QString(WriteFaults &)> target;
    // Readies the windows for the command once the previous file is in place.
    std::function<void(WriteFaults &, const QString &target)> prepare;
    std::function<void(WriteFaults &, const QString &target)> command;
    std::function<QString(const QString &target)> message;
    // The part of the command after the failed write did not happen.
    std::function<void(WriteFaults &)> restNotDone;
    // Faults that cannot reach this file alone: an earlier write of the same command fails first,
    // or the file is empty and needs no space.
    std::vector<Fault> unreachable;
    // File dialogs the command brings up before it writes, answered in the order they come.
    std::function<void(WriteFaults &, const QString &target)> answerDialogs = [](WriteFaults &, const QString &) {};
    // The window and box whose text the command writes, for a file the user opened there.
    std::pair<const char *, const char *> editedBox = {nullptr, nullptr};
};

QString cannotCreate(const QString &path) { return QStringLiteral("Cannot create file %1.").arg(path); }

const std::vector<WrittenFile> &writtenFiles()
{
    static const std::vector<WrittenFile> files = {
        {"the C file (Save)",
         [](WriteFaults &t) -> QString { return t.env.path(QStringLiteral("c/main.c")); },
         [](WriteFaults &t, const QString &target) {
             t.control<QAction>("MainWindow", "openCFileItem")->setEnabled(true);
             t.dialogs.answerOpenFile(target);
             t.trigger("MainWindow", "openCFileItem");
             QTest::keyClicks(t.control<CodeBox>("MainWindow", "editor"), QStringLiteral("int x;"));
         },
         [](WriteFaults &t, const QString &) { t.trigger("MainWindow", "saveItem"); },
         cannotCreate,
         [](WriteFaults &t) { EXPECT_FALSE(t.control<QAction>("MainWindow", "makeItem")->isEnabled()); },
         {},
         [](WriteFaults &, const QString &) {},
         {"MainWindow", "editor"}},
        {"a coding's code file",
         [](WriteFaults &t) -> QString { return t.library("Basic") + QStringLiteral("/beep.SrcCde"); },
         [](WriteFaults &t, const QString &) { t.form("AddCodingWindow")->show(); },
         [](WriteFaults &t, const QString &) { t.addCoding(QStringLiteral("tone();"), QStringLiteral("Beeps.")); },
         cannotCreate,
         [](WriteFaults &t) {
             EXPECT_FALSE(t.codingListed());
             EXPECT_FALSE(QFileInfo::exists(t.library("Basic") + QStringLiteral("/beep.SrcCdei")));
         },
         {}},
        {"a coding's description file",
         [](WriteFaults &t) -> QString { return t.library("Basic") + QStringLiteral("/beep.SrcCdei"); },
         [](WriteFaults &t, const QString &) {
             // Empty, so that replacing it frees no space for the description.
             writeFile(t.library("Basic") + QStringLiteral("/beep.SrcCde"), QByteArray());
             t.form("AddCodingWindow")->show();
         },
         // An empty code file needs no space, so on a full disk the description is what fails.
         [](WriteFaults &t, const QString &) { t.addCoding(QString(), QStringLiteral("Beeps.")); },
         cannotCreate,
         [](WriteFaults &t) { EXPECT_FALSE(t.codingListed()); },
         {Fault::ParentIsAFile}},
        {"a package",
         [](WriteFaults &t) -> QString { return t.env.path(QStringLiteral("packages/beep.pcp")); },
         [](WriteFaults &t, const QString &) {
             t.form("MakePackageWindow")->show();
             t.control<QLineEdit>("MakePackageWindow", "nameField")->setText(QStringLiteral("beep"));
             t.setText("MakePackageWindow", "codeBox", QStringLiteral("tone();"));
         },
         [](WriteFaults &t, const QString &) { t.click("MakePackageWindow", "saveButton"); },
         [](const QString &target) { return QStringLiteral("Unable to write to %1.").arg(target); },
         [](WriteFaults &t) { EXPECT_TRUE(t.form("MakePackageWindow")->isVisible()); },
         {},
         [](WriteFaults &t, const QString &target) {
             t.dialogs.answerSaveFile(target);
             if (QFileInfo::exists(target))
                 t.dialogs.answerMessage(Answer::Yes); // replace it
         }},
        {"the settings file",
         [](WriteFaults &t) -> QString { return t.env.settingsFile(); },
         [](WriteFaults &t, const QString &) { t.windows->mainWindow()->show(); },
         [](WriteFaults &t, const QString &) { t.windows->mainWindow()->close(); },
         [](const QString &) { return QStringLiteral("Unable to write to Vantrel.ini."); },
         // An automatic save reports its failure and the window still closes.
         [](WriteFaults &t) { EXPECT_FALSE(t.windows->mainWindow()->isVisible()); },
         {}},
        {"make.bat",
         [](WriteFaults &t) -> QString { return t.project() + QStringLiteral("/make.bat"); },
         [](WriteFaults &t, const QString &) {
             t.form("NewProjectWindow")->show();
             t.nameProject();
         },
         [](WriteFaults &t, const QString &) { t.click("NewProjectWindow", "createButton"); },
         cannotCreate,
         [](WriteFaults &t) {
             EXPECT_FALSE(t.windows->mainWindow()->project().saveFolder().endsWith(QStringLiteral("/src")));
             EXPECT_FALSE(t.form("ProgramInfoWindow")->isVisible());
         },
         // The command makes the project folder itself; a file in its place stops it earlier.
         {Fault::ParentIsAFile}},
        {"res/root.inf",
         [](WriteFaults &t) -> QString { return t.project() + QStringLiteral("/res/root.inf"); },
         [](WriteFaults &t, const QString &) { t.readyProjectFiles(QStringLiteral("application\r\nDemo\r\n")); },
         [](WriteFaults &t, const QString &) { t.saveProjectFiles(); },
         cannotCreate,
         [](WriteFaults &t) {
             EXPECT_FALSE(QFileInfo::exists(t.project() + QStringLiteral("/makefile")));
             EXPECT_FALSE(t.control<CodeBox>("MainWindow", "editor")->isEnabled());
             t.expectTypedFieldsKept();
         },
         {}},
        {"makefile",
         [](WriteFaults &t) -> QString { return t.project() + QStringLiteral("/makefile"); },
         // An empty root.inf needs no space.
         [](WriteFaults &t, const QString &) { t.readyProjectFiles(QString()); },
         [](WriteFaults &t, const QString &) { t.saveProjectFiles(); },
         cannotCreate,
         [](WriteFaults &t) {
             EXPECT_FALSE(QFileInfo::exists(t.project() + QStringLiteral("/res/Filer.list")));
             EXPECT_FALSE(t.control<CodeBox>("MainWindow", "editor")->isEnabled());
             t.expectTypedFieldsKept();
         },
         {Fault::ParentIsAFile}},
        {"res/Filer.list",
         [](WriteFaults &t) -> QString { return t.project() + QStringLiteral("/res/Filer.list"); },
         [](WriteFaults &t, const QString &) { t.readyProjectFiles(QStringLiteral("application\r\nDemo\r\n")); },
         [](WriteFaults &t, const QString &) { t.saveProjectFiles(); },
         cannotCreate,
         [](WriteFaults &t) { t.expectTypedFieldsKept(); }, // the last step of its command
         {Fault::ParentIsAFile, Fault::FullDisk}},
        {"a file saved in \"Edit a file\"",
         [](WriteFaults &t) -> QString { return t.env.path(QStringLiteral("edit/notes.txt")); },
         [](WriteFaults &t, const QString &target) {
             t.form("EditFileWindow")->show();
             t.dialogs.answerOpenFile(target);
             t.trigger("EditFileWindow", "openItem");
             QTest::keyClicks(t.control<CodeBox>("EditFileWindow", "textBox"), QStringLiteral("more"));
         },
         [](WriteFaults &t, const QString &) { t.trigger("EditFileWindow", "saveItem"); },
         cannotCreate,
         [](WriteFaults &) {},
         {},
         [](WriteFaults &, const QString &) {},
         {"EditFileWindow", "textBox"}},
    };
    return files;
}

// Entries of the target's folder left by a write of it: its temporary files are named after it.
QStringList leftoversOf(const QString &target)
{
    const QFileInfo info(target);
    QStringList found = QDir(info.absolutePath())
                            .entryList({info.fileName() + QStringLiteral(".*")},
                                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.removeAll(info.fileName());
    // The settings file's writers share a lock file that stays beside it; it is no leftover.
    found.removeAll(info.fileName() + QStringLiteral(".lock"));
    return found;
}

struct stat statusOf(const QString &path)
{
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Names of the folder's entries, hidden ones included.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class WriteFaultTable : public WriteFaults, public ::testing::WithParamInterface<std::tuple<size_t, Fault>> {};

TEST_P(WriteFaultTable, MessageOldFileKeptNoTemporaryFileRestNotDone)
{
    const WrittenFile &file = writtenFiles()[std::get<0>(GetParam())];
    const Fault fault = std::get<1>(GetParam());
    if (std::find(file.unreachable.begin(), file.unreachable.end(), fault) != file.unreachable.end())
        GTEST_SKIP() << "an earlier step of the command meets this fault first, or the file needs no space";

    const QString target = file.target(*this);
    const QString parent = QFileInfo(target).absolutePath();
    QDir().mkpath(parent);
    std::unique_ptr<FullDisk> disk;
    if (fault == Fault::FullDisk) {
        disk = std::make_unique<FullDisk>(parent);
        if (!disk->mounted())
            GTEST_SKIP() << disk->reason().toStdString();
    }
    writeFile(target, OldBytes);
    file.prepare(*this, target);

    switch (fault) {
    case Fault::ParentIsAFile:
        QDir(parent).removeRecursively();
        writeFile(parent, OldBytes);
        break;
    case Fault::TargetIsAFolder:
        QFile::remove(target);
        QDir().mkpath(target + QStringLiteral("/inside"));
        break;
    case Fault::FullDisk: disk->fill(); break;
    // No write permission for anyone: read-only on purpose, for root as for the file's owner.
    case Fault::ReadOnly: ::chmod(QFile::encodeName(target).constData(), 0444); break;
    }
    dialogs.clearShown();

    // The report of the failure; "Yes" as every question of these commands is answered, since
    // the answers are taken in the order the boxes come up.
    file.answerDialogs(*this, target);
    dialogs.answerMessage(Answer::Yes);
    file.command(*this, target);

    EXPECT_EQ(reports(), QStringList{file.message(target)});
    switch (fault) {
    case Fault::ParentIsAFile: EXPECT_EQ(readFile(parent), OldBytes); break;
    case Fault::TargetIsAFolder: EXPECT_EQ(entriesOf(target), QStringList{QStringLiteral("inside")}); break;
    case Fault::FullDisk: EXPECT_EQ(readFile(target), OldBytes); break;
    case Fault::ReadOnly:
        EXPECT_EQ(readFile(target), OldBytes);
        EXPECT_EQ(statusOf(target).st_mode & 0777, 0444u);
        EXPECT_TRUE(dialogs.shown().back().detail.contains(QStringLiteral("read-only")))
            << dialogs.shown().back().detail.toStdString();
        break;
    }
    EXPECT_EQ(leftoversOf(fault == Fault::ParentIsAFile ? parent : target), QStringList())
        << "a temporary file was left behind";
    file.restNotDone(*this);
    EXPECT_TRUE(dialogs.finished());
}

INSTANTIATE_TEST_SUITE_P(EveryWrittenFile, WriteFaultTable,
                         ::testing::Combine(::testing::Range(size_t(0), writtenFiles().size()),
                                            ::testing::Values(Fault::ParentIsAFile, Fault::TargetIsAFolder,
                                                              Fault::FullDisk, Fault::ReadOnly)),
                         [](const ::testing::TestParamInfo<WriteFaultTable::ParamType> &row) {
                             std::string name = std::string(writtenFiles()[std::get<0>(row.param)].name) + "_" +
                                                faultName(std::get<1>(row.param));
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// A user who may write a file but not its folder, on a full disk: the file can only be rewritten in
// place, and a save that needs more space than the file had stops before anything of it changes.
TEST_F(WriteFaults, AFileRewrittenInPlaceOnAFullDiskIsLeftAsItWas)
{
    for (const WrittenFile &file : writtenFiles()) {
        if (!file.editedBox.first)
            continue;
        SCOPED_TRACE(file.name);
        const QString target = file.target(*this);
        const QString parent = QFileInfo(target).absolutePath();
        QDir().mkpath(parent);
        FullDisk disk(parent);
        if (!disk.mounted())
            GTEST_SKIP() << disk.reason().toStdString();
        writeFile(target, OldBytes);
        file.prepare(*this, target);
        // More than the one block the old text takes.
        setText(file.editedBox.first, file.editedBox.second, QString(8192, u'x'));
        lockFolderButNotItsFiles(env.root(), parent);
        disk.fill();
        dialogs.clearShown();
        dialogs.answerMessage();
        {
            const AsOrdinaryUser user;
            if (!user.active())
                GTEST_SKIP() << "acting as an ordinary user needs root";
            file.command(*this, target);
        }
        EXPECT_EQ(reports(), QStringList{file.message(target)});
        EXPECT_EQ(dialogs.shown().back().detail, QStringLiteral("No space left on device"));
        EXPECT_EQ(readFile(target), OldBytes);
        EXPECT_EQ(leftoversOf(target), QStringList());
    }
}

// "Remove From List & Delete File" moves the coding's files to the trash; where they can neither go
// there nor be deleted once the user agreed, the entry still goes and the message names the file
// and the reason.
TEST_F(WriteFaults, CodingFilesThatCannotBeRemovedAreReportedWithTheReason)
{
    const QString folder = library("Basic");
    QDir().mkpath(folder);
    FullDisk disk(folder);
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    const QString code = folder + QStringLiteral("/beep.SrcCde");
    writeFile(code, "tone();");
    writeFile(folder + QStringLiteral("/beep.SrcCdei"), "Beeps.");
    disk.makeReadOnly();
    control<NameList>("MainWindow", "basicList")->addItem(QStringLiteral("beep"));
    form("RemoveCodingWindow")->show();
    control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(-1);
    control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(0);
    control<NameList>("RemoveCodingWindow", "nameList")->setCurrentRow(0);

    // The trash cannot take them: Yes to deleting them for good, which fails too.
    dialogs.answerMessage(Answer::Yes).answerMessage();
    click("RemoveCodingWindow", "removeAndDeleteButton");
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("The trash cannot take beep.SrcCde. Delete it for good?"));
    EXPECT_EQ(reports(), QStringList{QStringLiteral("Cannot delete file %1.").arg(code)});
    EXPECT_EQ(dialogs.shown().back().detail, QStringLiteral("Read-only file system"));
    EXPECT_EQ(readFile(code), QByteArray("tone();"));
    EXPECT_FALSE(codingListed());
}

// A library on a file system of its own: the files go to that volume's trash; where it cannot be
// made either, the user is asked, and No keeps the files and the entry.
TEST_F(WriteFaults, ALibraryOnItsOwnVolumeUsesThatVolumesTrashOrAsks)
{
    const QString folder = library("Basic");
    QDir().mkpath(folder);
    FullDisk volume(folder); // mounted, never filled
    if (!volume.mounted())
        GTEST_SKIP() << volume.reason().toStdString();
    const QString volumeTrash = folder + QStringLiteral("/.Trash-%1").arg(::getuid());
    const auto removeFirst = [&](Answer answer, bool asked) {
        writeFile(folder + QStringLiteral("/beep.SrcCde"), "tone();");
        writeFile(folder + QStringLiteral("/beep.SrcCdei"), "Beeps.");
        control<NameList>("MainWindow", "basicList")->addItem(QStringLiteral("beep"));
        form("RemoveCodingWindow")->show();
        control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(-1);
        control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(0);
        control<NameList>("RemoveCodingWindow", "nameList")->setCurrentRow(0);
        dialogs.clearShown();
        if (asked)
            dialogs.answerMessage(answer);
        click("RemoveCodingWindow", "removeAndDeleteButton");
    };

    removeFirst(Answer::Yes, false);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(readFile(volumeTrash + QStringLiteral("/files/beep.SrcCde")), QByteArray("tone();"));
    EXPECT_FALSE(codingListed());

    // A volume trash that cannot be made (a file in its place) and a home trash on another volume.
    QDir(volumeTrash).removeRecursively();
    writeFile(volumeTrash, "in the way");
    removeFirst(Answer::No, true);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("The trash cannot take beep.SrcCde. Delete it for good?")});
    EXPECT_EQ(readFile(folder + QStringLiteral("/beep.SrcCde")), QByteArray("tone();"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/beep.SrcCdei")), QByteArray("Beeps."));
    EXPECT_TRUE(codingListed());

    control<NameList>("MainWindow", "basicList")->clear();
    removeFirst(Answer::Yes, true);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/beep.SrcCde")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/beep.SrcCdei")));
    EXPECT_FALSE(codingListed());
}

} // namespace
