#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace talqo::screenshots {

struct Stage;

// One picture: the name of its file, and a function that brings a window or
// an overlay card up and returns the window to photograph. A window is drawn
// by itself; the overlay is taken from the screen with what lies behind it,
// so that its translucency shows.
struct Scene {
    const char* name;
    bool fromScreen;
    std::function<QWidget*(Stage& stage)> show;
};

// Every scene, in the order they are taken.
std::vector<Scene> scenes();

} // namespace talqo::screenshots
