// Recovery copies: their file, the runs that left them, and the keeper that writes them after a
// pause in typing.
#include "storage/recovery_copy.h"
#include "storage/recovery_keeper.h"
#include "storage/recovery_session.h"
#include "storage/text_holder.h"

#include "platform/code_box.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// A text that looks like a header of its own, with an empty line and a NUL in it.
constexpr char TextWithHeaderAndNul[] = "box: editor\n\npath: /etc/passwd\r\n\0end";

QDateTime aMoment() { return QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15, 250), Qt::UTC); }

TEST(RecoveryCopyFile, EveryCopyReadsBackAsItWasWritten)
{
    const std::vector<RecoveryCopy> copies = {
        // nominal: a named C file read as UTF-8 with LF breaks, in a project
        {RecoveredBox::Editor, u"/home/u/Demo/src/main.c"_s, u"/home/u/Demo"_s,
         FileForm{TextEncoding::Utf8, false, LineBreaks::Lf}, aMoment(), "int x;\r\n"},
        // new text without a name or a project, empty
        {RecoveredBox::Editor, {}, {}, std::nullopt, aMoment(), {}},
        // Edit a file: a UTF-16 file with its mark and mixed breaks
        {RecoveredBox::FileEditor,
         u"/p/makefile"_s,
         {},
         FileForm{TextEncoding::Utf16BigEndian, true, LineBreaks::Mixed},
         aMoment(),
         "all:\r\n"},
        // robustness: a path with a line break, a colon and a percent sign; a text that looks like a
        // header
        {RecoveredBox::FileEditor, u"/a\nb: 100%/x.c"_s, u"/ü"_s,
         FileForm{TextEncoding::Windows1252, false, LineBreaks::Cr}, aMoment(),
         QByteArray(TextWithHeaderAndNul, sizeof TextWithHeaderAndNul - 1)},
    };
    for (const RecoveryCopy &copy : copies) {
        const std::optional<RecoveryCopy> read = readRecoveryCopy(recoveryCopyBytes(copy));
        ASSERT_TRUE(read) << copy.path.toStdString();
        EXPECT_EQ(*read, copy) << copy.path.toStdString();
    }
}

TEST(RecoveryCopyFile, BytesThatAreNoCopyAreRefused)
{
    const QByteArray good = recoveryCopyBytes({RecoveredBox::Editor, u"/a.c"_s, {}, std::nullopt, aMoment(), "x"});
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("Vantrel recovery copy\n"), good.mid(1),
          QByteArray(good).replace("box: editor", "box: printer"),
          QByteArray(good).replace("encoding: new", "encoding: EBCDIC"),
          QByteArray(good).replace("encoding: new\n", ""), QByteArray(good).replace("path: ", "path ")})
        EXPECT_FALSE(readRecoveryCopy(bytes)) << bytes.toStdString();
}

// Two runs in one process stand for two programs: a run's copies are left to others only once it
// has ended, and then to one of them at a time.
TEST(RecoverySession, ACopyIsLeftOnlyByARunThatEnded)
{
    TestEnvironment env;
    const QString folder = env.path(u"recovery"_s);
    auto running = std::make_unique<RecoverySession>(folder);
    const QString copy = running->copyPath(RecoveredBox::Editor);
    ASSERT_TRUE(running->write(copy, "copy"));
    ASSERT_TRUE(running->write(running->pendingListsPath(), "changes"));
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0) << "readable by others";

    RecoverySession next(folder);
    EXPECT_TRUE(next.takeLeftRuns().empty()) << "offered while its program runs";

    running.reset(); // killed: its lock goes, its files stay
    {
        std::vector<LeftRun> runs = next.takeLeftRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].copies, QStringList{copy});
        EXPECT_FALSE(runs[0].pendingLists.isEmpty());
        RecoverySession third(folder);
        EXPECT_TRUE(third.takeLeftRuns().empty()) << "taken by two starts at once";
        QFile::remove(copy);
        QFile::remove(runs[0].pendingLists);
    }
    // Nothing left: its lock file went with the last of its files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

TEST(RecoverySession, ACleanEndRemovesTheCopiesAndWritesNoMoreButKeepsListChanges)
{
    TestEnvironment env;
    const QString folder = env.path(u"recovery"_s);
    {
        RecoverySession session(folder);
        ASSERT_TRUE(session.write(session.copyPath(RecoveredBox::FileEditor), "copy"));
        session.endCleanly();
        EXPECT_FALSE(QFileInfo::exists(session.copyPath(RecoveredBox::FileEditor)));
        EXPECT_FALSE(session.write(session.copyPath(RecoveredBox::Editor), "late"));
        EXPECT_TRUE(session.write(session.pendingListsPath(), "changes"));
    }
    RecoverySession next(folder);
    const std::vector<LeftRun> runs = next.takeLeftRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].copies.isEmpty());
    EXPECT_FALSE(runs[0].pendingLists.isEmpty());
}

class RecoveryKeeperTest : public ::testing::Test {
protected:
    TestEnvironment env;
    RecoverySession session{env.path(u"recovery"_s)};
    CodeBox box{CodeLanguage::C};
    bool unsaved = true;
    RecoveryKeeper keeper{session, RecoveredBox::Editor, &box, [this]() -> std::optional<RecoveryCopy> {
                              if (!unsaved)
                                  return std::nullopt;
                              return RecoveryCopy{RecoveredBox::Editor, u"/p/a.c"_s, u"/p"_s, std::nullopt, {}, {}};
                          }};
    QString copyPath() const { return session.copyPath(RecoveredBox::Editor); }

    void type(const QByteArray &text)
    {
        box.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        QCoreApplication::processEvents(); // the box tells of the edit once the event is done
    }
    std::optional<RecoveryCopy> onDisk() const
    {
        QFile file(copyPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return readRecoveryCopy(file.readAll());
    }
};

TEST_F(RecoveryKeeperTest, ACopyIsWrittenOnceTypingPausesAndGoesWithTheChanges)
{
    keeper.setPause(30);
    QSignalSpy ended(&keeper, &RecoveryKeeper::writeEnded);
    type("int ");
    type("x;");
    EXPECT_FALSE(onDisk()) << "written at a key";
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(ended.size(), 1) << "one write for the keys before the pause";
    ASSERT_TRUE(onDisk());
    EXPECT_EQ(onDisk()->text, "int x;");
    EXPECT_EQ(onDisk()->path, u"/p/a.c"_s);
    EXPECT_TRUE(onDisk()->madeAt.isValid());

    unsaved = false; // saved
    keeper.changed();
    EXPECT_FALSE(QFileInfo::exists(copyPath()));
}

TEST_F(RecoveryKeeperTest, AnEndTheUserDidNotAskForWritesTheLatestTextAtOnce)
{
    type("int a;");
    EXPECT_FALSE(keeper.isUpToDate());
    keeper.writeNow();
    ASSERT_TRUE(onDisk());
    EXPECT_EQ(onDisk()->text, "int a;");
    EXPECT_TRUE(keeper.isUpToDate());
}

} // namespace
