// The native callbacks with any data: the first byte picks the tag, the rest is the data text.
// Whatever the text, the device id is what precedes its first comma and nothing escapes the
// handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "platform/native/NativeCallbacks.h"
#include "platform/tracking/PushTracking.h"
#include "platform/tracking/TrackingData.h"
#include "shell/state/DeviceData.h"
#include "shell/util/CommonUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::ManualClock clock;
    static engine::Engine engine(clock);
    static platform::NativeCallbacks callbacks(engine);
    static constexpr const char* kTags[] = {"DEVICEIDYES",       "DEVICEIDNO",   "LAUNCH_URL",
                                            "IS_TESTING_DEVICE", "pushTracking", "STOREAGEYES",
                                            "ZaprCustomPopup",   "launch_url"};
    if (size == 0)
        return 0;
    const std::string tag = kTags[data[0] % (sizeof kTags / sizeof kTags[0])];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    callbacks.handle(tag, text);
    if (tag == "DEVICEIDYES" && shell::DeviceData::instance().deviceID != text.substr(0, text.find(',')))
        std::abort();
    if (tag == "pushTracking")
        if (auto event = platform::PushTracking::parse(text))
            if (platform::TrackingData::escape(event->st1).find_first_of("&= ") != std::string::npos)
                std::abort();
    shell::CommonUtility::debugLog();  // keep the buffer from filling
    return 0;
}
