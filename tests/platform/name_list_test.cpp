#include "platform/name_list.h"
#include "platform/name_list_model.h"

#include "support/test_environment.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;

namespace {

struct ShownList {
    ShownList()
    {
        list.resize(200, 150);
        list.setItems({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
    TestEnvironment env;
    NameList list;
    QSignalSpy selections{&list, &NameList::itemSelectionChanged};
};

} // namespace

// One entry is selected at a time, by click, keyboard or setCurrentRow(), and each change is told once.
TEST(NameList, SelectsOneEntryByClickKeyboardOrRow)
{
    ShownList shown;
    NameList &list = shown.list;
    EXPECT_EQ(list.selectedRow(), -1);

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(shown.selections.count(), 1);

    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedRow(), 2);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(shown.selections.count(), 2);

    list.setCurrentRow(0);
    EXPECT_EQ(list.selectedRow(), 0);
    EXPECT_EQ(shown.selections.count(), 3);
    EXPECT_EQ(list.text(list.selectedRow()), QStringLiteral("alpha"));
}

// Filling, adding and removing keep the names in order; a new fill leaves nothing selected and a
// row outside the list is ignored.
TEST(NameList, KeepsItsNamesInOrder)
{
    ShownList shown;
    NameList &list = shown.list;
    list.setCurrentRow(2);
    list.addItem(QStringLiteral("delta"));
    list.removeItem(0);
    list.removeItem(-1);
    list.removeItem(list.count());
    EXPECT_EQ(list.items(), (QStringList{QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("delta")}));
    EXPECT_EQ(list.selectedRow(), 1);

    list.setItems({QStringLiteral("one")});
    list.addItems({QStringLiteral("two"), QStringLiteral("three")});
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.text(2), QStringLiteral("three"));
    EXPECT_EQ(list.selectedRow(), -1);

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentRow(), -1);
}

TEST(NameList, FindsTheFirstRowOfANameByItsExactText)
{
    NameList list;
    list.setItems({u"caf\u00e9"_s, u"Beep"_s, u"\ufeffmarked"_s, u"beep"_s, u"beep"_s});
    EXPECT_EQ(list.indexOf(u"caf\u00e9"_s), 0);
    EXPECT_EQ(list.indexOf(u"beep"_s), 3);
    EXPECT_EQ(list.indexOf(u"\ufeffmarked"_s), 2);
    EXPECT_EQ(list.indexOf(u"marked"_s), -1);
    EXPECT_EQ(list.indexOf(u"bee"_s), -1);
    EXPECT_EQ(list.indexOf(QString(QChar(0xd800))), -1); // no held name decodes to a lone surrogate
}

// Lists that show one shared model: each keeps its own selection. A refill keeps the selected name
// selected where it still is; a removed selected entry leaves none; neither counts as a selection.
TEST(NameList, KeepsItsSelectionWhileASharedModelChanges)
{
    NameListModel names;
    names.assign(QStringList{u"alpha"_s, u"beta"_s, u"gamma"_s});
    NameList shown;
    NameList other;
    shown.showNames(&names);
    other.showNames(&names);
    shown.setCurrentRow(1);
    QSignalSpy selections(&shown, &NameList::itemSelectionChanged);

    names.assign(QStringList{u"new"_s, u"alpha"_s, u"beta"_s});
    EXPECT_EQ(shown.selectedRow(), 2);
    EXPECT_EQ(other.selectedRow(), -1);
    names.remove(0);
    EXPECT_EQ(shown.selectedRow(), 1);
    names.remove(1);
    EXPECT_EQ(shown.selectedRow(), -1);
    EXPECT_EQ(shown.items(), QStringList({u"alpha"_s}));

    shown.setCurrentRow(0);
    names.assign(QStringList{u"other"_s});
    EXPECT_EQ(shown.selectedRow(), -1);
    EXPECT_EQ(selections.count(), 1); // only the setCurrentRow
    EXPECT_EQ(other.count(), 1);
}
