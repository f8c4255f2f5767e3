/*
 * Tests how a window's placement and field texts go into an INI file and come back. Each test
 * points the fixture window's storage at a file in the test environment, calls saveState or
 * restoreState directly, then checks the file or the window. Files written by hand supply the
 * cases saving would not produce, such as a lower version, another pixel density or coordinates
 * far off the screen.
 */
#include "storage/window_state_store.h"

#include "platform/form.h"
#include "platform/forms.h"
#include "storage/ini_file.h"
#include "support/test_environment.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

// A window with a text field stored under the key "Edit1".
class StoredWindow : public Form {
public:
    explicit StoredWindow(Forms &forms)
        : Form(forms,
               {QStringLiteral("StoredWindow"), QStringLiteral("Stored"), QSize(200, 100), FormBorder::Dialog, false})
    {
        storage.section = QStringLiteral("Main");
        // The default member initializers have run by the time this body does, so edit already
        // points to the field and storage exists.
        storage.storedTexts = {{QStringLiteral("Edit1"), edit}};
        storage.setActive(false);
    }
    QLineEdit *edit = new QLineEdit(this);
    WindowStateStore storage{this, forms().dialogs()};
};

class WindowStateStoreTest : public ::testing::Test {
protected:
    TestEnvironment env;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    // Declaration order matters: forms takes references to dialogs and shell, and window takes one
    // to forms, so each must be built after what it refers to and destroyed before it.
    Forms forms{dialogs, shell};
    StoredWindow window{forms};
    QString file = env.path(QStringLiteral("state.ini"));

    void SetUp() override { window.storage.fileName = file; }
    // Parses the file afresh on each call, so checks see what is on disk and not what the storage
    // remembers.
    IniFile written() const { return IniFile::parse(QString::fromUtf8(readFile(file))); }
};

TEST_F(WindowStateStoreTest, SaveWritesPlacementAndTextThatReadBack)
{
    // The outer spaces are there to be lost: the file must hold "name".
    window.edit->setText(QStringLiteral("  name  "));
    window.storage.saveState();

    const IniFile ini = written();
    const QSize screen = window.screen()->geometry().size();
    // On a screen of 800 by 600 the suffix is "(800x600)", so the placement is expected under both
    // "NormPos(800x600)" and plain "NormPos".
    const QString suffix = QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height());
    EXPECT_EQ(ini.value(u"Main", u"FormVersion"), QStringLiteral("0"));
    EXPECT_EQ(ini.value(u"Main", u"Visible"), QStringLiteral("0"));
    EXPECT_EQ(ini.value(u"Main", QString(QStringLiteral("NormPos") + suffix)), ini.value(u"Main", u"NormPos"));
    EXPECT_EQ(ini.value(u"Main", u"Edit1_Text"), QStringLiteral("name"));

    // A second window starts with an empty field, so its text can only have come from the file.
    StoredWindow other(forms);
    other.storage.fileName = file;
    other.storage.restoreState();
    EXPECT_EQ(other.edit->text(), QStringLiteral("name"));

    // A key the file lacks leaves the field's own text, trimmed.
    writeFile(file, "[Main]\r\nFormVersion=0\r\n");
    other.edit->setText(QStringLiteral(" own text "));
    other.storage.restoreState();
    EXPECT_EQ(other.edit->text(), QStringLiteral("own text"));
}

TEST_F(WindowStateStoreTest, SavingReplacesItsKeysAndKeepsEverythingElse)
{
    // "Main.ListBox1_Items" shares its beginning with the window's own section "Main" but is a
    // separate section, so saving must leave it alone.
    writeFile(file, "[Foreign]\r\nkeep=1\r\n[Main]\r\nEdit1_Text=old\r\nMine=2\r\n"
                    "[Main.ListBox1_Items]\r\nCount=1\r\nItem0=a\r\n");
    window.edit->setText(QStringLiteral("new"));
    window.storage.saveState();
    window.storage.saveState(); // twice: still one copy of every entry
    const QString text = QString::fromUtf8(readFile(file));
    const IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.value(u"Foreign", u"keep"), QStringLiteral("1"));
    EXPECT_EQ(ini.value(u"Main", u"Mine"), QStringLiteral("2"));
    EXPECT_EQ(ini.value(u"Main", u"Edit1_Text"), QStringLiteral("new"));
    EXPECT_EQ(ini.value(u"Main.ListBox1_Items", u"Item0"), QStringLiteral("a"));
    // A lookup gives one value even if a key is repeated, so duplicates are counted in the raw
    // text.
    EXPECT_EQ(text.count(QStringLiteral("FormVersion=")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Edit1_Text=")), 1);
}

TEST_F(WindowStateStoreTest, UnwritableFileRaisesUnableToWriteAndLeavesItWhole)
{
    writeFile(env.path(QStringLiteral("plain")), "x");
    // The parent of this path is a regular file, so the state file cannot be created there.
    window.storage.fileName = env.path(QStringLiteral("plain/state.ini"));
    try {
        window.storage.saveState();
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Unable to write to ") + window.storage.fileName);
    }
    EXPECT_FALSE(window.storage.saved());
}

TEST_F(WindowStateStoreTest, VersionBelowOursRestoresNothing)
{
    writeFile(file, "[Main]\r\nFormVersion=-1\r\nEdit1_Text=new\r\n");
    window.edit->setText(QStringLiteral("old"));
    window.storage.restoreState();
    EXPECT_EQ(window.edit->text(), QStringLiteral("old"));
    // The restore counts as done even though the version, -1 against the 0 that saving writes,
    // kept every value out.
    EXPECT_TRUE(window.storage.restored());
}

TEST_F(WindowStateStoreTest, PlacementMovesOnlyAtEqualDensityAndStopsCentring)
{
    const QSize screen = window.screen()->geometry().size();
    const int ppi = qRound(window.screen()->logicalDotsPerInch());
    const QByteArray suffix = QStringLiteral("(%1x%2)").arg(screen.width()).arg(screen.height()).toUtf8();
    const QSize size = window.size();
    window.storage.placementOptions = PlacementOptions(PlacementState) | PlacementPosition;

    // One unit off the screen's density is enough for the position to be ignored and centring to
    // stay on.
    writeFile(file,
              "[Main]\r\nPixelsPerInch=" + QByteArray::number(ppi + 1) + "\r\nNormPos" + suffix + "=10,20,500,400\r\n");
    window.move(3, 4);
    window.storage.restoreState();
    EXPECT_EQ(window.pos(), QPoint(3, 4));
    EXPECT_TRUE(window.centresOnShow());

    writeFile(file, "[Main]\r\nShowCmd=3\r\nPixelsPerInch=" + QByteArray::number(ppi) + "\r\nNormPos" + suffix +
                        "=10,20,500,400\r\n");
    window.storage.restoreState();
    EXPECT_EQ(window.pos(), QPoint(10, 20));
    EXPECT_EQ(window.size(), size); // a dialog keeps its own size
    EXPECT_FALSE(window.centresOnShow());
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowMaximized));

    // An unknown ShowCmd must also clear the maximized state left by the step before.
    writeFile(file, "[Main]\r\nShowCmd=42\r\n");
    window.storage.restoreState();
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
}

TEST_F(WindowStateStoreTest, ARestoredPlaceKeepsTheWindowWhollyOnTheScreen)
{
    const QRect area = window.screen()->availableGeometry();
    const int ppi = qRound(window.screen()->logicalDotsPerInch());
    window.storage.placementOptions = PlacementOptions(PlacementPosition);
    // The second place spans the whole int range: 2147483647 minus -2147483648 is 4294967295, too
    // big for a 32-bit int.
    const char *places[] = {"100000,100000,100500,100400", "-2147483648,-2147483648,2147483647,2147483647",
                            "-50,-60,400,300", "2147483000,5,2147483647,300"};
    for (const char *place : places) {
        writeFile(file, "[Main]\r\nPixelsPerInch=" + QByteArray::number(ppi) + "\r\nNormPos=" + place + "\r\n");
        window.storage.restoreState();
        // In Qt, pos() includes the window frame but size() does not, so the frame is added to get
        // the outer rectangle.
        const QRect outer(window.pos(), window.size() + WindowFrame);
        EXPECT_TRUE(area.contains(outer)) << place << " put the window at " << outer.x() << "," << outer.y();
    }
}

} // namespace
