#include "platform/linux/qt/QtSettingsStore.h"

#include "TempDir.h"

#include <gtest/gtest.h>

using talqo::QtSettingsStore;
using talqo::test::TempDir;

TEST(QtSettingsStore, ValuesSurviveANewStoreOnTheSameFile)
{
    TempDir dir;
    const QString file = QString::fromStdString((dir / "Talqo.conf").string());
    {
        QtSettingsStore store(file);
        store.setInteger("hk.keyCode", 49);
        store.setInteger("hk.mods", 0x1800);
        store.setString("hk.label", "Ж");
        store.setBoolean("didOnboard", true);
        store.setString("mic.uid", "gone");
        store.remove("mic.uid");
    }
    QtSettingsStore reopened(file);
    EXPECT_EQ(reopened.integer("hk.keyCode"), 49);
    EXPECT_EQ(reopened.integer("hk.mods"), 0x1800);
    EXPECT_EQ(reopened.string("hk.label"), "Ж");
    EXPECT_TRUE(reopened.boolean("didOnboard"));
    EXPECT_FALSE(reopened.objectExists("mic.uid"));
    EXPECT_FALSE(reopened.string("mic.uid").has_value());
}

TEST(QtSettingsStore, HandEditedFileReadsWithDefinedFallbacks)
{
    TempDir dir;
    talqo::test::writeFile(dir / "Talqo.conf",
        "[General]\n"
        "hk.keyCode=abc\n"
        "hk.mods=99999999999999999999999\n"
        "insert.mode=\" 1 \"\n"
        "hk.label=a, b\n");
    QtSettingsStore store(QString::fromStdString((dir / "Talqo.conf").string()));
    EXPECT_TRUE(store.objectExists("hk.keyCode"));
    EXPECT_EQ(store.integer("hk.keyCode"), 0);
    EXPECT_EQ(store.integer("hk.mods"), 0);
    EXPECT_EQ(store.integer("insert.mode"), 1);
    EXPECT_TRUE(store.string("hk.label").has_value());
    EXPECT_EQ(store.integer("missing"), 0);
}
