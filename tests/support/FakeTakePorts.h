#pragma once

#include "platform/Installed.h"
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeAudioConverters.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeInputTrust.h"
#include "platform/fake/FakeMicrophoneAccess.h"
#include "platform/fake/RecordingSyntheticInput.h"

namespace talqo::test {

// What a take goes through besides the recognizer, faked and installed: the
// microphone and its catalogue, the clipboard and the keys sent to windows.
struct FakeTakePorts {
    FakeAudioHardware hardware;
    FakeAudioCapture capture;
    FakeAudioConverters converters;
    FakeMicrophoneAccess access;
    FakeClipboard clipboard;
    FakeInputTrust trust;
    RecordingSyntheticInput input;

    Install<AudioHardware> installHardware { hardware };
    Install<AudioCapture> installCapture { capture };
    Install<AudioConverters> installConverters { converters };
    Install<MicrophoneAccess> installAccess { access };
    Install<Clipboard> installClipboard { clipboard };
    Install<InputTrust> installTrust { trust };
    Install<SyntheticInput> installInput { input };
};

} // namespace talqo::test
