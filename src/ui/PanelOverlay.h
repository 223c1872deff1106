#pragma once

#include "platform/Overlay.h"

#include <QSize>

#include <memory>

class QLabel;
class QString;
class QWidget;

namespace talqo {

// The overlay as a frameless, translucent, always-on-top window that never
// takes the focus: the message, progress and result cards. The panel is made
// on the first show and reused; each show replaces its card.
class PanelOverlay final : public Overlay {
public:
    // The width of the message and progress cards, and the least of a result card.
    static constexpr int kCardWidth = 320;
    // The height of a one-line message card, and the least of a result card.
    static constexpr int kMessageHeight = 56;
    // The height of the file progress card.
    static constexpr int kProgressHeight = 110;
    // The lines a message may take; a longer one loses its middle.
    static constexpr int kMessageLines = 3;
    // The distance of the card's bottom edge above the bottom of the screen's free area.
    static constexpr int kLift = 140;

    // How the panel stands towards the window manager.
    enum class Stacking {
        // A managed notification window: X11 window managers leave it
        // unfocused and a compositor may give it a shadow.
        managed,
        // Out of the window manager's hands: under XWayland the compositor
        // focuses every managed window it maps, which would take the
        // keyboard from the window the text is meant for.
        unmanaged,
    };

    explicit PanelOverlay(Stacking stacking = Stacking::managed);
    ~PanelOverlay() override;

    void show(const std::string& text, bool recording) override;
    void showProgress(const std::string& fileName, double progress, const std::string& status) override;
    void showResult(const std::string& text) override;
    void hide() override;

    // The panel once made, else null.
    QWidget* panel() const { return m_panel.get(); }

    // The size of the result card for a text.
    static QSize resultSize(const std::string& text);

private:
    QWidget* newCard(int width, int height);
    // Tells a screen reader the card's text, which label shows.
    static void announce(QLabel* label, const QString& text);
    void showPanel(QWidget* card);

    Stacking m_stacking;
    std::unique_ptr<QWidget> m_panel;
    QWidget* m_card = nullptr;
};

} // namespace talqo
