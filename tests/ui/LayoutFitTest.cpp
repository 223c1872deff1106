// Every window and overlay card, opened under the scale and font of the run
// (QT_SCALE_FACTOR, TALQO_TEST_FONT_SCALE for a larger system font): no
// text is cut and no two controls overlap.

#include "LayoutCheck.h"

#include "WindowStage.h"
#include "ui/DeleteModelAlert.h"
#include "ui/SettingsRefusalAlert.h"
#include "ui/StopDownloadAlert.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace talqo {
namespace {

using test::layoutFaults;
using Stage = test::WindowStage;

// Runs a modal alert and takes the faults of its window before closing it.
QStringList alertFaults(const std::function<void()>& run)
{
    // Starting from a fault rather than an empty list makes the test fail when no modal window is
    // found, because an empty list is what counts as a pass.
    QStringList faults { QStringLiteral("the alert never opened") };
    // Queued before run() because run() holds this function until the alert is closed; the zero
    // timer fires from the event loop that the alert itself spins.
    QTimer::singleShot(0, [&faults] {
        QWidget* alert = QApplication::activeModalWidget();
        if (!alert)
            return;
        // Measured while the alert is still on screen; closing it then ends its event loop, so
        // that run() returns and the faults can be handed back.
        faults = layoutFaults(alert);
        alert->close();
    });
    run();
    return faults;
}

// One parameter of the test. The name becomes the end of the test's name, so it has to be unique
// and made of letters, digits or underscores, as GoogleTest requires.
struct Scene {
    const char* name;
    std::function<QStringList(Stage&)> faults;
};

// A window that was never created is reported as a fault of its own, so a scene cannot pass by
// having nothing to measure.
QStringList shown(QWidget* window)
{
    if (!window)
        return { QStringLiteral("no window") };
    return layoutFaults(window);
}

// Each scene brings its window up on the stage it is given and returns the faults found there. A
// new window is covered by adding a row here; the test body stays the same.
const Scene kScenes[] = {
    { "welcome",
        [](Stage& stage) {
            // All four modifiers and a long key name give a wide text, which the window has to fit
            // without cutting it.
            stage.welcome.setHotkeyText("Ctrl+Alt+Shift+Super+Backspace");
            stage.welcome.show();
            return shown(stage.welcome.window());
        } },
    { "welcomeWayland",
        [](Stage& stage) {
            stage.trust.promptable = true;
            // The quoted path with a space in it makes a long command, so this scene measures the
            // Wayland text at a demanding length.
            stage.welcome.setWaylandShortcut("'/home/foydalanuvchi/Ilovalar/Talqo ilovasi/bin/talqo' --toggle");
            stage.welcome.show();
            return shown(stage.welcome.window());
        } },
    { "settings", [](Stage& stage) { return shown(test::showSettings(stage)); } },
    { "words",
        [](Stage& stage) {
            stage.words.show();
            return shown(stage.words.window());
        } },
    { "donation",
        [](Stage& stage) {
            stage.donation.show();
            return shown(stage.donation.window());
        } },
    { "donationWithoutCards",
        [](Stage& stage) {
            stage.noCards.show();
            return shown(stage.noCards.window());
        } },
    { "modelDownload",
        [](Stage& stage) {
            stage.download.show();
            return shown(stage.download.window());
        } },
    { "modelImport",
        [](Stage& stage) {
            stage.importDialog.show(nullptr);
            return shown(stage.importDialog.window());
        } },
    { "overlayMessage",
        [](Stage& stage) {
            stage.overlay.show("⚠️ Model yuklanmadi (kod 3) — menyuda «Qayta tanish»", false);
            return shown(stage.overlay.panel());
        } },
    { "overlayRecording",
        [](Stage& stage) {
            stage.overlay.show("Yozilmoqda… (yana Ctrl+Alt+Shift+Super+Backspace)", true);
            return shown(stage.overlay.panel());
        } },
    { "overlayProgress",
        [](Stage& stage) {
            stage.overlay.showProgress("2026-12-16 oilaviy yig'ilish.mp4", 0.4, "Transkripsiya qilinmoqda…");
            return shown(stage.overlay.panel());
        } },
    { "overlayResult",
        [](Stage& stage) {
            stage.overlay.showResult("Ertaga soat o'nda yig'ilish bor, iltimos, hisobotni tayyorlab keling.");
            return shown(stage.overlay.panel());
        } },
    { "stopDownloadAlert", [](Stage&) { return alertFaults([] { StopDownloadAlert::ask(nullptr); }); } },
    { "deleteModelAlert",
        [](Stage&) {
            return alertFaults([] { DeleteModelAlert::ask(nullptr, "Whisper large-v3 turbo (o'zbekcha)"); });
        } },
    { "refusalAlert", [](Stage&) { return alertFaults([] { SettingsRefusalAlert::show(nullptr); }); } },
};

class LayoutFitTest : public ::testing::TestWithParam<Scene> {
protected:
    static void SetUpTestSuite()
    {
        // A larger system font, as a user who set one in the desktop has it.
        if (const char* scale = std::getenv("TALQO_TEST_FONT_SCALE")) {
            QFont font = QApplication::font();
            // A factor of 1.5 turns a 10 point system font into 15 points. It is set once for the
            // suite, before a test creates its stage, so the widgets are laid out with the larger
            // font from the start.
            font.setPointSizeF(font.pointSizeF() * std::atof(scale));
            QApplication::setFont(font);
        }
    }
};

TEST_P(LayoutFitTest, NoTextIsCutAndNoControlsOverlap)
{
    // Built anew for each scene, so texts and windows set up by one scene do not reach the next.
    Stage stage;
    const QStringList faults = GetParam().faults(stage);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LayoutFitTest, ::testing::ValuesIn(kScenes),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace
} // namespace talqo
