// Every file the program reads, against files that are missing, folders or odd: each is read as the
// rules say or refused with its reader's own message, in time that follows its size.
#include "app/main_window.h"
#include "platform/code_box.h"
#include "platform/file_stamp.h"
#include "storage/text_holder.h"
#include "support/window_set_test.h"

#include "platform/name_list.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

#include <sys/stat.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

enum class Oddity {
    Missing,
    Folder,
    Pipe,         // a named pipe with no writer: opening it for reading would wait for one
    DeviceLink,   // a link to /dev/zero, which never ends
    PastTheLimit, // a sparse file larger than the program reads
    Empty,
    NulBytes,
    InvalidUtf8,
    LoneCr,
    MegabyteLine,
    FiftyMegabytes,
};

struct OddFile {
    Oddity oddity;
    const char *name;
    QByteArray bytes;
};

QByteArray fiftyMegabytes()
{
    const QByteArray line = "/* a line of fifty bytes, again and again .... */\r\n";
    return line.repeated(50 * 1024 * 1024 / line.size());
}

const std::vector<OddFile> &oddFiles()
{
    static const std::vector<OddFile> files = {
        {Oddity::Missing, "missing", {}},
        {Oddity::Folder, "a folder", {}},
        {Oddity::Pipe, "a named pipe", {}},
        {Oddity::DeviceLink, "a link to dev zero", {}},
        {Oddity::PastTheLimit, "past the limit", {}},
        {Oddity::Empty, "empty", QByteArray("")},
        {Oddity::NulBytes, "NUL bytes", QByteArray("a\0b\r\n\0", 6)},
        {Oddity::InvalidUtf8, "invalid UTF-8", "caf\xe9\r\n\xff"},
        {Oddity::LoneCr, "lone CR", "one\rtwo\rthree"},
        {Oddity::MegabyteLine, "a 1 MB line", QByteArray(1024 * 1024, 'x')},
        {Oddity::FiftyMegabytes, "50 MB", fiftyMegabytes()},
    };
    return files;
}

class ReadFaults : public TableDrivenWindowSetTest {
public:
    QString heldText(const char *formName, const char *box) const
    {
        QWidget *widget = control(formName, box);
        if (auto *code = qobject_cast<CodeBox *>(widget))
            return TextBox(code, TextBoxKind::Code).heldText();
        return TextBox(static_cast<QPlainTextEdit *>(widget), TextBoxKind::Code).heldText();
    }
};

struct Reader {
    const char *name;
    std::function<QString(ReadFaults &)> path;
    // Reads the file as the user makes the program read it; the box that shows it, if any.
    std::function<void(ReadFaults &, const QString &path)> read;
    const char *form;
    const char *box;
    // The message when the file cannot be read; empty: a missing file reads as nothing.
    std::function<QString(const QString &path)> refusal;
    // Whether text that is not in its format is refused too.
    bool refusesOtherText;
    // Whether the user names the file in an open dialog first.
    bool chosenInDialog;
};

QString cannotOpen(const QString &path) { return QStringLiteral("Cannot open file %1.").arg(path); }

const std::vector<Reader> &readers()
{
    static const std::vector<Reader> all = {
        // A settings file that is there but cannot be read is said so at the start; none is no fault.
        {"the settings file", [](ReadFaults &t) -> QString { return t.env.settingsFile(); },
         [](ReadFaults &t, const QString &) { t.windows->mainWindow()->show(); }, nullptr, nullptr,
         [](const QString &path) {
             return QFileInfo::exists(path) || QFileInfo(path).isSymLink() ? cannotOpen(path) : QString();
         },
         false, false},
        {"a package", [](ReadFaults &t) -> QString { return t.env.path(QStringLiteral("odd.pcp")); },
         [](ReadFaults &t, const QString &) {
             t.form("LoadPackageWindow")->show();
             t.control<QPushButton>("LoadPackageWindow", "loadButton")->click();
         },
         nullptr, nullptr,
         [](const QString &path) { return QStringLiteral("\"%1\" is not a coding package.").arg(path); }, true, true},
        {"a C file", [](ReadFaults &t) -> QString { return t.env.path(QStringLiteral("odd.c")); },
         [](ReadFaults &t, const QString &) {
             t.control<QAction>("MainWindow", "openCFileItem")->setEnabled(true);
             t.control<QAction>("MainWindow", "openCFileItem")->trigger();
         },
         "MainWindow", "editor", cannotOpen, false, true},
        {"a file opened in \"Edit a file\"",
         [](ReadFaults &t) -> QString { return t.env.path(QStringLiteral("odd.txt")); },
         [](ReadFaults &t, const QString &) {
             t.form("EditFileWindow")->show();
             t.control<QAction>("EditFileWindow", "openItem")->trigger();
         },
         "EditFileWindow", "textBox", cannotOpen, false, true},
        {"a coding's code file",
         [](ReadFaults &t) -> QString { return t.env.home() + QStringLiteral("/Source/Basic/odd.SrcCde"); },
         [](ReadFaults &t, const QString &) {
             writeFile(t.env.home() + QStringLiteral("/Source/Basic/odd.SrcCdei"), "Its description.");
             t.control<NameList>("MainWindow", "basicList")->addItem(QStringLiteral("odd"));
             t.form("RemoveCodingWindow")->show();
             t.control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(-1);
             t.control<QComboBox>("RemoveCodingWindow", "typeBox")->setCurrentIndex(0);
             t.control<NameList>("RemoveCodingWindow", "nameList")->setCurrentRow(0);
         },
         "RemoveCodingWindow", "codeBox", cannotOpen, false, false},
        {"a coding's code file in the main panel",
         [](ReadFaults &t) -> QString { return t.env.home() + QStringLiteral("/Source/Basic/odd.SrcCde"); },
         [](ReadFaults &t, const QString &) {
             writeFile(t.env.home() + QStringLiteral("/Source/Basic/odd.SrcCdei"), "Its description.");
             auto *list = t.control<NameList>("MainWindow", "basicList");
             list->addItem(QStringLiteral("odd"));
             list->setCurrentRow(0);
         },
         "MainWindow", "previewBox", cannotOpen, false, false},
    };
    return all;
}

class ReadFaultTable : public ReadFaults, public ::testing::WithParamInterface<std::tuple<size_t, size_t>> {};

TEST_P(ReadFaultTable, ReadAsTheRulesSayOrRefusedWithItsMessage)
{
    const Reader &reader = readers()[std::get<0>(GetParam())];
    const OddFile &odd = oddFiles()[std::get<1>(GetParam())];
    const QString path = reader.path(*this);
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (odd.oddity) {
    case Oddity::Missing: break;
    case Oddity::Folder: QDir().mkpath(path); break;
    case Oddity::Pipe: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); break;
    case Oddity::DeviceLink: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); break;
    case Oddity::PastTheLimit: {
        QFile sparse(path);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(ReadLimit + 1));
        break;
    }
    default: writeFile(path, odd.bytes);
    }

    const bool unreadable = odd.oddity == Oddity::Missing || odd.oddity == Oddity::Folder ||
                            odd.oddity == Oddity::Pipe || odd.oddity == Oddity::DeviceLink ||
                            odd.oddity == Oddity::PastTheLimit;
    const QString refusal = unreadable || reader.refusesOtherText ? reader.refusal(path) : QString();
    if (reader.chosenInDialog)
        dialogs.answerOpenFile(path);
    if (!refusal.isEmpty())
        dialogs.answerMessage();
    QElapsedTimer timer;
    timer.start();
    reader.read(*this, path);
    EXPECT_LT(timer.elapsed(), 90000) << "ms to read"; // 50 MB in a box takes about 20 s on a busy machine

    EXPECT_EQ(dialogs.messages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    if (!refusal.isEmpty() && path == env.settingsFile()) {
        // A settings file that could not be read is not written over at the end of the run either,
        // and the end says so.
        const QFileInfo before(path);
        dialogs.answerMessage();
        windows.reset();
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Unable to write to Vantrel.ini."));
        const QFileInfo after(path);
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        windows = std::make_unique<WindowSet>(dialogs, shell);
    }
    // So that the end of the run can write the settings file.
    if (odd.oddity == Oddity::Folder)
        QDir(path).removeRecursively();
    else if (unreadable)
        QFile::remove(path);
    if (!reader.box || unreadable)
        return;
    const QString held = heldText(reader.form, reader.box);
    switch (odd.oddity) {
    case Oddity::Empty: EXPECT_EQ(held, QString()); break;
    case Oddity::NulBytes:
        EXPECT_EQ(held, QString(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b\r\n") + QChar(u'\0')));
        break;
    case Oddity::InvalidUtf8: EXPECT_EQ(held, QStringLiteral("caf\u00e9\r\n\u00ff")); break;
    case Oddity::LoneCr: EXPECT_EQ(held, QStringLiteral("one\r\ntwo\r\nthree")); break;
    case Oddity::MegabyteLine: EXPECT_EQ(held, QString(1024 * 1024, u'x')); break;
    case Oddity::FiftyMegabytes: EXPECT_EQ(held.size(), odd.bytes.size()); break;
    default: break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReadFile, ReadFaultTable,
                         ::testing::Combine(::testing::Range(size_t(0), readers().size()),
                                            ::testing::Range(size_t(0), oddFiles().size())),
                         [](const ::testing::TestParamInfo<ReadFaultTable::ParamType> &row) {
                             std::string name = std::string(readers()[std::get<0>(row.param)].name) + "_" +
                                                oddFiles()[std::get<1>(row.param)].name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
