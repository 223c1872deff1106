#pragma once

#include <QProcess>

#include <string>

namespace talqo::test {

// A GTK 3 window with one text field, native on Wayland (tests/gnome/
// gtk_receiver.py), reporting its whole text after every change.
class GtkReceiver {
public:
    GtkReceiver() = default;
    ~GtkReceiver();
    GtkReceiver(const GtkReceiver&) = delete;
    GtkReceiver& operator=(const GtkReceiver&) = delete;

    // Starts it and waits until its field has the keyboard focus.
    bool start();
    // Waits until its text equals expected; false with text() otherwise.
    bool waitForText(const std::string& expected, int timeoutMs = 10000);
    const std::string& text() const { return m_text; }

private:
    void readLines();

    QProcess m_process;
    std::string m_buffer;
    std::string m_text;
    bool m_ready = false;
};

} // namespace talqo::test
