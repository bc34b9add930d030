#pragma once

#include <string>

#include "platform/native/MainThreadHandOff.h"
#include "platform/native/NativeValue.h"

namespace platform {

// What the platform's own code calls back with: a tag and a value (permission answers, the
// launch URL, the testing-device flag, a lobby popup request, push tracking) and the guest
// login's answer. A call on the main thread is handled at once, so that the launch URL and the
// testing-device flag delivered during start-up are in place before the server is chosen; a call
// from any other thread waits for the next frame. Tags are compared exactly; others are ignored.
class NativeCallbacks {
  public:
    static constexpr const char* CLASSNAME = "NativeCallbacks";

    static constexpr const char* YYY = "YYY";
    static constexpr const char* MULTIPLEPERMISSONSASKED = "MULTIPLEPERMISSONSASKED";
    static constexpr const char* STOREAGEYES = "STOREAGEYES";
    static constexpr const char* STOREAGENO = "STOREAGENO";
    static constexpr const char* DEVICEIDYES = "DEVICEIDYES";
    static constexpr const char* DEVICEIDNO = "DEVICEIDNO";
    static constexpr const char* LAUNCH_URL = "LAUNCH_URL";
    static constexpr const char* IS_TESTING_DEVICE = "IS_TESTING_DEVICE";
    static constexpr const char* IMEI_PERMISSION = "IMEI_PERMISSION";
    static constexpr const char* ZAPR_CUSTOM_POPUP = "ZaprCustomPopup";
    static constexpr const char* PUSH_TRACKING = "pushTracking";

    // The storage key that stops the sign-in scene offering the phone-state permission.
    static constexpr const char* READ_PHONE_STATE_NEVER_ASK = "READ_PHONE_STATE_NEVER_ASK";
    static constexpr const char* NEVER_ASK_AGAIN = "NEVERASKAGAIN";

    explicit NativeCallbacks(engine::Engine& engine) : handOff_(engine) {}

    // Any thread.
    void platformToEngine(std::string tag, NativeValue data);
    void guestLoginComplete(std::string email, std::string locale);

    // Main thread: the effect of one tag. Failures are logged and go no further.
    void handle(const std::string& tag, const NativeValue& data);

  private:
    static void trackPermission(const char* st3, const char* name, const char* value);

    MainThreadHandOff handOff_;
};

}  // namespace platform
