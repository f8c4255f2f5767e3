/*
 * Runs the launcher script as a separate process against a data and a configuration folder of the
 * test's own, then checks the library, the settings file and the printed output it leaves behind.
 * The fixture's launch() does each run, so it has to come before anything reads the library or the
 * settings. Two of the tests go on to build the application's windows in this process on the same
 * library, which shows that the program can use what the launcher wrote.
 */
#include "app/main_window.h"
#include "app/window_set.h"
#include "library/coding_types.h"
#include "storage/ini_file.h"
#include "storage/text_holder.h"
#include "support/test_environment.h"

#include "platform/name_list.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The macro has to expand to a string literal. The script and the samples are both taken from this
// source folder.
const QString SourceDir = QStringLiteral(VANTREL_SOURCE_DIR);

// The names of the codings in one type folder, in byte order.
QStringList codingNames(const QString &library, const QString &type)
{
    QStringList names;
    // Hidden files are asked for too, so a coding whose name begins with a dot is counted.
    const QStringList files = QDir(library + QStringLiteral("/Source/") + type)
                                  .entryList({QStringLiteral("*.SrcCde")}, QDir::Files | QDir::Hidden);
    // The ending ".SrcCde" has 7 characters, so "cywin.SrcCde" gives "cywin".
    for (const QString &file : files)
        names << file.chopped(7);
    // QDir sorts without regard to case by default. This sort puts capitals before small letters,
    // so "FileHeader" comes before "a=b".
    std::sort(names.begin(), names.end());
    return names;
}

// A first start through the launcher, with /bin/pwd standing in for the program so that what it
// prints is the folder the program would take as its home.
class FirstStart : public ::testing::Test {
protected:
    // The order of the fields matters: dataHome is built from env, and library from dataHome.
    TestEnvironment env;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    const QString dataHome = env.path(QStringLiteral("data"));
    const QString library = dataHome + QStringLiteral("/vantrel");

    // Runs the launcher to its end and returns what the started program printed, without white
    // space at either end. A failed run is recorded as a test failure, but the text is still
    // returned, because the ASSERT macros cannot be used in a function that returns a value.
    QString launch(const QString &samples = SourceDir + QStringLiteral("/library"),
                   const QString &program = QStringLiteral("/bin/pwd"), const QStringList &arguments = {})
    {
        // The test's own environment is kept as the base, and only these four variables are set
        // over it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configFolder());
        environment.insert(QStringLiteral("VANTREL_PROGRAM"), program);
        environment.insert(QStringLiteral("VANTREL_SAMPLES"), samples);
        QProcess launcher;
        launcher.setProcessEnvironment(environment);
        launcher.start(SourceDir + QStringLiteral("/scripts/vantrel-launcher"), arguments);
        // This is also false when the script could not be started at all.
        EXPECT_TRUE(launcher.waitForFinished(30000));
        EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(launcher.readAllStandardOutput()).trimmed();
    }
    // The raw bytes serve comparisons that must notice any change; settings() parses the file anew
    // at each call, so it shows the state after the latest launch.
    QByteArray settingsBytes() const { return readFile(env.settingsFile()); }
    IniFile settings() const { return IniFile::parse(QString::fromUtf8(settingsBytes())); }
};

TEST_F(FirstStart, TheProgramStartsInTheFilledLibraryAndEverySampleCodingOpens)
{
    const QString startedIn = launch();
    EXPECT_EQ(startedIn, QDir(library).canonicalPath());
    EXPECT_EQ(codingNames(library, QStringLiteral("Include")), builtInIncludeNames());
    EXPECT_EQ(readFile(library + QStringLiteral("/Source/Include/cywin.SrcCde")), QByteArray("#include <cywin.h>\r\n"));

    // The windows are built in this process, which the launcher's change of folder does not reach,
    // so the working folder is set here before they exist.
    QDir::setCurrent(library);
    WindowSet windows(dialogs, shell);
    windows.mainWindow()->show();
    auto *tabs = windows.control<QTabWidget>(QStringLiteral("MainWindow"), QStringLiteral("typeTabs"));
    auto *description = windows.control<QPlainTextEdit>(QStringLiteral("MainWindow"), QStringLiteral("aboutBox"));
    for (int position = 0; position < CodingTypeCount; ++position) {
        const QString type = codingTypeName(position);
        const QStringList names = codingNames(library, type);
        // Without this check an empty folder and an empty list would count as equal.
        EXPECT_FALSE(names.isEmpty()) << type.toStdString() << " has no samples";
        NameList *list = windows.mainWindow()->codingList(position);
        EXPECT_EQ(list->items(), names) << type.toStdString();

        // Each entry, clicked on its tab, shows its description; a missing file would show an error.
        tabs->setCurrentIndex(position);
        for (int row = 0; row < list->count(); ++row) {
            // visualRect() counts from the viewport, so the click is sent to the viewport and not
            // to the list itself.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(row, 0)).center());
            const QString about = TextBox(description, TextBoxKind::PlainText).heldText();
            EXPECT_FALSE(about.trimmed().isEmpty()) << list->text(row).toStdString();
            if (type == QLatin1String("Include")) {
                // For the entry "cywin" the description must mention "cywin.h".
                EXPECT_TRUE(about.contains(list->text(row) + QStringLiteral(".h"))) << about.toStdString();
            }
        }
    }
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}

// The library is changed in three ways between two launches: one coding edited, one deleted, one
// settings section added. The second launch must neither restore nor overwrite any of them.
TEST_F(FirstStart, LaterStartsChangeNothingAndAMissingSettingsFileListsTheUsersOwnCodings)
{
    launch();
    const QString fileHeader = library + QStringLiteral("/Source/Custom/FileHeader.SrcCde");
    writeFile(fileHeader, "/* mine */\r\n");
    QFile::remove(library + QStringLiteral("/Source/Custom/SectionComment.SrcCde"));
    writeFile(env.settingsFile(), settingsBytes() + "[Projectdirectory]\r\nDirectoryEdit1_Text=/work\r\n");
    // Read after the section is appended, so the comparison covers both the launcher's own lines
    // and the added ones.
    const QByteArray settingsBefore = settingsBytes();

    launch();
    EXPECT_EQ(readFile(fileHeader), QByteArray("/* mine */\r\n"));
    EXPECT_FALSE(QFileInfo::exists(library + QStringLiteral("/Source/Custom/SectionComment.SrcCde")));
    EXPECT_EQ(settingsBytes(), settingsBefore);

    // Without a settings file the lists come from the library as it is now, names that need
    // quoting included; the program reads them back unchanged.
    QFile::remove(env.settingsFile());
    writeFile(library + QStringLiteral("/Source/Custom/\"quoted\".SrcCde"), "x\r\n");
    writeFile(library + QStringLiteral("/Source/Custom/a=b.SrcCde"), "y\r\n");
    launch();
    // The quotation mark sorts before "F", and "F" before "a". SectionComment is absent because it
    // was deleted above and must not come back.
    const QStringList expected = {QStringLiteral("\"quoted\""), QStringLiteral("FileHeader"), QStringLiteral("a=b")};
    // List boxes are numbered from 1 and positions from 0, so the Custom list at position 1 is
    // ListBox2.
    EXPECT_EQ(settings().value(u"PreCodingLists.ListBox2_Items", u"Count"), QStringLiteral("3"));
    QDir::setCurrent(library);
    WindowSet windows(dialogs, shell);
    windows.mainWindow()->show();
    EXPECT_EQ(windows.mainWindow()->codingList(CustomPosition)->items(), expected);
}

// The samples path names a folder that this test does not create. The launcher must still succeed,
// which launch() checks through the exit code.
TEST_F(FirstStart, WithoutSamplesTheLibraryHasItsSevenEmptyTypeFolders)
{
    launch(env.path(QStringLiteral("no-samples")));
    for (const QString &type : codingTypeNames())
        EXPECT_TRUE(QFileInfo(library + QStringLiteral("/Source/") + type).isDir()) << type.toStdString();
    const IniFile written = settings();
    EXPECT_EQ(written.value(u"PreCodingLists", u"FormVersion"), QStringLiteral("0"));
    // A type without codings gets no section at all, rather than one with a count of 0.
    for (int number = 1; number <= CodingTypeCount; ++number)
        EXPECT_FALSE(written.hasSection(QStringLiteral("PreCodingLists.ListBox%1_Items").arg(number)));
}

// The launcher changes into the library before it starts the program, so it hands on paths that
// count from the folder it was started in as full paths; options and full paths pass unchanged.
TEST_F(FirstStart, ArgumentsArePassedOnWithRelativePathsMadeFull)
{
    // The script prints each argument on a line of its own, so an empty argument shows as an empty
    // line and "a b" stays on one line.
    const QString program = env.path(QStringLiteral("print-arguments"));
    writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\"\n");
    // The launcher can start the script only if its owner may execute it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The launcher process inherits this working folder, so relative paths are expected to count
    // from here.
    const QString here = QDir::currentPath();
    // The last two belong together: after "--" a leading dash no longer marks an option, so
    // "-odd.c" is a path and is made full. The empty argument must stay empty and not become the
    // folder itself.
    const QStringList given = {QStringLiteral("--version"),
                               QStringLiteral("proj/src/main.c"),
                               QStringLiteral("/abs/x.c"),
                               QStringLiteral("a b"),
                               QString(),
                               QStringLiteral("--"),
                               QStringLiteral("-odd.c")};
    const QStringList passed = {QStringLiteral("--version"),
                                here + QStringLiteral("/proj/src/main.c"),
                                QStringLiteral("/abs/x.c"),
                                here + QStringLiteral("/a b"),
                                QString(),
                                QStringLiteral("--"),
                                here + QStringLiteral("/-odd.c")};
    // split() keeps empty parts, and the trimming in launch() cannot remove the empty argument
    // because it stands between others.
    EXPECT_EQ(launch(SourceDir + QStringLiteral("/library"), program, given).split(u'\n'), passed);
}

} // namespace
