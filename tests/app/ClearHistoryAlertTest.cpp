/*
 * Checks that only the clearing button answers true, with a timer pressing the buttons while the
 * modal alert blocks the test.
 */
#include "app/shell/ClearHistoryAlert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace talqo {
namespace {

// Answers the next modal alert with the button of that title, or with
// Escape when there is none.
void answerAlert(const QString& title)
{
    // Polls every 10 ms, since the alert is not open yet when this is called.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        // Deleted later because the timer is still emitting the signal that runs this code.
        timer->deleteLater();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == title) {
                button->click();
                return;
            }
        }
        box->reject();
    });
    timer->start(10);
}

TEST(ClearHistoryAlertTest, OnlyTozalashClears)
{
    struct Row {
        const char* answer;
        bool clear;
    };
    const Row rows[] = { { "Bekor qilish", false }, { "Tozalash", true }, { "Escape", false } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        // Has to come before ask, which blocks until the box closes. No button is titled "Escape",
        // so that row rejects the box.
        answerAlert(QString::fromUtf8(row.answer));
        EXPECT_EQ(ClearHistoryAlert::ask(nullptr), row.clear);
    }
}

} // namespace
} // namespace talqo
