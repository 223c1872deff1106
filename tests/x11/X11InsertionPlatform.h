#pragma once

#include "FakePlatform.h"
#include "platform/Installed.h"
#include "platform/linux/qt/QtClipboard.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11InputTrust.h"
#include "platform/linux/x11/XTestSyntheticInput.h"

namespace talqo::test {

// The real X11 insertion path for a test: Qt's main loop and clipboard, the
// fixture's X server through XTest, everything else fake.
struct X11InsertionPlatform {
    FakePlatform platform;
    QtMainLoop mainLoop;
    X11Connection connection;
    X11InputTrust trust { connection };
    XTestSyntheticInput input { connection };
    QtClipboard clipboard;
    Install<MainLoop> m_installMainLoop { mainLoop };
    Install<InputTrust> m_installTrust { trust };
    Install<SyntheticInput> m_installInput { input };
    Install<Clipboard> m_installClipboard { clipboard };
};

} // namespace talqo::test
