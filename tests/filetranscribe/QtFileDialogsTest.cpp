#include "platform/linux/qt/QtFileDialogs.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <functional>

using talqo::QtFileDialogs;
using talqo::test::TempDir;

namespace {

// Acts on the dialog once its modal loop runs.
void whenShown(std::function<void(QFileDialog&)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

QString message(QFileDialog& dialog)
{
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("message"));
    return label ? label->text() : QString();
}

} // namespace

TEST(QtFileDialogsTest, OpenDialogShowsTheMessageFiltersMediaAndReturnsTheChoice)
{
    TempDir dir;
    talqo::test::writeFile(dir / "ma'ruza.mp3", "x");
    QtFileDialogs dialogs;
    QString shownMessage;
    QStringList filters;
    whenShown([&](QFileDialog& dialog) {
        shownMessage = message(dialog);
        filters = dialog.nameFilters();
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        dialog.setDirectory(QString::fromStdString(dir.path().string()));
        dialog.selectFile(QString::fromStdString((dir / "ma'ruza.mp3").string()));
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept, which checks the name
    });
    const auto chosen = dialogs.chooseMediaFile("Transkripsiya uchun audio yoki video faylni tanlang");
    EXPECT_EQ(shownMessage, QStringLiteral("Transkripsiya uchun audio yoki video faylni tanlang"));
    ASSERT_EQ(filters.size(), 1);
    for (const char* pattern : { "*.mp3", "*.m4a", "*.wav", "*.mp4", "*.ogg", "*.flac", "*.mkv" })
        EXPECT_TRUE(filters.first().split(QLatin1Char(' ')).contains(QLatin1String(pattern))) << pattern;
    EXPECT_EQ(chosen, dir / "ma'ruza.mp3");

    whenShown([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs.chooseMediaFile("x"), std::nullopt);
}

TEST(QtFileDialogsTest, SaveDialogHasTitleMessageAndSuggestedName)
{
    TempDir dir;
    QtFileDialogs dialogs;
    QString title;
    QString shownMessage;
    QStringList selected;
    whenShown([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        shownMessage = message(dialog);
        selected = dialog.selectedFiles();
        dialog.setDirectory(QString::fromStdString(dir.path().string()));
        dialog.selectFile(QStringLiteral("lecture_tovra.txt"));
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept, which checks the name
    });
    const auto chosen = dialogs.chooseSaveFile(
        "Transkripsiyani saqlash", "Matn clipboard'ga ko'chirildi. Faylga saqlaysizmi?", "lecture_tovra.txt");
    EXPECT_EQ(title, QStringLiteral("Transkripsiyani saqlash"));
    EXPECT_EQ(shownMessage, QStringLiteral("Matn clipboard'ga ko'chirildi. Faylga saqlaysizmi?"));
    ASSERT_EQ(selected.size(), 1);
    EXPECT_TRUE(selected.first().endsWith(QStringLiteral("/lecture_tovra.txt"))) << selected.first().toStdString();
    EXPECT_EQ(chosen, dir / "lecture_tovra.txt");

    whenShown([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(dialogs.chooseSaveFile("t", "m", "a_tovra.txt"), std::nullopt);
}
