// Settings files and packages made to hurt: each loads in time that follows its size, is read as the
// rules say or refused with a clear message, and nothing is written or deleted outside the library.
#include "app/main_window.h"
#include "platform/code_box.h"
#include "support/window_set_test.h"

#include "platform/name_list.h"
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QByteArray Package = "i will kill you for looking inside this file";

QByteArray items(int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += "Item" + QByteArray::number(i) + "=name" + QByteArray::number(i) + "\r\n";
    return lines;
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(8);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A "Count" far beyond the items: the item, then empty entries, as many as the section's few bytes
// could hold (more than one, far fewer than the count).
constexpr int FilledToTheSectionsSize = 0;

struct Hostile {
    const char *name;
    QByteArray list; // the lines of the list section; none: no list section
    QByteArray rest; // what follows; "@LIST@" stands for the list section's name

    int expectedCount;    // -1: the list keeps what it had; FilledToTheSectionsSize: see there
    QString expectedLast; // the last item read
};

const std::vector<Hostile> &hostileFiles()
{
    static const std::vector<Hostile> files = {
        {"count minus one", "Count=-1\r\nItem0=a\r\n", {}, -1, {}},
        {"count zero", "Count=0\r\nItem0=a\r\n", {}, -1, {}},
        {"count abc", "Count=abc\r\nItem0=a\r\n", {}, -1, {}},
        {"count largest int", "Count=2147483647\r\nItem0=a\r\n", {}, FilledToTheSectionsSize, {}},
        {"count ten million", "Count=10000000\r\nItem0=a\r\n", {}, FilledToTheSectionsSize, {}},
        {"a hundred thousand items", "Count=100000\r\n" + items(100000), {}, 100000, QStringLiteral("name99999")},
        {"repeated sections", "Count=2\r\nItem0=a\r\n", "[@LIST@]\r\nItem1=b\r\n[X]\r\nk=1\r\n[x]\r\nk=2\r\n", 2,
         QStringLiteral("b")},
        {"keys without equals", "Count=2\r\nItem0\r\nItem1=b\r\njunk\r\n", {}, 2, QStringLiteral("b")},
        {"empty keys", "Count=1\r\n=a\r\n==b\r\nItem0=c\r\n", {}, 1, QStringLiteral("c")},
        {"random bytes", {}, randomBytes(65536), -1, {}},
        {"name climbing out", "Count=1\r\nItem0=../../victim\r\n", {}, 1, QStringLiteral("../../victim")},
        {"name with a backslash", "Count=1\r\nItem0=..\\..\\victim\r\n", {}, 1, QStringLiteral("..\\..\\victim")},
        {"name with control characters",
         "Count=1\r\nItem0=a\x01\x7f"
         "b\r\n",
         {},
         1,
         QStringLiteral("a\x01\x7f"
                        "b")},
        {"name in Windows-1252", "Count=1\r\nItem0=caf\xe9 \x80\r\n", {}, 1, QStringLiteral("caf\u00e9 \u20ac")},
        {"name of ten thousand characters",
         "Count=1\r\nItem0=" + QByteArray(10000, 'n') + "\r\n",
         {},
         1,
         QString(10000, u'n')},
    };
    return files;
}

class HostileInputs : public WindowSetTest, public ::testing::WithParamInterface<size_t> {
protected:
    const Hostile &hostile() const { return hostileFiles()[GetParam()]; }
    QByteArray file(const QByteArray &main) const
    {
        const QByteArray list = main + (main == Package ? ".RichEdit1_Lines" : ".ListBox1_Items");
        QByteArray bytes = "[" + main + "]\r\nFormVersion=0\r\n";
        if (!hostile().list.isEmpty())
            bytes += "[" + list + "]\r\n" + hostile().list;
        return bytes + QByteArray(hostile().rest).replace("@LIST@", list);
    }
    // A load of a hostile file is quick, not a freeze; the bound leaves room for a busy machine.
    static void expectQuick(const QElapsedTimer &timer) { EXPECT_LT(timer.elapsed(), 10000) << "ms to load"; }
};

TEST_P(HostileInputs, SettingsFileLoadsAtStartAsTheRulesSay)
{
    writeFile(env.settingsFile(), file("PreCodingLists"));
    auto *basic = control<NameList>("MainWindow", "basicList");
    basic->addItem(QStringLiteral("layout name"));
    QElapsedTimer timer;
    timer.start();
    windows->mainWindow()->show();
    expectQuick(timer);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    if (hostile().expectedCount < 0) {
        EXPECT_EQ(basic->count(), 1);
        return;
    }
    if (hostile().expectedCount == FilledToTheSectionsSize) {
        EXPECT_GT(basic->count(), 1);
        EXPECT_LT(basic->count(), 16);
        EXPECT_EQ(basic->text(0), QStringLiteral("a"));
        EXPECT_EQ(basic->text(basic->count() - 1), QString());
        return;
    }
    ASSERT_EQ(basic->count(), hostile().expectedCount);
    if (!hostile().expectedLast.isEmpty()) {
        EXPECT_EQ(basic->text(basic->count() - 1), hostile().expectedLast);
    }
}

TEST_P(HostileInputs, PackageLoadsAsTheRulesSay)
{
    const QString package = env.path(QStringLiteral("hostile.pcp"));
    writeFile(package, file(Package) + "\r\n[" + Package + "]\r\nEdit1_Text=x\r\n");
    form("LoadPackageWindow")->show();
    dialogs.answerOpenFile(package);
    QElapsedTimer timer;
    timer.start();
    control<QPushButton>("LoadPackageWindow", "loadButton")->click();
    expectQuick(timer);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const QStringList lines =
        control<CodeBox>("LoadPackageWindow", "codeBox")->heldText().split(QStringLiteral("\r\n"));
    if (hostile().expectedCount == FilledToTheSectionsSize) {
        EXPECT_GT(lines.size() - 1, 1);
        EXPECT_LT(lines.size() - 1, 16);
        EXPECT_EQ(lines.at(0), QStringLiteral("a"));
    } else if (hostile().expectedCount > 0) {
        ASSERT_EQ(lines.size() - 1, hostile().expectedCount); // every line is followed by a break
        if (!hostile().expectedLast.isEmpty()) {
            EXPECT_EQ(lines.at(lines.size() - 2), hostile().expectedLast);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHostileFile, HostileInputs, ::testing::Range(size_t(0), hostileFiles().size()),
                         [](const ::testing::TestParamInfo<size_t> &row) {
                             std::string name = hostileFiles()[row.param].name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// Names from a settings file or a package that would reach outside the library: deleting and
// saving such a coding is refused, and the file they point at stays.
using LibraryBoundary = WindowSetTest;

TEST_F(LibraryBoundary, NamesThatClimbOutOfTheLibraryTouchNothingOutsideIt)
{
    const QString victim = env.home() + QStringLiteral("/victim.SrcCde");
    writeFile(victim, "precious");
    QDir().mkpath(env.home() + QStringLiteral("/Source/Basic"));
    writeFile(env.settingsFile(), "[PreCodingLists.ListBox1_Items]\r\nCount=1\r\nItem0=../../victim\r\n");
    windows->mainWindow()->show();

    form("RemoveCodingWindow")->show();
    control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(-1);
    control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(0);
    auto *names = control<NameList>("RemoveCodingWindow", "nameList");
    ASSERT_EQ(names->count(), 1);
    dialogs.answerMessage(); // showing it finds no description
    names->setCurrentRow(0);
    dialogs.clearShown();
    dialogs.answerMessage();
    control<QPushButton>("RemoveCodingWindow", "removeAndDeleteButton")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A coding name cannot hold \"/\" or \"\\\".")});
    EXPECT_EQ(readFile(victim), QByteArray("precious"));

    const QString package = env.path(QStringLiteral("climb.pcp"));
    writeFile(package, "[" + Package + "]\r\nEdit1_Text=../../victim\r\n[" + Package +
                           ".RichEdit1_Lines]\r\nCount=1\r\nItem0=evil\r\n");
    form("LoadPackageWindow")->show();
    dialogs.answerOpenFile(package);
    control<QPushButton>("LoadPackageWindow", "loadButton")->click();
    control<QPushButton>("LoadPackageWindow", "addButton")->click();
    dialogs.clearShown();
    dialogs.answerMessage();
    control<QPushButton>("AddCodingWindow", "saveButton")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A coding name cannot hold \"/\" or \"\\\".")});
    EXPECT_EQ(readFile(victim), QByteArray("precious"));
}

} // namespace
