#include "editor/document.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vantrel;

// A document that loses its name keeps its path (the caption keeps showing it); the caption and
// "Make" are told of real changes only.
TEST(Document, KeepsItsPathWithoutANameAndTellsRealChangesOnly)
{
    Document document;
    EXPECT_FALSE(document.hasName());
    EXPECT_FALSE(document.isSaved());
    QSignalSpy paths(&document, &Document::pathChanged);
    QSignalSpy saves(&document, &Document::savedChanged);

    document.setPath(QStringLiteral("/p/src/a.c"));
    document.setPath(QStringLiteral("/p/src/a.c"));
    document.setNamed(true);
    document.setSaved(true);
    document.setSaved(true);
    document.setNamed(false);
    document.setSaved(false);

    EXPECT_EQ(document.path(), QStringLiteral("/p/src/a.c"));
    EXPECT_FALSE(document.hasName());
    EXPECT_EQ(paths.count(), 1);
    ASSERT_EQ(saves.count(), 2);
    EXPECT_TRUE(saves.at(0).at(0).toBool());
    EXPECT_FALSE(saves.at(1).at(0).toBool());
}
